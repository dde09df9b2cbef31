// Audio clips: the sound assets sources play. Headless runs never decode audio, so a clip is
// its name and its length in seconds; the length decides how long a source reports playing.
#pragma once

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    float length = 0.0f;  // seconds
};

}  // namespace engine
