// AudioSource: plays clips from a scene object. The main clip (play/stop/loop) is what
// isPlaying reports; one-shots overlap freely and never change it. Playing follows game
// time, so a pause (time scale 0) holds a sound where it is.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // play the clip whenever the source becomes enabled
    bool mute = false;
    float volume = 1.0f;
    float pitch = 1.0f;  // playback rate: 2 plays a clip in half its length

    void play();
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();

    [[nodiscard]] bool isPlaying() const;
    // Seconds into the main clip (wrapped for a looping source).
    [[nodiscard]] float time() const;

    void onEnable() override;
    void onDisable() override;

private:
    bool canPlay(const char* what) const;
    [[nodiscard]] double elapsed() const;
    [[nodiscard]] double duration() const;
    void record(const AudioClip& c, bool oneShot, float vol);

    bool playing_ = false;
    bool paused_ = false;
    double startTime_ = 0;  // game time the main clip started, moved on by pauses
    double pausedAt_ = 0;
};

}  // namespace engine
