// AudioBackend: where started and stopped sounds go to be heard. Headless runs have none and
// only record (AudioLog); a window backend mixes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

struct AudioPlay {
    std::string clip;
    ObjectHandle source;     // the AudioSource
    std::string sourcePath;  // its object's path, kept for messages after it is gone
    bool oneShot = false;
    float volume = 1.0f;
    int64_t frame = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void started(const AudioPlay& play) = 0;
    virtual void stopped(ObjectHandle source) = 0;
};

}  // namespace engine
