/*
 * Checks how Chain::parse splits a console expression into a root, either an object path or a
 * class with an index, and the steps that follow it, and that malformed text throws ScriptError.
 */
#include <gtest/gtest.h>

#include "engine/console/Chain.h"
#include "engine/console/ScriptError.h"

using namespace engine;

TEST(Chain, ParsesRootsAndSteps) {
    Chain c = Chain::parse(R"(@Canvas/"Combined mesh":Text.items[2].length)");
    EXPECT_EQ(c.root, Chain::Root::Object);
    EXPECT_EQ(c.path, (std::vector<std::string>{"Canvas", "Combined mesh"}));
    ASSERT_EQ(c.steps.size(), 4u);
    EXPECT_EQ(c.steps[0].kind, ChainStep::Kind::Component);
    EXPECT_EQ(c.steps[0].name, "Text");
    EXPECT_EQ(c.steps[2].kind, ChainStep::Kind::Index);
    EXPECT_EQ(c.steps[2].index, 2);
    // A step's text is the chain up to and including that step, quotes kept.
    EXPECT_EQ(c.steps[2].text, R"(@Canvas/"Combined mesh":Text.items[2])");

    Chain k = Chain::parse("GameController_sur[1].Timeee:Timer.minutes");
    EXPECT_EQ(k.root, Chain::Root::Class);
    // An index right after the class name belongs to the root and makes no step.
    EXPECT_EQ(k.classIndex, 1);
    EXPECT_EQ(k.rootText, "GameController_sur[1]");
    ASSERT_EQ(k.steps.size(), 3u);
    EXPECT_EQ(k.steps[1].kind, ChainStep::Kind::Component);

    for (const char* bad : {"@", "@A/", "@A..b", "Class[x]", "Class[-1]", "A.b[", "1abc", "A:1", "A.b]"}) {
        EXPECT_THROW(static_cast<void>(Chain::parse(bad)), ScriptError) << bad;
    }
}
