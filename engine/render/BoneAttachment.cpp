/*
 * Registers BoneAttachment as a Component, exposing its bone field to reflection.
 */
#include "engine/render/BoneAttachment.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_CLASS_AS(BoneAttachment, Component, "BoneAttachment") { field("bone", &BoneAttachment::bone); }

}  // namespace engine
