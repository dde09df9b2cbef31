// The broad phase: a dynamic bounding-volume tree over slightly enlarged ("fat") boxes, so
// small moves need no update. Box queries and ray casts visit only the branches they touch.
// The tree's shape follows the order of operations, which is deterministic; callers that
// need a stable answer order results themselves (the world breaks ties by creation order).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class AabbTree {
public:
    static constexpr float kMargin = 0.1f;

    // Adds a box carrying `user`; returns the proxy id.
    int insert(const Aabb& box, uint32_t user);
    void remove(int proxy);
    // Updates a proxy's box; re-inserts it only when the box left its fat box. True if moved.
    bool update(int proxy, const Aabb& box);

    [[nodiscard]] uint32_t user(int proxy) const { return nodes_[static_cast<size_t>(proxy)].user; }
    [[nodiscard]] const Aabb& fatBox(int proxy) const { return nodes_[static_cast<size_t>(proxy)].box; }
    [[nodiscard]] int height() const { return root_ < 0 ? 0 : nodes_[static_cast<size_t>(root_)].height; }
    [[nodiscard]] int proxyCount() const { return proxyCount_; }

    // Calls fn(user) for every proxy whose fat box overlaps `box`.
    template <class F>
    void query(const Aabb& box, F&& fn) const {
        Stack stack;
        stack.push(root_);
        while (!stack.empty()) {
            int id = stack.pop();
            if (id < 0) continue;
            const Node& n = nodes_[static_cast<size_t>(id)];
            if (!n.box.overlaps(box)) continue;
            if (n.isLeaf()) {
                fn(n.user);
            } else {
                stack.push(n.child2);
                stack.push(n.child1);
            }
        }
    }

    // Visits the proxies whose fat boxes the ray origin + t * dir (t in [0, maxT]) enters,
    // nearer branches first. fn(user, maxT) returns the new maxT (lower it on a hit to prune
    // farther branches).
    template <class F>
    void raycast(Vector3 origin, Vector3 dir, float maxT, F&& fn) const {
        if (root_ < 0) return;
        Vector3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
        float t;
        if (!nodes_[static_cast<size_t>(root_)].box.intersectsRay(origin, inv, maxT, t)) return;
        Stack stack;
        stack.push(root_, t);
        while (!stack.empty()) {
            float enter = stack.topT();
            int id = stack.pop();
            if (enter > maxT) continue;
            const Node& n = nodes_[static_cast<size_t>(id)];
            if (n.isLeaf()) {
                maxT = fn(n.user, maxT);
                continue;
            }
            float t1 = 0, t2 = 0;
            bool h1 = nodes_[static_cast<size_t>(n.child1)].box.intersectsRay(origin, inv, maxT, t1);
            bool h2 = nodes_[static_cast<size_t>(n.child2)].box.intersectsRay(origin, inv, maxT, t2);
            // Push the farther first so the nearer is visited first.
            if (h1 && h2) {
                if (t1 <= t2) {
                    stack.push(n.child2, t2);
                    stack.push(n.child1, t1);
                } else {
                    stack.push(n.child1, t1);
                    stack.push(n.child2, t2);
                }
            } else if (h1) {
                stack.push(n.child1, t1);
            } else if (h2) {
                stack.push(n.child2, t2);
            }
        }
    }

private:
    struct Node {
        Aabb box;
        int parent = -1;  // the next free node while on the free list
        int child1 = -1;
        int child2 = -1;
        int height = 0;  // -1 when free
        uint32_t user = 0;
        [[nodiscard]] bool isLeaf() const { return child1 < 0; }
    };

    // A traversal stack that stays on the machine stack for any tree of sane height.
    class Stack {
    public:
        void push(int id, float t = 0.0f) {
            if (size_ < fixed_.size()) fixed_[size_] = {id, t};
            else overflow_.push_back({id, t});
            ++size_;
        }
        int pop() {
            --size_;
            if (size_ < fixed_.size()) return fixed_[size_].id;
            int id = overflow_.back().id;
            overflow_.pop_back();
            return id;
        }
        [[nodiscard]] float topT() const { return size_ <= fixed_.size() ? fixed_[size_ - 1].t : overflow_.back().t; }
        [[nodiscard]] bool empty() const { return size_ == 0; }

    private:
        struct Entry {
            int id;
            float t;
        };
        std::array<Entry, 96> fixed_{};
        std::vector<Entry> overflow_;
        size_t size_ = 0;
    };

    int allocate();
    void release(int id);
    void insertLeaf(int leaf);
    void removeLeaf(int leaf);
    int balance(int a);
    void refit(int from);

    std::vector<Node> nodes_;
    int root_ = -1;
    int free_ = -1;
    int proxyCount_ = 0;
};

}  // namespace engine
