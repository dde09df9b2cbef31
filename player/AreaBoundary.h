// The hunting ground of one predator: it may hunt only while the player is inside.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class Rendom_NevMesh;

class AreaBoundary : public engine::Component {
public:
    engine::Ref<Rendom_NevMesh> Object_;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void setHunting(engine::Collider& other, const char* line, bool on);
};
