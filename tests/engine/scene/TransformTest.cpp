/*
 * Checks how several readers share one log of moved Transforms, each through a cursor of its own.
 * A test first skips its cursor to the present, moves objects, then takes what came after and
 * compares it, order included. Because the log is shared, one reader's take changes how often
 * another later sees the same Transform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
// Gathers the reported Transforms in log order and moves cursor past them. complete, if given,
// receives false when the log could not tell the reader everything.
std::vector<Transform*> take(uint64_t& cursor, bool* complete = nullptr) {
    std::vector<Transform*> seen;
    bool all = Transform::takeMoves(cursor, [&](Transform& t) { seen.push_back(&t); });
    if (complete) *complete = all;
    return seen;
}
}  // namespace

TEST(TransformMoveLog, AMoveIsLoggedOncePerReaderWindowAndDestroyedOnesAreSkipped) {
    Runtime rt;
    Transform* a = rt.scene().createObject("a")->transform();
    Transform* b = rt.scene().createObject("b")->transform();
    uint64_t first = 0, second = 0;
    Transform::skipMoves(first);
    Transform::skipMoves(second);
    for (int i = 0; i < 100; ++i) a->setPosition({float(i), 0, 0});
    b->setParent(a);
    EXPECT_EQ(take(first), (std::vector<Transform*>{a, b}));
    a->translate({1, 0, 0});  // after the first reader's take: logged again for it
    EXPECT_EQ(take(second), (std::vector<Transform*>{a, b, a}));
    EXPECT_EQ(take(first), (std::vector<Transform*>{a}));

    Transform* gone = rt.scene().createObject("gone")->transform();
    gone->setPosition({1, 2, 3});
    GameObject::destroy(gone->gameObject());
    rt.scene().flushDestroyed();
    EXPECT_TRUE(take(first).empty());
}

TEST(TransformMoveLog, AReaderLeftFarBehindIsToldToAssumeEverythingMoved) {
    Runtime rt;
    Transform* t = rt.scene().createObject("t")->transform();
    uint64_t behind = 0, busy = 0;
    Transform::skipMoves(behind);
    // busy catches up after each move, so the next one is logged anew and the entries pile up
    // behind the other cursor.
    for (int i = 0; i < 20000; ++i) {
        t->setPosition({float(i), 0, 0});
        Transform::skipMoves(busy);
    }
    bool complete = true;
    EXPECT_TRUE(take(behind, &complete).empty());
    EXPECT_FALSE(complete);
    t->setPosition({0, 0, 0});
    EXPECT_EQ(take(behind, &complete), (std::vector<Transform*>{t}));
    EXPECT_TRUE(complete);
}
