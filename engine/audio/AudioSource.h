// AudioSource: plays clips from a scene object. The main clip (play/stop/loop) is what
// isPlaying reports; one-shots overlap freely and never change it. Playing follows game
// time, so a pause (time scale 0) holds a sound where it is.
//
// How it is heard: a 2D source (spatialBlend 0) plays beside the listener's ears at its
// volume; a 3D one (1) plays from its object's position, full between the listener and
// minDistance and fading beyond it by its rolloff (Logarithmic: minDistance / distance, as
// sound fades in the open; Linear: down to silence at maxDistance), no quieter past
// maxDistance; a blend between is heard from that fraction of the way to the object. A music source's main clip is mixed under the music volume; its one-shots (a
// click on the camera's source) and every other source's sounds under the effects volume.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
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
    enum class Rolloff { Logarithmic, Linear };
    float spatialBlend = 0.0f;  // 0: 2D, 1: 3D (heard from its position), or between
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    Rolloff rolloffMode = Rolloff::Logarithmic;
    bool music = false;  // the main clip under the music volume instead of the effects volume

    void play();
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();

    [[nodiscard]] bool isPlaying() const;
    // Seconds into the main clip (wrapped for a looping source).
    [[nodiscard]] float time() const;
    // The main clip was started and not stopped (paused or not, ended or not).
    [[nodiscard]] bool started() const { return playing_; }
    [[nodiscard]] bool paused() const { return paused_; }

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

template <>
struct EnumNames<AudioSource::Rolloff> {
    static std::vector<std::string> names() { return {"Logarithmic", "Linear"}; }
};

}  // namespace engine
