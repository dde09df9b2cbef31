// Physics: the game's entry point to the collision world of the running game. Ray and line
// casts find the nearest collider (ties go to the collider created first); trigger volumes
// are skipped unless a query asks for them. Without a running world every query finds
// nothing.
#pragma once

#include <limits>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    [[nodiscard]] static std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction,
                                                            float maxDistance = kInfinity,
                                                            uint32_t layerMask = kAllLayers,
                                                            QueryTriggers triggers = QueryTriggers::Ignore);
    // The first collider on the segment from `from` to `to`.
    static bool linecast(Vector3 from, Vector3 to, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    static bool linecast(Vector3 from, Vector3 to, uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching or inside the sphere, in creation order.
    [[nodiscard]] static std::vector<Collider*> overlapSphere(Vector3 center, float radius,
                                                              uint32_t layerMask = kAllLayers,
                                                              QueryTriggers triggers = QueryTriggers::Ignore);

    [[nodiscard]] static Vector3 gravity();
    static void setGravity(Vector3 g);
};

}  // namespace engine
