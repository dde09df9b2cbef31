/*
 * Sways an object by advancing two independent sine phases every frame and writing yaw and height
 * as rest value plus offset. SetDefaults has to record the rest values before the first
 * lateUpdate, which start takes care of.
 */
#include "player/CamMove.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/scene/Time.h"

void CamMove::start() {
    if (!mRoot) mRoot = gameObject();
    SetDefaults(mRoot);
}

void CamMove::SetDefaults(engine::Ref<engine::GameObject> aCamGO) {
    if (!aCamGO) return;
    mRotYDefault = aCamGO->transform()->eulerAngles().y;
    mPosYDefault = aCamGO->transform()->position().y;
}

void CamMove::lateUpdate() {
    if (!mRoot) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = mRoot->transform();
    // The phase grows by speed times frame time: at speed 2 a 0.5 s frame adds 1 radian, and with
    // amplitude 10 a phase of 1 gives about 8.4 degrees.
    mRotSinTime += mRotSinSpeed * dt;
    const engine::Vector3 e = t->eulerAngles();
    // Measured from the rest yaw, not the current one, so offsets do not add up; x and z are
    // written back as just read.
    t->setEulerAngles({e.x, mRotYDefault + std::sin(mRotSinTime) * mRotSinAmp, e.z});
    mPosSinTime += mPosSinSpeed * dt;
    const engine::Vector3 p = t->position();
    t->setPosition({p.x, mPosYDefault + std::sin(mPosSinTime) * mPosSinAmp, p.z});
}

REGISTER_CLASS(CamMove, engine::Component) {
    field("mRoot", &CamMove::mRoot);
    field("mRotSinAmp", &CamMove::mRotSinAmp);
    field("mRotSinSpeed", &CamMove::mRotSinSpeed);
    field("mPosSinAmp", &CamMove::mPosSinAmp);
    field("mPosSinSpeed", &CamMove::mPosSinSpeed);
    field("mRotSinTime", &CamMove::mRotSinTime);
    field("mPosSinTime", &CamMove::mPosSinTime);
    field("mRotYDefault", &CamMove::mRotYDefault);
    field("mPosYDefault", &CamMove::mPosYDefault);
    op("SetDefaults", &CamMove::SetDefaults);
}
