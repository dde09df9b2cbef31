// The window's audio backend, on OpenAL: the sounds the game starts play as OpenAL sources,
// placed each frame from the collected AudioFrame (the listener on the main camera, every
// source at its object), with the island's ambience beds and the mission score beside them.
//
// The same file builds against OpenAL Soft (the desktop) and emscripten's OpenAL (the
// browser), which differ:
// - both: mono 16-bit buffers, positioned sources, the inverse-clamped distance model, a
//   per-source linear model (AL_EXT_source_distance_model), gain, pitch, looping;
// - emscripten's lacks the loopback device (ALC_SOFT_loopback: rendering a mix into memory,
//   which the tests use) and EFX (the cave's reverb and the low-pass filter under water);
//   without EFX under water is a drop in volume; and the choice of resampler
//   (AL_SOFT_source_resampler; the browser resamples by itself). All are looked up at run time.
// Doppler is off: nothing in the game moves fast enough for it to help.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioFrame.h"

namespace engine {

class OpenAlAudio final : public AudioBackend {
public:
    OpenAlAudio() = default;
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // The default output device. False with `error` set when none opens (the game runs silent).
    bool open(std::string& error);
    // A device that mixes stereo float samples at `rate` into memory when render() asks; no
    // sound card. False with `error` set where the library has no loopback device.
    bool openLoopback(int rate, std::string& error);
    // Interleaved left/right samples of the next `frames` sample frames (loopback only).
    [[nodiscard]] std::vector<float> render(int frames);

    void started(const AudioPlay& play) override;
    void stopped(ObjectHandle source) override;
    // Silences everything (a new game host starts from silence).
    void stopAll();
    // Places the listener and every voice as the frame has them, sets their gains from the
    // volume settings and moves the ambience `seconds` towards the frame's.
    void present(const AudioFrame& frame, float seconds);

    // Our axes (left-handed, z forward) to OpenAL's (right-handed, -z forward): false, and
    // `out` untouched, for a point that is not finite.
    static bool toOpenAl(const Vector3& v, float out[3]);

    // Where the clips' files are (NAME.wav); the content's sounds folder unless set.
    void setSoundFolder(std::filesystem::path folder) { soundFolder_ = std::move(folder); }

    [[nodiscard]] bool hasEffects() const { return efx_; }
    [[nodiscard]] int playingVoices() const { return static_cast<int>(voices_.size()); }
    // The overall scale of the mix, so the loudest moments of several sounds do not clip.
    static constexpr float kMixLevel = 0.7f;
    static constexpr int kMostVoices = 48;

private:
    struct Voice {
        ALuint source = 0;
        ObjectHandle owner;
        bool main = false;
        float gain = 1;  // a one-shot's volume as it was started
        AudioVoiceItem item;
        // A music source's main clip is music; a click played once on it is an effect.
        [[nodiscard]] bool music() const { return main && item.music; }
    };
    struct Bed {
        const char* clip;
        ALuint source = 0;
    };
    bool setUp(std::string& error);
    void loadEffects();
    void chooseResampler();
    ALuint buffer(const std::string& clip);
    void place(ALuint source, const AudioVoiceItem& item);
    float groupGain(bool music, const AudioVolumes& v) const;
    void release(Voice& v);
    void presentBeds(const AudioFrame& frame, float seconds);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool sourceDistanceModel_ = false;
    bool efx_ = false;
    ALint resampler_ = -1;  // the sinc resampler where the library offers a choice
    // The effect objects (none in the browser, which has no EFX).
    [[maybe_unused]] ALuint reverbSlot_ = 0, reverbEffect_ = 0, lowpass_ = 0;
    float underWater_ = 0;
    AudioVolumes volumes_;
    Vector3 listener_;  // the last frame's, where a partly 3D source is drawn towards
    std::filesystem::path soundFolder_;
    std::vector<Voice> voices_;
    std::map<std::string, ALuint> buffers_;
    std::vector<Bed> beds_;
    AmbienceFader fader_;
};

}  // namespace engine
