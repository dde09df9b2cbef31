// The game's sounds, made from their clips' names: there are no recorded files. A name's
// words pick the kind of sound (a click, music, a voice, an animal's call, water, a chop, a
// step, a fall...) and the name itself seeds the small variations, so every clip sounds
// the same on every run and two clips of one kind still differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;
    // Longer clips (music) are made this long and looped by the player.
    static constexpr float kMaxSeconds = 12.0f;

    enum class Kind { Click, Music, Voice, Animal, Bird, Water, Hit, Step, Death, Engine, Chime };

    // Mono samples for a clip of that name and length (at least a short blip).
    [[nodiscard]] static std::vector<int16_t> make(const std::string& clipName, float seconds);
    [[nodiscard]] static Kind kindOf(const std::string& clipName);
};

}  // namespace engine
