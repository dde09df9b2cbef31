/*
 * Holds the registered colliders and bodies, keeps a tree of collider bounds in step with their
 * transforms, answers queries and moves the bodies. Ray casts, overlap() and
 * collectStaticGeometry() call sync() first; sweep() and contacts() do not, so their caller must
 * have done it. physicsStep() syncs, moves bodies, syncs again, finds trigger pairs and lets
 * reporter_ deliver what was gathered. Results are put in creation order, or use it to break ties,
 * since slots are reused and tree order means nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
PhysicsWorld* g_world = nullptr;

// Gap kept between a moving body and what it rests on, and how close counts as touching.
constexpr float kBodySkin = 0.005f;
constexpr float kTouchMargin = 0.02f;

bool earlier(const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); }
}  // namespace

REGISTER_SYSTEM(PhysicsWorld);

// Worlds stack: the newest becomes current, and the destructor brings back the one it replaced.
PhysicsWorld::PhysicsWorld() : previous_(g_world) {
    g_world = this;
    Transform::skipMoves(moveCursor_);  // an empty world has nothing to catch up on
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : slots_)
        if (c) {
            c->world_ = nullptr;
            c->proxy_ = -1;
        }
    for (RigidBody* b : bodies_) b->world_ = nullptr;
    if (g_world == this) g_world = previous_;
}

PhysicsWorld* PhysicsWorld::current() noexcept { return g_world; }

void PhysicsWorld::add(Collider& c) {
    if (c.world_) return;
    uint32_t slot;
    // The tree stores slot numbers, so a slot never shifts; remove() leaves a hole that is filled
    // here first.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = &c;
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(&c);
    }
    c.world_ = this;
    c.slot_ = slot;
    c.syncedStamp_ = ~0ull;
    c.refresh();
    c.proxy_ = tree_.insert(c.bounds_, slot);
    ++count_;
    // bodyOf() accepts a CharacterMover as a body, so its coming or going makes the cached answers
    // stale.
    if (dynamic_cast<CharacterMover*>(&c)) Collider::markBodiesChanged();
}

void PhysicsWorld::remove(Collider& c, bool reportExits) {
    if (c.world_ != this) return;
    tree_.remove(c.proxy_);
    slots_[c.slot_] = nullptr;
    freeSlots_.push_back(c.slot_);
    c.world_ = nullptr;
    c.proxy_ = -1;
    --count_;
    if (dynamic_cast<CharacterMover*>(&c)) Collider::markBodiesChanged();

    // Comes last because exit hooks may run here, and by then the world no longer holds the
    // collider.
    reporter_.forget(c, reportExits);
}

void PhysicsWorld::add(RigidBody& b) {
    if (b.world_) return;
    b.world_ = this;
    // Kept sorted by order_, which fixes the order in which stepBodies() moves them.
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), &b,
                               [](const RigidBody* x, const RigidBody* y) { return x->order_ < y->order_; });
    bodies_.insert(at, &b);
    Collider::markBodiesChanged();
}

void PhysicsWorld::remove(RigidBody& b) {
    if (b.world_ != this) return;
    b.world_ = nullptr;
    std::erase(bodies_, &b);
    Collider::markBodiesChanged();
}

const Component* PhysicsWorld::bodyOf(const Collider& c) {
    GameObject* go = c.gameObject();
    if (!go) return nullptr;
    uint64_t stamp = go->transform()->lastChangeInChain();
    // The cached answer holds while no transform on the chain has changed and no body has joined
    // or left a world; a null body_ is a valid answer too, meaning the collider is static.
    if (c.bodyStamp_ == stamp && c.syncedBodyEpoch_ == Collider::s_bodyEpoch) return c.body_;
    const Component* found = nullptr;
    for (const Transform* t = go->transform(); t && !found; t = t->parent())
        for (const auto& comp : t->gameObject()->components()) {
            if (auto* rb = dynamic_cast<const RigidBody*>(comp.get()); rb && rb->inWorld()) found = rb;
            else if (auto* m = dynamic_cast<const CharacterMover*>(comp.get()); m && m->inWorld()) found = m;
            if (found) break;
        }
    c.body_ = found;
    c.bodyStamp_ = stamp;
    c.syncedBodyEpoch_ = Collider::s_bodyEpoch;
    return found;
}

void PhysicsWorld::syncOne(Collider& c) {
    c.refresh();
    tree_.update(c.proxy_, c.bounds_);
}

void PhysicsWorld::syncSubtree(Transform& root) {
    walk_.clear();
    walk_.push_back(&root);
    while (!walk_.empty()) {
        Transform* t = walk_.back();
        walk_.pop_back();
        if (GameObject* go = t->gameObject())
            for (const auto& comp : go->components())
                if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) syncOne(*c);
        walk_.insert(walk_.end(), t->children().begin(), t->children().end());
    }
}

// Replays logged moves when that is enough and refreshes every collider otherwise. The tree upkeep
// comes before the early return, so it is not tied to anything having moved since the last call.
// With 100 proxies, a churn of 83 brings a rebuild (100 / 2 + 32 = 82).
void PhysicsWorld::sync() {
    // Once half the tree has been inserted or moved since it was last built, build it again
    // top-down: cheap over time, and ray casts through settled worlds visit fewer branches.
    if (tree_.churn() > tree_.proxyCount() / 2 + 32) tree_.rebuild();
    if (isSynced()) return;
    bool shapesChanged = Collider::shapeEpoch() != syncedShapes_;
    // A collider's world pose changes only with a transform on its chain, and a re-parent
    // logs the moved transform itself, so the moved subtrees hold every collider to refresh.
    bool complete = !shapesChanged && Transform::takeMoves(moveCursor_, [this](Transform& t) { syncSubtree(t); });
    if (!complete) {
        // The pass below covers every slot, so whatever the log still holds is already accounted
        // for.
        Transform::skipMoves(moveCursor_);
        for (Collider* c : slots_)
            if (c) syncOne(*c);
    }
    syncedShapes_ = Collider::shapeEpoch();
}

void PhysicsWorld::noteMoved(Transform& root, bool wasSynced) {
    syncSubtree(root);
    // Skipping to the end of the log is right only if nothing else was pending before this move;
    // otherwise those older entries would be lost, so they are left for the next sync().
    if (wasSynced) Transform::skipMoves(moveCursor_);
}

bool PhysicsWorld::isSynced() const {
    return moveCursor_ == Transform::moveLogEnd() && Collider::shapeEpoch() == syncedShapes_;
}

bool PhysicsWorld::accepts(const Collider& c, uint32_t layerMask, QueryTriggers triggers) const {
    if (c.isTrigger && triggers == QueryTriggers::Ignore) return false;
    if (layerMask == kAllLayers) return true;
    int layer = c.gameObject()->layer;
    // Layers outside 0 to 31 have no bit and match only kAllLayers, handled above; mask 4 accepts
    // layer 2 alone.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           QueryTriggers triggers) {
    Vector3 dir = direction.normalized();
    // Written as a negated >= so that a NaN distance is refused too.
    if (dir == Vector3::zero() || !(maxDistance >= 0.0f)) return false;
    sync();
    Collider* best = nullptr;
    raytest::Hit bestHit;
    // The value returned to the tree is the new ray limit: a hit shortens it, so farther branches
    // and shapes drop out, while a rejected collider leaves it alone.
    tree_.raycast(origin, dir, maxDistance, [&](uint32_t slot, float maxT) {
        Collider* c = slots_[slot];
        if (!accepts(*c, layerMask, triggers)) return maxT;
        raytest::Hit h;
        if (!c->raycastShape(origin, dir, maxT, h)) return maxT;
        if (!best || h.distance < bestHit.distance || (h.distance == bestHit.distance && earlier(c, best))) {
            best = c;
            bestHit = h;
        }
        return bestHit.distance;
    });
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestHit.distance;
    hit.normal = bestHit.normal;
    hit.point = origin + dir * bestHit.distance;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance >= 0.0f)) return out;
    sync();
    tree_.raycast(origin, dir, maxDistance, [&](uint32_t slot, float maxT) {
        Collider* c = slots_[slot];
        raytest::Hit h;
        if (accepts(*c, layerMask, triggers) && c->raycastShape(origin, dir, maxT, h))
            out.push_back(RaycastHit{origin + dir * h.distance, h.normal, h.distance, c});
        return maxT;
    });
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : earlier(a.collider, b.collider);
    });
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap(const ConvexShape& shape, uint32_t layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    sync();
    tree_.query(shape.bounds(), [&](uint32_t slot) {
        Collider* c = slots_[slot];
        if (accepts(*c, layerMask, triggers) && c->overlapsShape(shape)) out.push_back(c);
    });
    std::sort(out.begin(), out.end(), earlier);
    return out;
}

bool PhysicsWorld::sweep(const ConvexShape& shape, Vector3 motion, const Component* body, SweepResult& out) {
    bool found = false;
    // Searches the whole volume the shape passes through. Triggers and the colliders of `body`
    // itself are no obstacles; a null body excludes nothing.
    tree_.query(shape.bounds().swept(motion), [&](uint32_t slot) {
        Collider* c = slots_[slot];
        if (c->isTrigger || (body && bodyOf(*c) == body)) return;
        narrowphase::SweepHit h;
        if (!c->sweepShape(shape, motion, h)) return;
        if (!found || h.fraction < out.fraction || (h.fraction == out.fraction && earlier(c, out.collider))) {
            found = true;
            out = SweepResult{h.fraction, h.normal, h.point, c, h.startedInside};
        }
    });
    return found;
}

void PhysicsWorld::contacts(const ConvexShape& shape, float margin, const Component* body,
                            std::vector<ContactResult>& out) {
    std::vector<std::pair<Collider*, narrowphase::Contact>> found;
    std::vector<narrowphase::Contact> tmp;
    tree_.query(shape.bounds().expanded(margin), [&](uint32_t slot) {
        Collider* c = slots_[slot];
        if (c->isTrigger || (body && bodyOf(*c) == body)) return;
        tmp.clear();
        c->contactsWith(shape, margin, tmp);
        for (const auto& k : tmp) found.emplace_back(c, k);
    });
    // One collider can give several contacts; the stable sort keeps them in the order it reported
    // them.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return earlier(a.first, b.first); });
    for (auto& [c, k] : found) out.push_back(ContactResult{k, c});
}

void PhysicsWorld::collectStaticGeometry(std::vector<Vector3>& vertices, std::vector<int>& triangles,
                                         uint32_t layerMask) {
    sync();
    std::vector<Collider*> statics;
    for (Collider* c : slots_)
        if (c && accepts(*c, layerMask, QueryTriggers::Ignore) && !bodyOf(*c)) statics.push_back(c);
    std::sort(statics.begin(), statics.end(), earlier);
    for (Collider* c : statics) c->appendTriangles(vertices, triangles);
}

// Moves the body until it is blocked, slides the rest along the surface, then pushes it out of
// remaining overlaps; returns the displacement really made, and takes the blocked part out of
// body.velocity.
Vector3 PhysicsWorld::moveBody(RigidBody& body, Vector3 motion) {
    Transform* tr = body.transform();
    if (!tr || body.world_ != this) return {};
    bool wasSynced = isSynced();
    sync();
    std::vector<Collider*> own;
    for (Collider* c : body.gameObject()->getComponentsInChildren<Collider>())
        if (c->inWorld() && !c->isTrigger && c->convex() && bodyOf(*c) == &body) own.push_back(c);
    if (own.empty()) {
        tr->setPosition(tr->position() + motion);
        noteMoved(*tr, wasSynced);
        return motion;
    }
    Vector3 moved;
    Vector3 remaining = motion;
    // A corner may need one slide per surface met; four rounds cap the work.
    for (int iter = 0; iter < 4 && remaining.sqrMagnitude() > 1e-14f; ++iter) {
        SweepResult best;
        Collider* mine = nullptr;
        for (Collider* c : own) {
            ConvexShape s = *c->convex();
            // The grown copy stops against the surface, which leaves the real shape about 0.005
            // short of it.
            s.radius += kBodySkin;
            SweepResult r;
            if (sweep(s, remaining, &body, r) && (!mine || r.fraction < best.fraction)) {
                best = r;
                mine = c;
            }
        }
        Vector3 step = mine ? remaining * best.fraction : remaining;
        if (step != Vector3::zero()) {
            tr->setPosition(tr->position() + step);
            moved += step;
            noteMoved(*tr, false);
        }
        if (!mine) break;
        RigidBody* otherBody = best.collider->attachedRigidBody();
        Vector3 otherVelocity = otherBody ? otherBody->velocity : Vector3::zero();
        // Reported before the velocity is corrected below, so the relative velocity is that of the
        // impact.
        reporter_.touched(*mine, *best.collider, best.point, best.normal, body.velocity - otherVelocity);
        Vector3 n = best.normal;
        float vn = Vector3::dot(body.velocity, n);
        // Only the part heading into the surface goes: velocity (3, -4, 0) on a floor with normal
        // (0, 1, 0) becomes (3, 0, 0).
        if (vn < 0) body.velocity -= n * vn;
        Vector3 rest = remaining * (1.0f - best.fraction);
        float rn = Vector3::dot(rest, n);
        if (rn < 0) rest -= n * rn;
        remaining = rest;
    }
    // Push out of anything the body still overlaps (it was placed inside, or something moved
    // into it).
    std::vector<ContactResult> found;
    // Each pass resolves only the deepest overlap and then measures again, since one push can free
    // or worsen others. Overlaps under 0.0001 are left alone.
    for (int iter = 0; iter < 3; ++iter) {
        Vector3 push;
        float deepest = -1e-4f;
        for (Collider* c : own) {
            found.clear();
            contacts(*c->convex(), 0.0f, &body, found);
            for (const auto& k : found) {
                if (k.contact.separation < deepest) {
                    deepest = k.contact.separation;
                    push = k.contact.normal * -k.contact.separation;
                }
                reporter_.touched(*c, *k.collider, k.contact.point, k.contact.normal, body.velocity);
            }
        }
        if (push == Vector3::zero()) break;
        tr->setPosition(tr->position() + push);
        moved += push;
        noteMoved(*tr, false);
        float vn = Vector3::dot(body.velocity, push.normalized());
        if (vn < 0) body.velocity -= push.normalized() * vn;
    }
    if (wasSynced) Transform::skipMoves(moveCursor_);
    return moved;
}

void PhysicsWorld::stepBodies(float dt) {
    // A copy is walked, so bodies_ may change meanwhile; a body that has left the world is passed
    // over.
    std::vector<RigidBody*> bodies = bodies_;
    for (RigidBody* b : bodies) {
        if (b->world_ != this) continue;
        if (b->isKinematic) {
            // Forces last one step; clearing them here keeps them from piling up until the body
            // stops being kinematic.
            b->force_ = {};
            continue;
        }
        Vector3 accel = b->useGravity ? gravity : Vector3::zero();
        if (b->mass > 0) accel += b->force_ / b->mass;
        b->force_ = {};
        // Velocity first, then position with the new velocity: from rest under -9.81 with dt 0.02,
        // it becomes -0.1962 and the body falls 0.003924.
        b->velocity += accel * dt;
        moveBody(*b, b->velocity * dt);
        // Resting contacts count as touching, so a body lying on the ground reports one enter.
        std::vector<ContactResult> near;
        for (Collider* c : b->gameObject()->getComponentsInChildren<Collider>()) {
            if (!c->inWorld() || c->isTrigger || !c->convex() || bodyOf(*c) != b) continue;
            near.clear();
            // The margin (0.02) is wider than the skin (0.005), so a body held off the ground by
            // its skin is still found.
            contacts(*c->convex(), kTouchMargin, b, near);
            for (const auto& k : near) {
                RigidBody* ob = k.collider->attachedRigidBody();
                reporter_.touched(*c, *k.collider, k.contact.point, k.contact.normal,
                            b->velocity - (ob ? ob->velocity : Vector3::zero()));
            }
        }
    }
}

void PhysicsWorld::findTriggerPairs() {
    // Colliders whose objects are being destroyed take no part: the pair ends now, and the
    // side still active hears the exit.
    std::vector<Collider*> triggers;
    for (Collider* c : slots_)
        if (c && c->isTrigger && c->convex() && c->isActiveAndEnabled()) triggers.push_back(c);
    std::sort(triggers.begin(), triggers.end(), earlier);
    std::vector<Collider*> candidates;
    for (Collider* t : triggers) {
        candidates.clear();
        tree_.query(t->bounds_, [&](uint32_t slot) {
            Collider* c = slots_[slot];
            if (c == t || !c->isActiveAndEnabled()) return;
            // Two convex triggers can find each other from both sides; the earlier one keeps the
            // pair. A trigger without a convex shape does no search of its own, so it is kept as a
            // candidate.
            if (c->isTrigger && c->convex() && earlier(c, t)) return;  // trigger pairs once
            candidates.push_back(c);
        });
        std::sort(candidates.begin(), candidates.end(), earlier);
        const Component* tb = bodyOf(*t);
        // The last step's answer holds for a pair while neither pose nor shape changed: the
        // world is in sync here, so every collider's stamps are its current ones.
        const bool triggerStill = t->memoStamp_ == t->syncedStamp_ && t->memoRevision_ == t->syncedRevision_;
        const std::vector<Collider::PairMemo>& last = t->pairMemo_;
        // For a still trigger, k only moves forward through last step's records, as both lists
        // ascend by creation order: with records 3, 7 and 9 and candidate 7, it passes 3 and reads
        // 7.
        size_t k = 0;
        memo_.clear();
        for (Collider* c : candidates) {
            // Parts of one object or of one body do not trigger each other.
            if (c->gameObject() == t->gameObject() || (tb && bodyOf(*c) == tb)) continue;
            while (triggerStill && k < last.size() && last[k].order < c->order_) ++k;
            bool overlaps;
            if (triggerStill && k < last.size() && last[k].order == c->order_ && last[k].stamp == c->syncedStamp_ &&
                last[k].revision == c->syncedRevision_)
                overlaps = last[k].overlaps;
            else
                overlaps = c->overlapsShape(*t->convex());
            // Misses are remembered as well, so a still pair that does not overlap costs no shape
            // test either.
            memo_.push_back({c->order_, c->syncedStamp_, c->syncedRevision_, overlaps});
            if (overlaps) reporter_.overlapping(*t, *c);
        }
        t->pairMemo_.swap(memo_);
        // These mark the trigger state the memo was made with; triggerStill compares against them
        // next step.
        t->memoStamp_ = t->syncedStamp_;
        t->memoRevision_ = t->syncedRevision_;
    }
}

void PhysicsWorld::physicsStep(float dt) {
    sync();
    stepBodies(dt);
    // Bodies may have moved: the tree and the stamps must be current before trigger pairs are
    // looked up.
    sync();
    findTriggerPairs();
    reporter_.finishStep();
}

}  // namespace engine
