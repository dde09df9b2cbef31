// Transform: position, rotation and scale relative to a parent, and the object hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
public:
    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; touch(); }
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) { localRotation_ = q.normalized(); touch(); }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; touch(); }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::euler(e); touch(); }

    [[nodiscard]] Vector3 position() const;
    void setPosition(Vector3 p);
    [[nodiscard]] Quaternion rotation() const;
    void setRotation(Quaternion q);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    [[nodiscard]] Vector3 transformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 inverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    [[nodiscard]] Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
    void translate(Vector3 delta, bool worldSpace = false);
    void rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void lookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

    [[nodiscard]] Transform* parent() const { return parent_; }
    // Re-parents; keeps the world pose when worldPositionStays. Runs enable/disable hooks
    // when the move changes whether the object is active in the hierarchy.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* child(int i) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names ("a/b/c").
    [[nodiscard]] Transform* find(std::string_view path) const;
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] bool isChildOf(const Transform* other) const;
    [[nodiscard]] int siblingIndex() const;

    // Change stamps, so systems that cache world poses (physics) can tell cheaply whether
    // anything moved: every change of a local pose or a parent takes the next value of one
    // process-wide counter. A world pose is unchanged while no stamp up the chain is newer.
    [[nodiscard]] static uint64_t changeCount() noexcept { return s_changeCount; }
    [[nodiscard]] uint64_t lastChange() const noexcept { return lastChange_; }
    // The newest stamp of this transform and its parents.
    [[nodiscard]] uint64_t lastChangeInChain() const noexcept {
        uint64_t newest = 0;
        for (const Transform* t = this; t; t = t->parent_) newest = t->lastChange_ > newest ? t->lastChange_ : newest;
        return newest;
    }

    // The move log tells a cache which world poses can have changed without looking at all
    // of them: every transform whose local pose or parent changed is logged, and a changed
    // transform stands for its whole subtree. Each reader keeps its own cursor, started with
    // skipMoves() (or at 0). A transform is logged once however often it moves until some
    // reader takes the log past it, so busy movers cost one entry per sync.
    // Entries are handles: a transform destroyed since its move is simply skipped.
    [[nodiscard]] static uint64_t moveLogEnd() noexcept { return s_logBase + moveLog().size(); }
    // Visits each still-existing transform logged from `cursor` on (possibly more than once)
    // and moves the cursor to the end. Returns false, visiting nothing, when the log no
    // longer reaches back to `cursor`: the reader must then assume anything moved.
    template <class Visit>
    static bool takeMoves(uint64_t& cursor, Visit&& visit) {
        const std::vector<ObjectHandle>& log = moveLog();
        bool complete = cursor >= s_logBase;
        if (complete)
            for (size_t i = static_cast<size_t>(cursor - s_logBase); i < log.size(); ++i)
                if (Transform* t = static_cast<Transform*>(ObjectTable::get(log[i]))) visit(*t);
        skipMoves(cursor);
        return complete;
    }
    // Moves the cursor to the end without visiting, for a reader that refreshed what moved.
    static void skipMoves(uint64_t& cursor) noexcept { cursor = s_readUpTo = moveLogEnd(); }

private:
    friend class GameObject;
    friend class Scene;
    void touch() {
        lastChange_ = ++s_changeCount;
        if (loggedAt_ <= s_readUpTo) logMove();
    }
    void logMove();
    static std::vector<ObjectHandle>& moveLog();
    static inline uint64_t s_changeCount = 0;
    // Absolute position of the first entry still held, and the log's end when a reader last
    // took it: an entry at or past that point is still ahead of every reader's cursor.
    static inline uint64_t s_logBase = 0;
    static inline uint64_t s_readUpTo = 0;
    uint64_t lastChange_ = 0;
    uint64_t loggedAt_ = 0;  // one past the absolute position of this transform's newest entry
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
