/*
 * Forwards static queries to the current PhysicsWorld, looked up at the time of the call, and
 * gives a miss, an empty list or a default when there is none. The overloads without a RaycastHit
 * run the full query and drop the details.
 */
#include "engine/physics/Physics.h"

namespace engine {

bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                      QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w && w->raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    RaycastHit ignored;
    return raycast(origin, direction, maxDistance, ignored, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->raycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::linecast(Vector3 from, Vector3 to, RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
    Vector3 d = to - from;
    float length = d.magnitude();
    if (length <= 0.0f) return false;
    // The world normalises d, so it can go in at full length: from (0, 0, 0) to (3, 0, 4) the ray
    // is limited to 5.
    return raycast(from, d, length, hit, layerMask, triggers);
}

bool Physics::linecast(Vector3 from, Vector3 to, uint32_t layerMask, QueryTriggers triggers) {
    RaycastHit ignored;
    return linecast(from, to, ignored, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    // A negative radius is taken by its size.
    return w ? w->overlap(ConvexShape::sphere(center, std::fabs(radius)), layerMask, triggers) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::current();
    // Readers get this default while no world exists; setGravity() has nothing to store in then,
    // and the value is dropped.
    return w ? w->gravity : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::setGravity(Vector3 g) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->gravity = g;
}

}  // namespace engine
