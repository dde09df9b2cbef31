/*
 * Scales the turn by the frame's time, so the speed does not depend on the frame rate.
 */
#include "diagnostics/Samoflange.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void Samoflange::update() { transform()->rotate({30 * engine::Time::deltaTime(), 0, 0}); }

REGISTER_CLASS(Samoflange, engine::Component) {}
