/*
 * Checks the input state by setting keys, buttons and axes and reading them back, in one test from
 * a component's update, as game code would. A change made between frames shows as a down or up
 * edge during the frame that follows and is gone in the one after, while the held state and axis
 * values last until set again. The state belongs to the current Runtime, so the tests that touch
 * it create one first. Unknown names and non-finite axis values must be refused, and reported once
 * rather than at each call.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Runtime.h"
#include "tests/support/LogErrors.h"

using namespace engine;

namespace {
// Reads input from inside the frame, as game code does.
class Reader : public Component {
public:
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
};

// One frame's reading of a key. The defaulted comparison lets a whole sequence be checked against
// a literal list, so a missing or additional frame fails as well as a wrong flag.
struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};
}  // namespace

TEST(Input, KeyWentDownHoldsForExactlyTheNextFrame) {
    Runtime rt;
    std::vector<Edges> seen;
    auto* r = rt.scene().createObject("r")->addComponent<Reader>();
    // Held is asked by key code and the edges by name, so both ways of naming a key must reach the
    // same state.
    r->onUpdate = [&] { seen.push_back({Input::getKey(KeyCode::E), Input::getKeyDown("E"), Input::getKeyUp("E")}); };
    rt.frame();
    ASSERT_TRUE(Input::setKey("E", true));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::E));  // not before the frame that follows the change
    // Two frames tell the edge from the hold: down is true in the first only, held in both.
    rt.frames(2);
    Input::setKey(KeyCode::E, false);
    rt.frames(2);
    EXPECT_EQ(seen, (std::vector<Edges>{
                        {false, false, false},
                        {true, true, false},
                        {true, false, false},
                        {false, false, true},
                        {false, false, false},
                    }));
}

TEST(Input, TapBetweenFramesStillReportsBothEdges) {
    Runtime rt;
    rt.frame();
    Input::setButton("Jump", true);
    // No frame runs between press and release, so the key is already up when the next one starts.
    // The edges must be remembered apart from the held state, or the tap would be lost.
    Input::setButton("Jump", false);
    rt.frame();
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    EXPECT_TRUE(Input::getButtonUp("Jump"));
    EXPECT_FALSE(Input::getButton("Jump"));
    rt.frame();
    EXPECT_FALSE(Input::getButtonDown("Jump"));
    EXPECT_FALSE(Input::getButtonUp("Jump"));
}

TEST(Input, KeyNames) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    for (const Case& c : {Case{"E", KeyCode::E}, Case{"F", KeyCode::F}, Case{"0", KeyCode::Alpha0},
                          Case{"9", KeyCode::Alpha9}, Case{"Alpha5", KeyCode::Alpha5}, Case{"Up", KeyCode::Up},
                          Case{"DownArrow", KeyCode::Down}, Case{"LeftShift", KeyCode::LeftShift},
                          Case{"RightShift", KeyCode::RightShift}}) {
        ASSERT_EQ(keyFromName(c.name), c.key) << c.name;
        // The name handed back may be another spelling than the one passed in, so the round trip
        // compares keys, not text.
        EXPECT_EQ(keyFromName(keyName(c.key)), c.key) << c.name;
    }
    // Names are case-sensitive, and neither an "Arrow" ending nor an "Alpha" beginning makes a key
    // of whatever is joined to it.
    for (const char* bad : {"", "e", "10", "Shift", "None", "ShiftArrow", "AlphaX"})
        EXPECT_FALSE(keyFromName(bad).has_value()) << bad;
}

TEST(Input, UnknownNamesAreRefusedAndReportedOnce) {
    Runtime rt;
    EXPECT_FALSE(Input::setKey("Shift", true));
    EXPECT_FALSE(Input::setButton("Jmp", true));
    EXPECT_FALSE(Input::setAxis("Horizonal", 1));
    // Drops whatever the setters logged, so the list below holds only what the reads report: one
    // line for the button, though it is read twice.
    Log::clearLines();
    EXPECT_FALSE(Input::getButton("Jmp"));
    EXPECT_FALSE(Input::getButtonDown("Jmp"));
    EXPECT_EQ(Input::getAxis("Horizonal"), 0);
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"Input button 'Jmp' is not set up",
                                                      "Input axis 'Horizonal' is not set up"}));
}

TEST(Input, AxesHoldTheirValueStickAxesWithinUnitRange) {
    Runtime rt;
    // 1.5 is cut to 1 on this stick axis, while the wheel below keeps its 2.5.
    ASSERT_TRUE(Input::setAxis("Horizontal", 1.5f));
    ASSERT_TRUE(Input::setAxis("v1", -0.25f));
    ASSERT_TRUE(Input::setAxis("Mouse ScrollWheel", 2.5f));
    rt.frames(3);
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::getAxis("v1"), -0.25f);
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 2.5f);
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
}

TEST(Input, AnAxisRefusesAValueThatIsNotFiniteAndKeepsItsOwn) {
    Runtime rt;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<std::string> heard;
    PlayerInput::setListener([&](const InputEvent& e) { heard.push_back(e.name); });
    LogErrors log;
    struct Case {
        const char* axis;
        float value;
    };
    // A stick's clamp would hand a NaN back as it came; a mouse axis takes values as given.
    for (const Case& c : {Case{"Vertical", nan}, Case{"Vertical", inf}, Case{"Vertical", -nan},
                          Case{"Mouse X", nan}, Case{"Mouse X", -inf}}) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.value));
        // A value other than 0 is held first, so that keeping it can be told from a reset to 0.
        ASSERT_TRUE(PlayerInput::holdAxis(c.axis, 0.5f));
        EXPECT_FALSE(PlayerInput::holdAxis(c.axis, c.value));
        EXPECT_FALSE(Input::setAxis(c.axis, c.value));
        EXPECT_EQ(Input::getAxis(c.axis), 0.5f);
    }
    PlayerInput::clearListener();
    EXPECT_EQ(heard, (std::vector<std::string>{"Vertical", "Vertical", "Vertical", "Mouse X", "Mouse X"}))
        << "only the values taken are recorded";
    // Ten refused calls leave two lines, each quoting the first bad value its axis was given; the
    // infinities that follow add nothing.
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "Input axis 'Vertical' refused the value nan: an axis holds a finite number",
                              "Input axis 'Mouse X' refused the value nan: an axis holds a finite number",
                          }))
        << "once an axis";
}

TEST(Input, StateIsPerRuntime) {
    {
        // The inner scope ends this runtime before the next is made, so a key or axis still held
        // afterwards would have to come from state outside it.
        Runtime rt;
        Input::setKey(KeyCode::F, true);
        Input::setAxis("h1", 1);
    }
    Runtime fresh;
    EXPECT_FALSE(Input::getKey(KeyCode::F));
    EXPECT_EQ(Input::getAxis("h1"), 0.0f);
}
