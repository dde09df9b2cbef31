/*
 * Turns the touches and trigger overlaps of a physics step into enter, stay and exit hook calls.
 * touched() and overlapping() only record; finishStep() compares the records with the pairs kept
 * from the step before, queues the events in a fixed order and then runs the hooks through
 * deliver(). Hooks may destroy or disable colliders, so events hold Refs that are looked up again
 * before use, and forget() takes a leaving collider out of the records.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The lower creation order goes first, so colliders 7 and 3 give {3, 7} whichever is passed first.
ContactReporter::PairKey ContactReporter::keyOf(const Collider& a, const Collider& b) {
    uint64_t x = a.creationOrder(), y = b.creationOrder();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

void ContactReporter::touched(Collider& self, Collider& other, Vector3 point, Vector3 normal,
                              Vector3 relativeVelocity) {
    touches_.push_back(Touch{&self, &other, point, normal, relativeVelocity});
}

void ContactReporter::overlapping(Collider& t, Collider& c) {
    PairKey key = keyOf(t, c);
    Collider* a = t.creationOrder() < c.creationOrder() ? &t : &c;
    Collider* b = a == &t ? &c : &t;
    // try_emplace leaves a known pair untouched, so `inserted` means enter and a pair kept from an
    // earlier step means stay. The `seen` mark drops a repeated report within the step and spares
    // the pair from the exit pass in finishStep().
    auto [it, inserted] = triggerPairs_.try_emplace(key, Pair{a, b, false});
    if (it->second.seen) return;
    it->second.seen = true;
    auto& list = inserted ? enters_ : stays_;
    Kind kind = inserted ? Kind::TriggerEnter : Kind::TriggerStay;
    list.push_back(Event{kind, Ref<Collider>(a), Ref<Collider>(b), key, {}, {}, {}});
    list.push_back(Event{kind, Ref<Collider>(b), Ref<Collider>(a), key, {}, {}, {}});
}

void ContactReporter::finishStep() {
    std::vector<Event> events;
    std::map<PairKey, bool> now;
    for (const Touch& t : touches_) {
        PairKey key = keyOf(*t.self, *t.other);
        // Only a pair's first touch in a step counts, and only if the pair was not touching in the
        // step before. The emplace has to run first, so that a continuing contact is still carried
        // over into touching_.
        if (!now.emplace(key, true).second || touching_.count(key)) continue;
        events.push_back(Event{Kind::CollisionEnter, Ref<Collider>(t.self), Ref<Collider>(t.other), key, t.point,
                               t.normal, t.relativeVelocity});
        events.push_back(Event{Kind::CollisionEnter, Ref<Collider>(t.other), Ref<Collider>(t.self), key, t.point,
                               -t.normal, -t.relativeVelocity});
    }
    touching_ = std::move(now);
    touches_.clear();

    std::vector<Event> exits;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        Pair& p = it->second;
        // A pair not marked since the last step has ended; a marked one is reset for the next
        // step.
        if (p.seen) {
            p.seen = false;
            ++it;
            continue;
        }
        exits.push_back(Event{Kind::TriggerExit, Ref<Collider>(p.a), Ref<Collider>(p.b), it->first, {}, {}, {}});
        exits.push_back(Event{Kind::TriggerExit, Ref<Collider>(p.b), Ref<Collider>(p.a), it->first, {}, {}, {}});
        it = triggerPairs_.erase(it);
    }
    auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
    // Collision enters are already in `events`, in touch order; trigger enters, stays and exits
    // follow. The stable sort puts pairs in creation order and keeps the older collider's event
    // ahead of its partner's.
    for (auto* group : {&enters_, &stays_, &exits}) {
        std::stable_sort(group->begin(), group->end(), byKey);
        events.insert(events.end(), group->begin(), group->end());
    }
    // Emptied before any hook runs, so the loop below walks only a local copy that changes to
    // these lists cannot disturb.
    enters_.clear();
    stays_.clear();

    for (const Event& e : events) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other || !self->inWorld()) continue;  // the receiving side left meanwhile
        bool ongoing = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay;
        // Exit events are not held to this, because their pairs were erased above.
        if (ongoing && (!other->inWorld() || !triggerPairs_.count(e.key))) continue;  // ended by a hook
        deliver(e);
    }
}

// Only the other side of a pair can hear an exit from here, and only if it is a trigger still in
// the world; `c` itself is told nothing.
void ContactReporter::forget(Collider& c, bool reportExits) {
    std::vector<Event> exits;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        Pair& p = it->second;
        if (p.a != &c && p.b != &c) {
            ++it;
            continue;
        }
        Collider* other = p.a == &c ? p.b : p.a;
        if (reportExits && other->isTrigger && other->inWorld())
            exits.push_back(Event{Kind::TriggerExit, Ref<Collider>(other), Ref<Collider>(&c), it->first, {}, {}, {}});
        it = triggerPairs_.erase(it);
    }
    // touching_ keeps creation orders rather than pointers, so the collider is matched against
    // either half of the key.
    const uint64_t order = c.creationOrder();
    for (auto it = touching_.begin(); it != touching_.end();)
        it = (it->first.first == order || it->first.second == order) ? touching_.erase(it) : std::next(it);
    std::erase_if(touches_, [&](const Touch& t) { return t.self == &c || t.other == &c; });
    auto mentions = [&](const Event& e) { return e.self.get() == &c || e.other.get() == &c; };
    std::erase_if(enters_, mentions);
    std::erase_if(stays_, mentions);
    // Hooks run last, when the maps are no longer being iterated and the records no longer mention
    // `c`.
    for (const Event& e : exits) deliver(e);
}

void ContactReporter::deliver(const Event& e) {
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    if (!self || !other) return;
    GameObject* receivers[2] = {self->gameObject(), nullptr};
    // A collider on a child of its body's object reports to both objects. When they are the same
    // object the second slot stays null, so the hooks do not run twice.
    if (RigidBody* rb = self->attachedRigidBody(); rb && rb->gameObject() != receivers[0]) receivers[1] = rb->gameObject();
    Collision collision;
    if (e.kind == Kind::CollisionEnter) {
        collision.collider = other;
        collision.gameObject = other->gameObject();
        collision.rigidBody = other->attachedRigidBody();
        collision.thisCollider = self;
        collision.point = e.point;
        collision.normal = e.normal;
        collision.relativeVelocity = e.relativeVelocity;
    }
    // Indexed by the numeric value of Kind, so the names must keep the enum's order.
    static const char* const kHookNames[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit", "onCollisionEnter"};
    for (GameObject* go : receivers) {
        if (!go) continue;
        // Handles are copied first because a hook may add or remove components during the walk.
        // Each is looked up again just before its call, and one that is gone or inactive is
        // skipped.
        std::vector<ObjectHandle> handles;
        for (const auto& c : go->components()) handles.push_back(c->handle());
        for (ObjectHandle h : handles) {
            auto* c = static_cast<Component*>(ObjectTable::get(h));
            if (!c || !c->isActiveAndEnabled() || !e.other.get()) continue;
            // Catching per component lets the remaining ones still get their hook after one
            // throws.
            try {
                switch (e.kind) {
                    case Kind::TriggerEnter: c->onTriggerEnter(*other); break;
                    case Kind::TriggerStay: c->onTriggerStay(*other); break;
                    case Kind::TriggerExit: c->onTriggerExit(*other); break;
                    case Kind::CollisionEnter: c->onCollisionEnter(collision); break;
                }
            } catch (const std::exception& ex) {
                Log::exception(ex.what(), "at " + c->displayName() + "." + kHookNames[static_cast<int>(e.kind)]);
            } catch (...) {
                Log::exception("unknown exception", "at " + c->displayName() + "." + kHookNames[static_cast<int>(e.kind)]);
            }
        }
    }
}

}  // namespace engine
