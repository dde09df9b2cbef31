// A body part of an animal driven by the creature package's enemy controller: bullets hurt
// it, the head far more than the body, and a hard enough collision kills the animal.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class EnemyController;
}

class HitDetector : public engine::Component {
public:
    bool thisIsHead = false;
    engine::Ref<engine::EnemyController> enemyScript;
    engine::Ref<engine::GameObject> EnemyObj;
    float maxSpeed = 50;

    static constexpr float kHeadDamage = 100;
    static constexpr float kBodyDamage = 20;

    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};
