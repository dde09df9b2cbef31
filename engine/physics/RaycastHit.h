// What a ray or line cast reports.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // Valid for the frame: colliders are destroyed only at the end of a frame.
    Collider* collider = nullptr;

    [[nodiscard]] GameObject* gameObject() const;
    [[nodiscard]] Transform* transform() const;
};

}  // namespace engine
