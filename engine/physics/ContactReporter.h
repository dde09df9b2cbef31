// ContactReporter: the physics world's memory of which pairs touch, and the delivery of the
// contact hooks. During a step the world tells it what touched and overlapped; at the end
// of the step it works out what began, went on and ended, and runs the hooks - after the
// pass, so hooks may change anything. See PhysicsWorld for the order and the rules.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

class ContactReporter {
public:
    // A solid pair touched during the step (or since the last one: a mover pushing a body).
    void touched(Collider& self, Collider& other, Vector3 point, Vector3 normal, Vector3 relativeVelocity);
    // A trigger pair overlaps in this step's pass.
    void overlapping(Collider& a, Collider& b);
    // Ends a step: reports collision enters, trigger enters, stays and exits, in that order.
    void finishStep();
    // A collider leaves the world. Its pairs end; a trigger still in the world that it was
    // inside hears the exit at once (when `reportExits`).
    void forget(Collider& c, bool reportExits);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Pair {
        Collider* a = nullptr;  // the earlier-created of the two
        Collider* b = nullptr;
        bool seen = false;
    };
    struct Touch {
        Collider* self = nullptr;
        Collider* other = nullptr;
        Vector3 point, normal, relativeVelocity;
    };
    struct Event {
        Kind kind;
        Ref<Collider> self;
        Ref<Collider> other;
        PairKey key;
        Vector3 point, normal, relativeVelocity;
    };

    static PairKey keyOf(const Collider& a, const Collider& b);
    void deliver(const Event& e);

    std::map<PairKey, Pair> triggerPairs_;
    std::map<PairKey, bool> touching_;  // solid pairs in contact at the last step
    std::vector<Touch> touches_;         // contacts made since the last step
    std::vector<Event> enters_, stays_;  // this step's, in the order found
};

}  // namespace engine
