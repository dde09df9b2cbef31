// The window's sound through OpenAL Soft's loopback device, which mixes into memory: no sound
// card. Each case plays the game's sources through the real path (an AudioSource plays, the
// frame is collected from the scene, the backend places it) and reads the two channels back.
#include "engine/window/OpenAlAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioVolumeSettings.h"
#include "engine/audio/AudioWorld.h"
#include "engine/audio/WavFile.h"
#include "engine/console/CommandInterpreter.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/FramePresenter.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Twice the rate of the files written below, so each sound is also resampled on its way to the
// mix.
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// The peak of 12000 out of 32767 leaves room for several sounds in one mix. The length is cut to
// whole samples, and the temporary stream closes with the statement, so the file is complete on
// return.
void writeTone(const std::filesystem::path& file, float hertz, float seconds) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(12000 * std::sin(2 * kPi * hertz * static_cast<float>(i) / 22050));
    std::ofstream(file, std::ios::binary) << WavFile::encode(s, 22050);
}

struct Level {
    double left = 0, right = 0;
};

// Root-mean-square of each channel over the rendered frames.
Level levelOf(const std::vector<float>& lr) {
    Level l;
    // The samples alternate left and right, so there are half as many frames as floats. At least
    // one frame is needed, since the sums are divided by n.
    const size_t n = lr.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        l.left += lr[2 * i] * lr[2 * i];
        l.right += lr[2 * i + 1] * lr[2 * i + 1];
    }
    l.left = std::sqrt(l.left / static_cast<double>(n));
    l.right = std::sqrt(l.right / static_cast<double>(n));
    return l;
}

// The energy of one frequency in the left channel (Goertzel), to tell two beds apart.
double toneIn(const std::vector<float>& lr, float hertz) {
    // The tones compared in the tests fit a whole number of times into the 2205 frames that
    // listen() returns: 300 Hz makes 15 cycles and 2400 Hz makes 120. So neither leaks into the
    // other's figure.
    const double w = 2 * M_PI * hertz / kRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    const size_t n = lr.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        double s = lr[2 * i] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // Dividing by the length makes the result independent of it: a pure tone of amplitude A comes
    // out near A / 2.
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(n);
}

// A scene with a main camera at the origin looking down +z, and the backend on a loopback
// device as the game's audio backend.
class OpenAlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tones differ in pitch, so a test can tell by frequency which file it hears. The file
        // name without its ending is the clip's name.
        writeTone(dir.path() / "tone.wav", 440, 3);
        writeTone(dir.path() / "ambience_surf.wav", 300, 2);
        writeTone(dir.path() / "ambience_forest.wav", 2400, 2);
        writeTone(dir.path() / "high.wav", 5000, 3);
        writeTone(dir.path() / "low.wav", 200, 3);
        writeTone(dir.path() / "knock.wav", 1000, 0.03f);
        // One second of silence each: these beds can play without adding to the levels that are
        // measured.
        for (const char* quiet : {"ambience_wind", "ambience_cave", "mission_score"})
            std::ofstream(dir.path() / (std::string(quiet) + ".wav"), std::ios::binary)
                << WavFile::encode(std::vector<int16_t>(22050, 0), 22050);
        auto backend = std::make_unique<OpenAlAudio>();
        std::string error;
        // Without a loopback device the test is skipped. The backend has not been handed over yet,
        // so it goes away with this scope.
        if (!backend->openLoopback(kRate, error)) GTEST_SKIP() << "no loopback device to mix into: " << error;
        backend->setSoundFolder(dir.path());
        // AudioLog takes ownership on the next line; this pointer stays good until TearDown sets
        // another backend.
        audio = backend.get();
        AudioLog::setBackend(std::move(backend));
        // The volumes a test writes to prefs are then the ones in force for the mix.
        PreferenceStore::setCurrent(&prefs);
        camera = rt.scene().createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->addComponent<Camera>();
    }
    void TearDown() override {
        AudioLog::setBackend(nullptr);
        // prefs goes with the fixture, so the shared pointer to it must be cleared first.
        PreferenceStore::setCurrent(nullptr);
    }

    // A looping source on the test tone, 0 for a flat sound and 1 for a fully placed one. It is
    // silent until the caller plays it, and the caller deactivates its object afterwards so that
    // the next source is heard alone.
    AudioSource* sourceAt(Vector3 where, float spatialBlend) {
        GameObject* go = rt.scene().createObject("source");
        go->transform()->setPosition(where);
        auto* s = go->addComponent<AudioSource>();
        s->clip = std::make_shared<AudioClip>();
        s->clip->name = "tone";
        s->clip->length = 3;
        s->loop = true;
        s->spatialBlend = spatialBlend;
        return s;
    }

    // A frame of the game, then a twentieth of a second of its mix (the first frame's is
    // left out: a source fades in over it).
    std::vector<float> listen(const AmbienceMix* ambience = nullptr) {
        // The game's frame comes first, so that collect() sees the sources as they stand after it.
        // A given ambience then replaces the one collected from the scene, which has no island of
        // its own.
        rt.frames(1);
        AudioFrame frame = AudioWorld::collect(rt);
        if (ambience) frame.ambience = *ambience;
        audio->present(frame, 1.0f / 20);
        (void)audio->render(256);
        // 44100 / 20 = 2205 frames, so 4410 floats.
        return audio->render(kRate / 20);
    }

    TempFolder dir{"tendays-openal"};
    PreferenceStore prefs;
    Runtime rt;
    GameObject* camera = nullptr;
    OpenAlAudio* audio = nullptr;
};

// Compares the two ears for sources at the sides, then turns the camera to show that the side
// depends on where the listener faces and not on the world's axes.
TEST_F(OpenAlAudioTest, ASourceIsHeardFromItsSide) {
    struct Case {
        const char* what;
        Vector3 source;
        Vector3 cameraEuler;
        bool louderRight;
    };
    for (const Case& c : {Case{"to the right", {5, 0, 0}, {0, 0, 0}, true},
                          Case{"to the left", {-5, 0, 0}, {0, 0, 0}, false},
                          // Turned to face -x, +z is on the listener's right.
                          Case{"ahead of a turned head", {0, 0, 5}, {0, -90, 0}, true}}) {
        camera->transform()->setEulerAngles(c.cameraEuler);
        AudioSource* s = sourceAt(c.source, 1);
        s->play();
        Level l = levelOf(listen());
        ASSERT_GT(l.left + l.right, 0.01) << c.what << ": nothing was heard";
        if (c.louderRight) EXPECT_GT(l.right, 1.5 * l.left) << c.what;
        else EXPECT_GT(l.left, 1.5 * l.right) << c.what;
        // Takes this source out of the mix before the next case.
        s->gameObject()->setActive(false);
    }
}

// Plays the same tone at two distances and compares the levels, so the loudness of the tone itself
// drops out.
TEST_F(OpenAlAudioTest, TwiceAsFarIsQuieterByTheDistanceModel) {
    struct Case {
        AudioSource::Rolloff rolloff;
        float near, far;
        double ratio;  // the far one's level over the near one's
    };
    // Logarithmic: min / distance; linear: 1 - (distance - min) / (max - min).
    for (const Case& c : {Case{AudioSource::Rolloff::Logarithmic, 4, 8, 0.5},
                          Case{AudioSource::Rolloff::Logarithmic, 0.5f, 1, 1.0},  // inside minDistance: full
                          Case{AudioSource::Rolloff::Linear, 4, 8, (1 - 7.0 / 19) / (1 - 3.0 / 19)}}) {
        double heard[2];
        for (int i = 0; i < 2; ++i) {
            // Straight ahead of the camera, so distance is the one thing that differs between the
            // two.
            AudioSource* s = sourceAt({0, 0, i == 0 ? c.near : c.far}, 1);
            s->rolloffMode = c.rolloff;
            s->minDistance = 1;
            s->maxDistance = 20;
            s->play();
            Level l = levelOf(listen());
            heard[i] = l.left + l.right;
            s->gameObject()->setActive(false);
        }
        ASSERT_GT(heard[0], 0.01);
        // With min 1 and max 20, the logarithmic pair gives (1/8) / (1/4) = 0.5. The linear pair
        // gives 0.632 / 0.842 = 0.75. At 0.5 and 1 both are within the minimum distance, so
        // neither is quieter.
        EXPECT_NEAR(heard[1] / heard[0], c.ratio, 0.03) << "at " << c.near << " and " << c.far;
    }
}

// A blend between 0 and 1 is expected to move the sound towards the listener: half of (8, 0, 8),
// seen from the origin, is (4, 0, 4). The three levels are kept in the order of the cases.
TEST_F(OpenAlAudioTest, AHalfBlendIsHeardFromHalfWay) {
    struct Case {
        Vector3 where;
        float blend;
    };
    std::vector<Level> heard;
    for (const Case& c : {Case{{8, 0, 8}, 0.5f}, Case{{4, 0, 4}, 1}, Case{{8, 0, 8}, 0}}) {
        AudioSource* s = sourceAt(c.where, c.blend);
        s->play();
        heard.push_back(levelOf(listen()));
        s->gameObject()->setActive(false);
    }
    // Two percent of slack, measured against the source that really stands at (4, 0, 4).
    EXPECT_NEAR(heard[0].left, heard[1].left, 0.02 * heard[1].left) << "half of the way to 8 m away sounds as 4 m away";
    EXPECT_NEAR(heard[0].right, heard[1].right, 0.02 * heard[1].right);
    EXPECT_GT(heard[0].right, 1.2 * heard[0].left) << "and still from the right";
    EXPECT_NEAR(heard[2].left, heard[2].right, 1e-4) << "no blend: beside the ears";
}

TEST_F(OpenAlAudioTest, TheVolumeSettingsScaleTheirSounds) {
    AudioSource* effect = sourceAt({}, 0);
    effect->play();
    // Taken before any volume is written, this is the yardstick for every ratio below.
    const Level full = levelOf(listen());
    ASSERT_GT(full.left, 0.01);
    EXPECT_NEAR(full.left, full.right, 1e-4) << "a 2D sound is in both ears alike";
    struct Case {
        float master, effects, music;
        double scale;
    };
    // An effect is scaled by master times effects: 1 x 0.25 gives 0.25. In the third case the
    // music is off, which must leave an effect at its full level.
    for (const Case& c : {Case{0.5f, 1, 1, 0.5}, Case{1, 0.25f, 1, 0.25}, Case{1, 1, 0, 1.0}, Case{0, 1, 1, 0}}) {
        AudioVolumeSettings::write(prefs, AudioVolumeSettings::kMaster, c.master);
        AudioVolumeSettings::write(prefs, AudioVolumeSettings::kEffects, c.effects);
        AudioVolumeSettings::write(prefs, AudioVolumeSettings::kMusic, c.music);
        // The source keeps looping while the settings change, so a new volume has to reach sounds
        // that are already playing.
        EXPECT_NEAR(levelOf(listen()).left / full.left, c.scale, 0.02)
            << "master " << c.master << ", effects " << c.effects << ", music " << c.music;
    }
    // Music follows the music volume, not the effects'.
    effect->stop();
    AudioSource* music = sourceAt({}, 0);
    music->music = true;
    music->play();
    AudioVolumeSettings::write(prefs, AudioVolumeSettings::kMaster, 1);
    // With the effects at 0, a source marked as music should still be heard at 1 x 0.5.
    AudioVolumeSettings::write(prefs, AudioVolumeSettings::kEffects, 0);
    AudioVolumeSettings::write(prefs, AudioVolumeSettings::kMusic, 0.5f);
    EXPECT_NEAR(levelOf(listen()).left / full.left, 0.5, 0.02);
    // A click played once on the music's source (the camera's, in the menus) is an effect.
    music->stop();
    AudioVolumeSettings::write(prefs, AudioVolumeSettings::kEffects, 1);
    AudioVolumeSettings::write(prefs, AudioVolumeSettings::kMusic, 0);
    // The source is still marked as music and the music is at 0, so the full level expected below
    // can come only from treating the one-shot as an effect.
    music->playOneShot(music->clip);
    EXPECT_NEAR(levelOf(listen()).left / full.left, 1.0, 0.02);
}

// First measures what remains of a short knock in the open and in the cave, then how much of a
// high and a low tone gets through under water.
TEST_F(OpenAlAudioTest, TheCaveEchoesAndTheSeaMuffles) {
    if (!audio->hasEffects()) GTEST_SKIP() << "this OpenAL has no effects (EFX): no echo, no muffling to hear";
    // The three differ in a single figure, so a difference heard is due to the cave or the water
    // alone.
    AmbienceMix open, cave, sea;
    open.island = cave.island = sea.island = true;
    cave.cave = 1;
    sea.underWater = 1;
    // A knock, and what is heard of it a tenth of a second on, after it ended.
    auto tail = [&](const AmbienceMix& where) {
        for (int i = 0; i < 60; ++i) (void)listen(&where);  // three seconds there: the fade is done
        AudioSource* s = sourceAt({0, 0, 3}, 1);
        s->clip->name = "knock";
        s->clip->length = 0.03f;
        s->loop = false;
        s->play();
        (void)listen(&where);
        // The listen before covers about 56 ms and this one measures from about 62 to 112 ms. The
        // knock lasts 30 ms, so what is left is echo.
        const double after = levelOf(listen(&where)).left;
        s->gameObject()->setActive(false);
        return after;
    };
    // The open comes first, so that no echo from the cave can ring on into the dry measurement.
    const double dry = tail(open), wet = tail(cave);
    EXPECT_LT(dry, 1e-4) << "in the open a knock is over when it ends";
    // The added 1e-4 asks for something audible even when the dry tail is exactly 0.
    EXPECT_GT(wet, 10 * dry + 1e-4) << "in the cave it rings on";

    // Under water the highs go, the lows mostly stay.
    auto heard = [&](const char* clipName, const AmbienceMix& where) {
        AudioSource* s = sourceAt({0, 0, 2}, 1);
        s->clip->name = clipName;
        s->play();
        // Twenty listens are a second of game time for the ambience to settle; the tone loops, so
        // it is still there to measure.
        for (int i = 0; i < 20; ++i) (void)listen(&where);
        const double l = levelOf(listen(&where)).left;
        s->gameObject()->setActive(false);
        return l;
    };
    // Each tone is compared with itself in the open, so the loudness of the file and its distance
    // cancel out.
    const double highs = heard("high", sea) / heard("high", open), lows = heard("low", sea) / heard("low", open);
    EXPECT_LT(highs, 0.3) << "the highs under water";
    EXPECT_GT(lows, 0.5) << "the lows under water";
}

// Each bed has its own pitch, so both can be followed through the same mix while one gives way to
// the other.
TEST_F(OpenAlAudioTest, TheAmbienceCrossFadesFromTheBeachToTheForest) {
    AmbienceMix beach, forest;
    beach.island = forest.island = true;
    beach.surf = 1;
    forest.forest = 1;
    AudioVolumeSettings::write(prefs, AudioVolumeSettings::kMusic, 0);  // the mission score aside
    for (int i = 0; i < 40; ++i) (void)listen(&beach);  // two seconds on the beach
    std::vector<double> surf, birds;
    // Sixty listens of a twentieth make three seconds, enough for the change to finish.
    for (int i = 0; i < 60; ++i) {
        auto heard = listen(&forest);
        surf.push_back(toneIn(heard, 300));
        birds.push_back(toneIn(heard, 2400));
    }
    // The first listen after the switch should still be nearly all surf, which shows that the fade
    // is gradual.
    EXPECT_GT(surf.front(), 10 * birds.front()) << "on the beach the surf is heard";
    EXPECT_GT(birds.back(), 10 * surf.back()) << "in the forest the birds are";
    // In between both are heard, the one falling as the other rises.
    EXPECT_GT(surf[20], 0.2 * surf.front());
    EXPECT_GT(birds[20], 0.2 * birds.back());
    // Each step may stray by 5 percent plus this floor. Close to silence, 5 percent of almost
    // nothing would fail on the smallest ripple.
    const double floor = 0.01 * surf.front();
    for (size_t i = 1; i < surf.size(); ++i) {
        EXPECT_LE(surf[i], surf[i - 1] * 1.05 + floor) << "frame " << i;
        EXPECT_GE(birds[i], birds[i - 1] * 0.95 - floor) << "frame " << i;
    }
}

// The game's own frames, each heard as a window hears it.
class Ears final : public FramePresenter {
public:
    explicit Ears(OpenAlAudio& audio) : audio_(audio) {}
    void beforeFrame(Runtime&) override {}
    void present(Runtime& rt) override {
        // Kept so that the test can look at the latest frame once a console command has returned.
        last = AudioWorld::collect(rt);
        // The time given and the sound taken agree: 44100 / 60 = 735 frames.
        audio_.present(last, 1.0f / 60);
        (void)audio_.render(735);  // a frame's worth of sound, as the device would take it
    }
    AudioFrame last;

private:
    // Not owned: the backend must outlive this presenter.
    OpenAlAudio& audio_;
};

// Plays the real game through console commands and looks at both the collected frame and the mix
// itself.
TEST(OpenAlAudioIsland, DayOneSoundsAroundTheSurvivor) {
    auto backend = std::make_unique<OpenAlAudio>();
    std::string error;
    if (!backend->openLoopback(kRate, error)) GTEST_SKIP() << "no loopback device to mix into: " << error;
    OpenAlAudio& audio = *backend;
    AudioLog::setBackend(std::move(backend));
    Ears ears(audio);
    TempFolder dir("tendays-openal-island");
    {
        // The host lives in this inner scope, so it is gone before the backend is taken away
        // below.
        GameHostOptions o;
        o.dataDir = dir.path();
        o.presenter = &ears;
        GameHost host(o);
        std::ostringstream out;
        CommandInterpreter console(host, out, ".");
        // The preferences are set before the scene loads, the two buttons clear what stands in the
        // way, and the wait lets the scene run for a while.
        for (const char* line : {"prefs reset", "pref set Level_survival int 1", "pref set tutorial int 1",
                                 "load GamePlay_Surv", "press @SkipButton", "frames 2", "press @ObjectiveOkButton",
                                 "wait 4"})
            console.execute(line);
        // A reference to a frame that each present overwrites, so everything read through it comes
        // before Home is loaded.
        const AudioFrame& f = ears.last;
        EXPECT_TRUE(f.ambience.island) << out.str();
        EXPECT_GT(f.ambience.surf + f.ambience.wind + f.ambience.forest, 0.3f) << "the survivor stands somewhere";
        int spatial = 0;
        for (const auto& v : f.voices) spatial += v.spatialBlend == 1;
        EXPECT_GT(spatial, 3) << "the survivor, the animals and the forge are heard from where they are";
        // A further tenth of a second taken straight from the mix, with no game frame in between.
        const Level l = levelOf(audio.render(kRate / 10));
        EXPECT_GT(l.left + l.right, 0.005) << "the island is not silent";
        console.execute("load Home");
        console.execute("frames 2");
        EXPECT_FALSE(ears.last.ambience.island) << "the menus have no island";
    }
    AudioLog::setBackend(nullptr);
}

// The game looks along +z and OpenAL along -z, so z changes sign while x and y pass through.
TEST(OpenAlAudioAxes, OurAxesBecomeOpenAlsAndOnlyFinitePointsPass) {
    struct Case {
        Vector3 in;
        bool ok;
        float out[3];
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{{1, 2, 3}, true, {1, 2, -3}}, Case{{0, 0, -4}, true, {0, 0, 4}},
                          Case{{nan, 0, 0}, false, {7, 7, 7}}, Case{{0, inf, 0}, false, {7, 7, 7}},
                          Case{{0, 0, -inf}, false, {7, 7, 7}}}) {
        // The sevens show whether a refused point was written: if any coordinate is infinite or
        // not a number, all three must still be 7.
        float out[3] = {7, 7, 7};
        EXPECT_EQ(OpenAlAudio::toOpenAl(c.in, out), c.ok);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], c.out[i]) << i;
    }
}

// The game can go on calling a backend whose device never opened, so each call must be accepted
// without one.
TEST(OpenAlAudioAxes, AnUnopenedBackendStaysSilentAndHarmless) {
    OpenAlAudio audio;
    AudioPlay play;
    play.clip = "survival_click";
    audio.started(play);
    audio.present(AudioFrame{}, 0.1f);
    audio.stopped({});
    audio.stopAll();
    EXPECT_EQ(audio.playingVoices(), 0);
    // Sixteen frames are 32 floats: the length asked for is kept, filled with silence.
    EXPECT_TRUE(audio.render(16) == std::vector<float>(32, 0.0f));
}

}  // namespace
}  // namespace engine
