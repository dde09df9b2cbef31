/*
 * Steers a bird by a fresh random aim point each frame, so its course wanders around the target
 * without settling. Without a target it stays where it is.
 */
#include "creatures/Crow.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Time.h"

void Crow::update() {
    if (!target) return;
    engine::Vector3 aim = target->position() + engine::Random::insideUnitSphere() * 50 +
                          engine::Vector3::up() * static_cast<float>(engine::Random::range(-50, 50));
    engine::Transform* t = transform();
    engine::Vector3 heading = t->forward();
    engine::Vector3 to = aim - t->position();
    // An aim point on top of the bird gives no direction to look along, so the turn is skipped.
    if (to.sqrMagnitude() > 1e-8f)
        t->setRotation(engine::Quaternion::slerp(t->rotation(), engine::Quaternion::lookRotation(to),
                                                 0.5f * engine::Time::deltaTime()));
    // The forward vector has length 1, so a speed of 2 moves the bird half a unit a frame. A
    // larger value makes it slower, and 0 must not be used.
    t->setPosition(t->position() + heading / speed);
}

REGISTER_CLASS(Crow, engine::Component) {
    field("target", &Crow::target);
    field("speed", &Crow::speed);
}
