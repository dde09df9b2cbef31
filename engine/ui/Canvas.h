// Canvas: the root of a UI tree and how it is put on screen. Drawing comes with the window
// backend; this holds what it will read.
#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<CanvasRenderMode> {
    static std::vector<std::string> names() { return {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}; }
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder = 0;  // higher draws on top
};

}  // namespace engine
