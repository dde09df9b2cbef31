// The creature package's dog. While `idling` it sits where it is; clearing the flag (the
// player calling it) makes it run to its master (`master`, or the object tagged "Player")
// and keep at its heel, and once it has stood beside the master for `idleAfter` seconds it
// settles down to idling again. It runs on the NavAgent of its object (without one it stays
// put), so it goes round rocks, trunks and other animals. Its animator, when it has one, gets bool "idle" and float
// "Speed".
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class NavAgent;

class DogController : public Component {
public:
    bool idling = true;
    Ref<GameObject> master;
    float followDistance = 2.5f;
    float runSpeed = 5;
    float turnSpeed = 360;  // degrees per second
    float idleAfter = 6;

    void fixedUpdate() override;

    [[nodiscard]] GameObject* followed() const;

private:
    void run(NavAgent* agent, Vector3 to);
    void stop(NavAgent* agent);
    static constexpr float kHeelSlack = 0.01f;
    static constexpr float kReplanDistance = 0.5f;

    Vector3 sentTo_;
    bool warnedNoAgent_ = false;
    float besideMaster_ = 0;  // seconds standing at the master's heel
    mutable Ref<GameObject> tagged_;  // the object tagged "Player" found last
};

}  // namespace engine
