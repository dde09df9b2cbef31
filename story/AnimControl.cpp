/*
 * Looks up the Animator once in start; each delay call then starts its own one-second wait, after
 * which the parameter named by paramName at that moment is set to true and not set back here.
 */
#include "story/AnimControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"

void AnimControl::start() { anim = getComponent<engine::Animator>(); }

void AnimControl::delay() { startSequence(setLater()); }

engine::Sequence AnimControl::setLater() {
    co_await engine::wait(1);
    if (anim) anim->setBool(paramName, true);
    else engine::Log::error(displayName() + ": no Animator to set '" + paramName + "' on");
}

REGISTER_CLASS(AnimControl, engine::Component) {
    field("paramName", &AnimControl::paramName);
    readOnly("anim", [](const AnimControl& c) { return c.anim; });
    op("delay", &AnimControl::delay);
}
