// The player's orbit camera. The look stick circles it around a target on the player (the
// farther out, the faster it sweeps), a wall between camera and player pulls it in, and
// while the player swims the fog switches between the under-water and the surface look by
// the swimmer's depth. The player's heading follows this camera, so orbiting also turns the
// survivor.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class LocomotionPlayer;

class MouseOrbitImproved1 : public engine::Component {
public:
    engine::Ref<engine::Transform> PlayerCamTarget;
    engine::Ref<engine::Transform> target;
    engine::Vector3 wallHitPos;  // where the line of sight was last blocked
    float tempDist = 0;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 5;
    float distanceMax = 15;
    engine::Color underWater;
    engine::Color aboveWater;
    engine::Color CurrentColor;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    engine::Ref<engine::GameObject> objPlayer;
    engine::Ref<LocomotionPlayer> PlayerControlScr;
    // Declared for the yaw, which the orbit leaves unlimited.
    float xMinLimit = -30;
    float xMaxLimit = 50;

    void start() override;
    void update() override;
    void lateUpdate() override;

    // Brings an angle below -720 or above 720 back by one 720, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

private:
    void findPlayer();
    void avoidCollisions(float dt);
    void changeFog(float dt);
};
