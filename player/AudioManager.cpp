/*
 * Plays the player's move sounds after a delay. The audio source is looked up once in start, and
 * the public methods differ only in the clip they pass to playAfter, which waits and then plays
 * it. Each call starts a sequence of its own, so sounds asked for close together can overlap.
 */
#include "player/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

void AudioManager::start() {
    // The source is cached here, so assigning another main_Cam later does not change where sounds
    // play.
    if (main_Cam) audio_ = main_Cam->getComponent<engine::AudioSource>();
}

void AudioManager::ActionAudio(float time_) { startSequence(playAfter(actionSound, time_)); }
void AudioManager::JumpAudio(float time_) { startSequence(playAfter(JumpSound, time_)); }
void AudioManager::RollAudio(float time_) { startSequence(playAfter(RollSound, time_)); }
void AudioManager::SprintAudio(float time_) { startSequence(playAfter(sprintSound, time_)); }
void AudioManager::DeathAudio(float time_) { startSequence(playAfter(DeathSound, time_)); }
void AudioManager::DamageAudio(float time_) { startSequence(playAfter(DamageSound, time_)); }

// The clip is held by a shared_ptr copy, so it stays alive through the wait even if the field is
// reassigned meanwhile.
engine::Sequence AudioManager::playAfter(std::shared_ptr<engine::AudioClip> clip, float time_) {
    co_await engine::wait(time_);
    // Tested after the wait because the state at playing time is what counts; with no camera or
    // source the call ends silently.
    if (main_Cam && audio_) audio_->playOneShot(clip);
}

REGISTER_CLASS(AudioManager, engine::Component) {
    field("actionSound", &AudioManager::actionSound);
    field("JumpSound", &AudioManager::JumpSound);
    field("CrouchSound", &AudioManager::CrouchSound);
    field("RollSound", &AudioManager::RollSound);
    field("sprintSound", &AudioManager::sprintSound);
    field("DeathSound", &AudioManager::DeathSound);
    field("DamageSound", &AudioManager::DamageSound);
    field("PushSound", &AudioManager::PushSound);
    field("main_Cam", &AudioManager::main_Cam);
    readOnly("audio_", [](const AudioManager& a) { return a.audio_; });
    op("ActionAudio", &AudioManager::ActionAudio);
    op("JumpAudio", &AudioManager::JumpAudio);
    op("RollAudio", &AudioManager::RollAudio);
    op("SprintAudio", &AudioManager::SprintAudio);
    op("DeathAudio", &AudioManager::DeathAudio);
    op("DamageAudio", &AudioManager::DamageAudio);
    op("PlayPushSound", &AudioManager::PlayPushSound);
}
