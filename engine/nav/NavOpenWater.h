// NavOpenWater: open water that swimming agents (sharks) move on. Navigation sees a flat
// ring of walkable surface at the object's height, from `innerRadius` to `outerRadius`
// round the object; physics sees nothing, so swimmers and boats pass through it. Keep the
// inner edge where the sea bed lies deeper than an agent is tall, and the ring stays apart
// from the land's mesh: sharks stay in the sea and land animals stay out of it.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class NavGeometry;
class Scene;

class NavOpenWater final : public Component {
public:
    float innerRadius = 100;
    float outerRadius = 150;
    int32_t segments = 48;

    void appendTo(NavGeometry& out) const;
};

}  // namespace engine
