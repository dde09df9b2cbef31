// The volume settings the player chooses (master, effects, music), kept in the preferences.
// A setting never chosen is full volume; a stored value is held to 0..1 (a NaN is full).
#pragma once

#include "engine/audio/AudioFrame.h"

namespace engine {

class PreferenceStore;

class AudioVolumeSettings {
public:
    static constexpr const char* kMaster = "volume_master";
    static constexpr const char* kEffects = "volume_effects";
    static constexpr const char* kMusic = "volume_music";

    [[nodiscard]] static AudioVolumes read(const PreferenceStore& prefs);
    [[nodiscard]] static float read(const PreferenceStore& prefs, const char* key);
    static void write(PreferenceStore& prefs, const char* key, float value);
};

}  // namespace engine
