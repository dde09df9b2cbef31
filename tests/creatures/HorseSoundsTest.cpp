// The horse is heard as it moves: standing, nothing; setting off, the hooves loop and it
// whinnies once; slowing to a stand, the hooves stop; setting off again soon after, no whinny.
#include "creatures/HorseSounds.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace {
// A clip with only a name and a length is enough here, since the whinny is later counted in the
// audio log by its name.
std::shared_ptr<engine::AudioClip> clip(const char* name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->length = 1.5f;
    return c;
}
}  // namespace

TEST(HorseSounds, HoovesWhileItMovesAndAWhinnyWhenItSetsOff) {
    engine::Runtime rt;
    auto scene = std::make_unique<engine::Scene>("Field");
    engine::GameObject* horse = scene->createObject("horse");
    auto* source = horse->addComponent<engine::AudioSource>();
    auto* sounds = horse->addComponent<HorseSounds>();
    sounds->hooves = clip("hooves");
    sounds->whinny = clip("whinny");
    rt.setScene(std::move(scene));
    // The log is shared by the whole process, so it is emptied before the counting starts.
    engine::AudioLog::clear();
    // Moves the horse by its transform alone, one sixtieth of the speed before each frame: at 4
    // that is about 0.067 a frame, or 2 metres over 30 frames.
    auto move = [&](float metresPerSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            horse->transform()->setPosition(horse->transform()->position() + engine::Vector3{metresPerSecond / 60, 0, 0});
            rt.frames(1);
        }
    };
    // The state expected at the end of a step; whinnies is the running total since the log was
    // cleared, not the step's own count.
    struct Step {
        const char* what;
        float speed;
        int frames;
        bool hooves;
        int whinnies;
    };
    // The rows run in order on one horse, so each starts from the state the last one left. A
    // 30-frame stand keeps the total at 1 on setting off again, while a 300-frame stand lets it
    // reach 2.
    for (const Step& s : {Step{"standing", 0, 60, false, 0}, Step{"walking slowly", 1, 60, false, 0},
                          Step{"trotting off", 4, 30, true, 1}, Step{"galloping on", 8, 60, true, 1},
                          Step{"standing a moment", 0, 30, false, 1}, Step{"off again at once", 4, 30, true, 1},
                          Step{"standing a while", 0, 300, false, 1}, Step{"off after the rest", 4, 30, true, 2}}) {
        move(s.speed, s.frames);
        EXPECT_EQ(source->isPlaying(), s.hooves) << s.what;
        EXPECT_EQ(engine::AudioLog::playedCount("whinny"), s.whinnies) << s.what;
    }
}
