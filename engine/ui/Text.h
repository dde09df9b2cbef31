// Text: a UI label. Rich-text markup (<color=...>, <b>) is kept in the string as written;
// the renderer interprets it, so game code and tests compare exactly what was set.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
    static std::vector<std::string> names() {
        return {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    }
};

class Text : public Component {
public:
    std::string text;
    Color color{0.196f, 0.196f, 0.196f, 1.0f};
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool raycastTarget = true;
    // A copy drawn first in this colour, a little down and to the right, so the text reads
    // over any picture; none while its alpha is 0.
    Color shadow{0, 0, 0, 0};
};

}  // namespace engine
