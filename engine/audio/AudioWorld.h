// Collects a frame's audio (AudioFrame) from the running game: the listener on the main
// camera, the sources of the active and the persistent scene, the volume settings from the
// preferences and the ambience where the survivor (the object tagged "Player") stands.
#pragma once

#include "engine/audio/AudioFrame.h"

namespace engine {

class Runtime;
class Scene;

class AudioWorld {
public:
    [[nodiscard]] static AudioFrame collect(Runtime& rt);
    static void collectScene(const Scene& scene, AudioFrame& out);
    [[nodiscard]] static AudioVoiceItem itemOf(const AudioSource& source);
};

}  // namespace engine
