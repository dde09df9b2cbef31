/*
 * Reads and writes the player's volume settings in a preference store, holding each between 0 and
 * 1 in both directions.
 */
#include "engine/audio/AudioVolumeSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/PlayerPrefs.h"

namespace engine {

// Accepts a float or a whole number; a missing value, another type or NaN gives full volume. NaN
// is tested separately because std::clamp would let it through.
float AudioVolumeSettings::read(const PreferenceStore& prefs, const char* key) {
    auto stored = prefs.raw(key);
    if (!stored) return 1.0f;
    float v = 1.0f;
    if (const auto* f = std::get_if<float>(&*stored)) v = *f;
    else if (const auto* i = std::get_if<int32_t>(&*stored)) v = static_cast<float>(*i);
    else return 1.0f;
    return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}

AudioVolumes AudioVolumeSettings::read(const PreferenceStore& prefs) {
    return {read(prefs, kMaster), read(prefs, kEffects), read(prefs, kMusic)};
}

void AudioVolumeSettings::write(PreferenceStore& prefs, const char* key, float value) {
    prefs.setFloat(key, std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f));
}

}  // namespace engine
