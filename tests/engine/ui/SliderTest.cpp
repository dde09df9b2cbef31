/*
 * Drives a Slider through its setters and checks the value it ends up holding. The cases cover
 * clamping and rounding, repeated subtraction down to the minimum, and a range that shrinks around
 * the current value. A listener records which writes raise onValueChanged.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/ui/Slider.h"

using namespace engine;

TEST(Slider, EveryWriteIsClampedToTheRange) {
    Runtime rt;
    auto* s = rt.scene().createObject("health")->addComponent<Slider>();
    struct Case {
        float min, max;
        bool whole;
        float write, expect;
    };
    const Case cases[] = {
        {0, 1, false, 0.7f, 0.7f},  {0, 1, false, -0.2f, 0.0f}, {0, 1, false, 1.5f, 1.0f},
        {2, 5, false, 0.0f, 2.0f},  {2, 5, true, 3.4f, 3.0f},   {2, 5, true, 3.5f, 4.0f},
        {2, 5, true, 9.0f, 5.0f},   {-1, 1, false, -3, -1},
    };
    // One slider serves all the cases, so the value is written last, once both limits and the
    // rounding mode are in place. Going from 0..1 to 2..5 puts the minimum above the maximum for a
    // moment.
    for (const Case& c : cases) {
        s->setMinValue(c.min);
        s->setMaxValue(c.max);
        s->setWholeNumbers(c.whole);
        s->setValue(c.write);
        EXPECT_EQ(s->value(), c.expect) << "range " << c.min << ".." << c.max << " write " << c.write;
    }
}

TEST(Slider, SubtractingPastTheFloorStaysAtTheFloor) {
    Runtime rt;
    auto* s = rt.scene().createObject("stones")->addComponent<Slider>();
    s->setValue(1);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        s->setValue(s->value() - 0.3f);
        seen.push_back(s->value());
    }
    // Single-precision steps: three hits of 0.3 leave just under 0.1.
    EXPECT_EQ(seen[2], 1.0f - 0.3f - 0.3f - 0.3f);
    // The fourth step would give about -0.2, which is clamped to 0.
    EXPECT_EQ(seen[3], 0.0f);
}

TEST(Slider, NarrowingTheRangeReclampsAndNotifies) {
    Runtime rt;
    auto* s = rt.scene().createObject("s")->addComponent<Slider>();
    std::vector<float> heard;
    s->onValueChanged.add(&heard, [&](float v) { heard.push_back(v); });
    s->setMaxValue(10);
    s->setValue(8);
    s->setValue(8);  // unchanged: no event
    // The new maximum pulls 8 down to 5 and is heard; the silent write of 1 after it is not.
    s->setMaxValue(5);
    s->setValueWithoutNotify(1);
    EXPECT_EQ(s->value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{8, 5}));
}
