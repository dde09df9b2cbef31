// A gentle sway: the object's yaw and height follow two sine waves around its rest pose.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class CamMove : public engine::Component {
public:
    engine::Ref<engine::GameObject> mRoot;  // what sways; its own object when unset
    float mRotSinAmp = 0;    // degrees
    float mRotSinSpeed = 0;  // radians per second
    float mPosSinAmp = 0;    // units
    float mPosSinSpeed = 0;
    float mRotSinTime = 0;
    float mPosSinTime = 0;
    float mRotYDefault = 0;
    float mPosYDefault = 0;

    void start() override;
    void lateUpdate() override;
    // Takes the object's present yaw and height as the rest pose.
    void SetDefaults(engine::Ref<engine::GameObject> aCamGO);
};
