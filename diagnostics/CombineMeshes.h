// A draw-call reducer: on its first frame it merges the meshes under its object into one
// "Combined mesh" child per material and switches the source renderers off.
#pragma once

#include "engine/scene/Component.h"

class CombineMeshes : public engine::Component {
public:
    void start() override;
};
