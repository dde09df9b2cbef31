/*
 * Sends pointer events to objects by hand and checks which component answers them. An event that
 * the given object does not handle climbs to an ancestor that does, so a drag on a button can
 * scroll the view around it while a tap still clicks the button. Sliders and scroll views turn the
 * dragged distance into a value relative to their own size.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvents.h"

using namespace engine;

namespace {
class Joystick : public Component, public PointerHandler {
public:
    std::vector<std::string> heard;
    void onPointerDown(const PointerEventData&) override { heard.push_back("down"); }
    void onBeginDrag(const PointerEventData&) override { heard.push_back("begin"); }
    void onDrag(const PointerEventData& e) override {
        heard.push_back("drag " + formatNumber(e.delta.x) + " " + formatNumber(e.delta.y));
    }
    void onEndDrag(const PointerEventData&) override { heard.push_back("end"); }
    void onPointerUp(const PointerEventData&) override { heard.push_back("up"); }
};

RectTransform* rectOn(GameObject* go, Vector2 size) {
    auto* r = go->addComponent<RectTransform>();
    r->sizeDelta = size;
    return r;
}
}  // namespace

TEST(UIEvents, EventsReachTheNearestHandlerForThatKind) {
    Runtime rt;
    GameObject* pad = rt.scene().createObject("Pad");
    auto* stick = pad->addComponent<Joystick>();
    GameObject* knob = rt.scene().createObject("Knob", pad->transform());
    EXPECT_TRUE(UIEvents::pointerDown(knob));
    // dragBy is a whole gesture: it adds the begin and end around the single drag, but neither the
    // press nor the release.
    EXPECT_TRUE(UIEvents::dragBy(knob, {3, -1}));
    EXPECT_TRUE(UIEvents::pointerUp(knob));
    EXPECT_EQ(stick->heard, (std::vector<std::string>{"down", "begin", "drag 3 -1", "end", "up"}));

    // A disabled component no longer counts as a handler, and with no other one above the knob the
    // drag reports false.
    stick->setEnabled(false);
    EXPECT_FALSE(UIEvents::drag(knob, {1, 1}));
    EXPECT_FALSE(UIEvents::click(nullptr));
}

TEST(UIEvents, DraggingAButtonScrollsTheViewAroundIt) {
    Runtime rt;
    GameObject* view = rt.scene().createObject("Scroll View");
    rectOn(view, {100, 100});
    auto* scroll = view->addComponent<ScrollView>();
    GameObject* content = rt.scene().createObject("Content", view->transform());
    scroll->content = rectOn(content, {100, 300});
    scroll->horizontal = false;
    auto* item = rt.scene().createObject("Item", content->transform())->addComponent<Button>();
    int clicks = 0;
    item->addListener([&] { ++clicks; });

    // The position runs from 1 at the top to 0 at the bottom, so 1 - 50 / 200 = 0.75. The sideways
    // 50 is dropped because horizontal is off.
    UIEvents::dragBy(item->gameObject(), {50, 50});  // content up by 50 of the 200 it overflows
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    EXPECT_EQ(content->getComponent<RectTransform>()->anchoredPosition, (Vector2{0, 50}));
    // 50 + 500 would be 550, but the content stops at its overflow of 300 - 100 = 200.
    UIEvents::drag(item->gameObject(), {0, 500});  // never past the bottom edge
    EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0}));
    EXPECT_EQ(content->getComponent<RectTransform>()->anchoredPosition, (Vector2{0, 200}));
    EXPECT_EQ(clicks, 0);
    UIEvents::tap(item->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST(UIEvents, DraggingASliderMovesItsValueAcrossItsWidth) {
    Runtime rt;
    GameObject* go = rt.scene().createObject("Volume");
    rectOn(go, {200, 20});
    auto* s = go->addComponent<Slider>();
    s->setMaxValue(10);
    // A quarter of the 200 width is a quarter of the range 0..10, hence 2.5.
    UIEvents::dragBy(go, {50, 0});
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    s->interactable = false;
    UIEvents::dragBy(go, {50, 0});
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
}
