/*
 * Registers audio clips as an asset type at static initialisation and reflects their length.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Reflection.h"

namespace engine {

namespace {
const bool audioClipType = (AssetTypes::add<AudioClip>("AudioClip"), true);
}

REGISTER_CLASS_AS(AudioClip, Asset, "AudioClip") { field("length", &AudioClip::length); }

}  // namespace engine
