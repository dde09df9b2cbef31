/*
 * Changes and displays three volumes that live in the preferences, not in the component. Louder
 * and Quieter both go through change, which turns the channel's name into a preference key, writes
 * the new value, saves and calls show. Enabling the panel also calls show, so the labels catch up
 * with values changed elsewhere.
 */
#include "frontend/SoundSettings.h"

#include <cmath>

#include "engine/audio/AudioVolumeSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"

using engine::AudioVolumeSettings;

namespace {
// Names must match exactly, including case; an unknown one gives null, which change reports before
// touching any preference.
const char* keyOf(const std::string& channel) {
    if (channel == "master") return AudioVolumeSettings::kMaster;
    if (channel == "effects") return AudioVolumeSettings::kEffects;
    if (channel == "music") return AudioVolumeSettings::kMusic;
    return nullptr;
}

// Rounds instead of truncating, so a float just under its tenth does not lose a per cent.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
}  // namespace

void SoundSettings::onEnable() { show(); }

void SoundSettings::Louder(const std::string& channel) { change(channel, kStep); }
void SoundSettings::Quieter(const std::string& channel) { change(channel, -kStep); }

void SoundSettings::change(const std::string& channel, float by) {
    const char* key = keyOf(channel);
    if (!key) {
        engine::Log::warning("SoundSettings: no volume is called \"" + engine::printable(channel) +
                             "\" (master, effects or music)");
        return;
    }
    auto& prefs = engine::PreferenceStore::current();
    // Whole tenths, so ten steps down from full are silence and back up is full again.
    const float now = AudioVolumeSettings::read(prefs, key);
    // Rounding to a tenth stops float error from building up over repeated presses: 0.3 less 0.1
    // becomes about 2 after scaling, rounds to 2 and is stored as 0.2.
    AudioVolumeSettings::write(prefs, key, std::round((now + by) * 10.0f) / 10.0f);
    prefs.save();
    show();
}

// Reads each value back from the preferences, so the labels follow what is stored. A label that is
// not set is skipped.
void SoundSettings::show() {
    const auto& prefs = engine::PreferenceStore::current();
    if (auto* t = MasterValue.get()) t->text = percent(AudioVolumeSettings::read(prefs, AudioVolumeSettings::kMaster));
    if (auto* t = EffectsValue.get()) t->text = percent(AudioVolumeSettings::read(prefs, AudioVolumeSettings::kEffects));
    if (auto* t = MusicValue.get()) t->text = percent(AudioVolumeSettings::read(prefs, AudioVolumeSettings::kMusic));
}

REGISTER_CLASS(SoundSettings, engine::Component) {
    field("MasterValue", &SoundSettings::MasterValue);
    field("EffectsValue", &SoundSettings::EffectsValue);
    field("MusicValue", &SoundSettings::MusicValue);
    op("Louder", &SoundSettings::Louder);
    op("Quieter", &SoundSettings::Quieter);
}
