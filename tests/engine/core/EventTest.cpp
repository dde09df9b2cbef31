/*
 * Raises one event to several listener components and compares the recorded calls with the
 * expected order. Handlers append to the shared g_seen, which is cleared before each checked raise
 * so that a comparison covers one raise only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
std::vector<std::string> g_seen;

class Listener : public Component {
public:
    std::string id;
    Event<bool>* event = nullptr;
    Listener* removeOther = nullptr;
    void onDeath(bool v) {
        g_seen.push_back(id + (v ? ":true" : ":false"));
        // event must be set whenever removeOther is. On the second raise c has already been
        // removed, so this call finds nothing and changes nothing.
        if (removeOther) event->remove(removeOther, &Listener::onDeath);
    }
    void other(bool) { g_seen.push_back(id + ":other"); }
};
}  // namespace

TEST(Event, RaiseCallsSnapshotInOrderAndSkipsDestroyed) {
    Runtime rt;
    Event<bool> death;
    auto make = [&](const std::string& id) {
        auto* l = rt.scene().createObject(id)->addComponent<Listener>();
        l->id = id;
        l->event = &death;
        return l;
    };
    Listener* a = make("a");
    Listener* b = make("b");
    Listener* c = make("c");
    death.raise(true);  // nobody listens: nothing happens
    death.add(a, &Listener::onDeath);
    death.add(b, &Listener::onDeath);
    death.add(b, &Listener::other);
    death.add(c, &Listener::onDeath);
    a->removeOther = c;  // removed during the raise: still called this time
    g_seen.clear();
    death.raise(true);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a:true", "b:true", "b:other", "c:true"}));
    g_seen.clear();
    death.raise(false);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a:false", "b:false", "b:other"}));

    // Removal matches object and operation: b keeps its other handler.
    death.remove(b, &Listener::onDeath);
    a->removeOther = nullptr;
    // a is still registered with death, so its handler must be skipped because the object is
    // destroyed. The frame runs between the destruction and the raise.
    GameObject::destroy(a->gameObject());
    rt.frame();
    g_seen.clear();
    death.raise(true);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"b:other"}));
}
