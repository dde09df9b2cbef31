// The window's audio backend: mixes the sounds the game starts through an SDL audio device.
// Each clip's samples are made once from its name (SoundSynth) and kept; a source's main
// clip replaces the one it played before and loops if the source does; one-shots overlap.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudio final : public AudioBackend {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False with `error` set when no audio device opens (the game runs silent then).
    bool open(std::string& error);
    void started(const AudioPlay& play) override;
    void stopped(ObjectHandle source) override;
    // Silences everything (a new game host starts from silence).
    void stopAll();

    static constexpr float kMasterVolume = 0.6f;

private:
    struct Voice {
        std::shared_ptr<const std::vector<int16_t>> samples;
        double position = 0;
        double rate = 1;
        float volume = 1;
        bool loop = false;
        bool main = false;  // the source's main clip, which a stop ends
        ObjectHandle source;
    };
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(int16_t* out, int count);
    std::shared_ptr<const std::vector<int16_t>> samplesFor(const std::string& clip, float seconds);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 22050;
    std::vector<Voice> voices_;  // guarded by the device lock
    std::map<std::string, std::shared_ptr<const std::vector<int16_t>>> cache_;
};

}  // namespace engine
