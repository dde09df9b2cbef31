/*
 * Keeps position, rotation and scale relative to the parent and works out world values by
 * recursing up the parent chain on each call. The world setters go the other way, converting into
 * the parent's space before they store and call touch(). Moves are recorded in one log shared by
 * all transforms, which logMove() keeps bounded. setParent() relinks the tree and can restore the
 * world pose with those same getters and setters.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// A log nobody reads stops growing here: the older half is dropped, and a reader whose
// cursor fell behind it is told to assume anything moved.
constexpr size_t kMoveLogCap = 8192;
}  // namespace

std::vector<ObjectHandle>& Transform::moveLog() {
    // Never destroyed, so a transform touched during static teardown still finds it.
    static auto* log = new std::vector<ObjectHandle>();
    return *log;
}

void Transform::logMove() {
    std::vector<ObjectHandle>& log = moveLog();
    if (log.size() >= kMoveLogCap) {
        size_t dropped = log.size() / 2;
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(dropped));
        // The base advances by the number of entries dropped, so numbering stays continuous: with
        // base 0 and 8192 entries, 4096 go and the first one left is number 4096.
        s_logBase += dropped;
    }
    log.push_back(handle());
    loggedAt_ = moveLogEnd();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
    touch();
}

// Multiplies scales axis by axis and ignores rotation, so it is exact only while the axes line up:
// (2,1,1) over (3,1,1) gives (6,1,1).
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (5,0,0), the point
    // (1,0,0) becomes (7,0,0). inverseTransformPoint() undoes these steps in reverse, (7 - 5) / 2
    // = 1.
    Vector3 p = localPosition_ + localRotation_ * Vector3::scale(localScale_, local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vector3 d = localRotation_.inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    // An axis scaled to 0 has no inverse; its coordinate becomes 0 instead of infinity or NaN.
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

void Transform::translate(Vector3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = Quaternion::euler(eulerDegrees);
    // The side of the product decides the axes: q on the left turns about world axes, q on the
    // right about the object's own.
    if (worldSpace) setRotation(q * rotation());
    else {
        localRotation_ = (localRotation_ * q).normalized();
        touch();
    }
}

void Transform::lookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::lookRotation(d, up));
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Only direct children are compared and the first match is final: if two children are
        // named A and only the second has a B, "A/B" returns null. An empty path returns this
        // transform.
        for (Transform* c : at->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    // The active state and world pose are read before relinking, because afterwards they would be
    // computed through the new parent.
    bool wasActive = go->activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    touch();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        // World scale 6 under a parent of scale 2 gives local scale 3; a parent axis of 0 gives 0.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    go->hierarchyActivationChanged(wasActive);
}

}  // namespace engine
