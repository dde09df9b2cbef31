// The eyes of an animal driven by the creature package's enemy controller: the player counts
// as in sight once seen inside the view cone, along an unobstructed ray, within the radius of
// the animal's sphere trigger volume, and stops counting only on leaving that volume.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class EnemyController;
class SphereCollider;
}  // namespace engine

class EnemySences : public engine::Component {
public:
    float fieldOfViewAngle = 110;  // the cone's full width, degrees
    bool playerInSight = false;
    engine::Ref<engine::EnemyController> enemyScript;
    engine::Ref<engine::SphereCollider> col;
    engine::Ref<engine::GameObject> player;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
