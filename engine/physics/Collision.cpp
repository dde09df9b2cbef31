/*
 * Reaches the other side's transform through its object, or gives null without one.
 */
#include "engine/physics/Collision.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
