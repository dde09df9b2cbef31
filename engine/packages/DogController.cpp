#include "engine/packages/DogController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace engine {

REGISTER_CLASS(DogController, Component) {
    field("idling", &DogController::idling);
    field("master", &DogController::master);
    field("followDistance", &DogController::followDistance);
    field("runSpeed", &DogController::runSpeed);
    field("turnSpeed", &DogController::turnSpeed);
    field("idleAfter", &DogController::idleAfter);
}

GameObject* DogController::followed() const {
    if (GameObject* m = master.get()) return m->activeInHierarchy() ? m : nullptr;
    GameObject* p = tagged_.get();
    if (!p || !p->compareTag("Player") || !p->activeInHierarchy()) tagged_ = p = findWithTag("Player");
    return p;
}

void DogController::fixedUpdate() {
    float dt = Time::fixedDeltaTime();
    float speed = 0;
    GameObject* m = idling ? nullptr : followed();
    if (m) {
        Transform* t = transform();
        Vector3 pos = t->position(), to = m->transform()->position() - pos;
        to.y = 0;
        float distance = to.magnitude();
        if (distance > followDistance) {
            Vector3 dir = to / distance;
            t->setRotation(Quaternion::rotateTowards(t->rotation(), Quaternion::lookRotation(dir), turnSpeed * dt));
            float step = std::min(runSpeed * dt, distance - followDistance);
            t->setPosition(pos + dir * step);
            speed = step / dt;
            besideMaster_ = 0;
        } else if ((besideMaster_ += dt) >= idleAfter) {
            idling = true;
        }
    }
    if (idling) besideMaster_ = 0;
    if (Animator* a = getComponent<Animator>()) {
        if (!a->controller() || a->hasParameter("idle")) a->setBool("idle", idling);
        if (!a->controller() || a->hasParameter("Speed")) a->setFloat("Speed", speed);
    }
}

}  // namespace engine
