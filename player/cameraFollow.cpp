/*
 * Moves the camera part of the way to a point near the target each frame, then turns it towards
 * the target from where it now stands, gradually or at once.
 */
#include "player/cameraFollow.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Time.h"

using engine::Quaternion;
using engine::Vector3;

void cameraFollow::update() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    // The point is in the target's own space, so it swings round as the target turns; the defaults
    // give (0, 3, -3).
    const Vector3 wanted = target->transformPoint({0, height, followBehind ? -distance : distance});
    // With damping 5, a frame of 0.02 seconds covers a tenth of the remaining way.
    self->setPosition(Vector3::lerp(self->position(), wanted, dt * damping));
    // Taken after the move, so that the turn fits the new position.
    const Vector3 toTarget = target->position() - self->position();
    if (smoothRotation) {
        const Quaternion look = Quaternion::lookRotation(toTarget, target->up());
        self->setRotation(Quaternion::slerp(self->rotation(), look, dt * rotationDamping));
    } else {
        // Straight at the target, upside down with it: the target's down is the camera's up.
        self->lookAt(target->position(), -target->up());
    }
}

REGISTER_CLASS(cameraFollow, engine::Component) {
    field("target", &cameraFollow::target);
    field("distance", &cameraFollow::distance);
    field("height", &cameraFollow::height);
    field("damping", &cameraFollow::damping);
    field("smoothRotation", &cameraFollow::smoothRotation);
    field("followBehind", &cameraFollow::followBehind);
    field("rotationDamping", &cameraFollow::rotationDamping);
}
