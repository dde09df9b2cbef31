// What a frame sounds like, as plain values: the listener, every audio source with its world
// position and settings, the volume settings and the ambience's weights. Collected after the
// frame's updates, as the render frame is; the window's audio backend reads nothing else.
#pragma once

#include <vector>

#include "engine/audio/Ambience.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct AudioListenerItem {
    Vector3 position;
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
};

struct AudioVoiceItem {
    ObjectHandle source;
    Vector3 position;
    float volume = 1;  // the source's, zero when muted
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    // 0: beside the ears (2D); 1: from `position` (3D); between, from that fraction of the way
    // from the listener to it, so it pans and fades as a source that much nearer would.
    float spatialBlend = 0;
    float minDistance = 1, maxDistance = 500;
    AudioSource::Rolloff rolloff = AudioSource::Rolloff::Logarithmic;
    bool music = false;
};

// The player's volume settings, each from 0 to 1.
struct AudioVolumes {
    float master = 1, effects = 1, music = 1;
};

struct AudioFrame {
    AudioListenerItem listener;
    std::vector<AudioVoiceItem> voices;  // every enabled source on an active object
    AudioVolumes volumes;
    AmbienceMix ambience;
};

}  // namespace engine
