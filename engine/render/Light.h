// Lights: the sun and the fires and lamps of the island. The backend lights with every
// enabled light on an active object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;       // point and spot lights
    float spotAngle = 30;   // spot lights, degrees
};

template <>
struct EnumNames<Light::Type> {
    static std::vector<std::string> names() { return {"Directional", "Point", "Spot"}; }
};

}  // namespace engine
