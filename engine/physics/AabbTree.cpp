#include "engine/physics/AabbTree.h"

#include <cassert>
#include <cstdlib>

namespace engine {

int AabbTree::allocate() {
    if (free_ < 0) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size() - 1);
    }
    int id = free_;
    free_ = nodes_[static_cast<size_t>(id)].parent;
    nodes_[static_cast<size_t>(id)] = Node{};
    return id;
}

void AabbTree::release(int id) {
    Node& n = nodes_[static_cast<size_t>(id)];
    n.parent = free_;
    n.height = -1;
    free_ = id;
}

int AabbTree::insert(const Aabb& box, uint32_t user) {
    int id = allocate();
    Node& n = nodes_[static_cast<size_t>(id)];
    n.box = box.expanded(kMargin);
    n.user = user;
    n.height = 0;
    insertLeaf(id);
    ++proxyCount_;
    return id;
}

void AabbTree::remove(int proxy) {
    assert(proxy >= 0 && static_cast<size_t>(proxy) < nodes_.size() && nodes_[static_cast<size_t>(proxy)].isLeaf() &&
           "removing a proxy the tree does not hold");
    removeLeaf(proxy);
    release(proxy);
    --proxyCount_;
}

bool AabbTree::update(int proxy, const Aabb& box) {
    Node& n = nodes_[static_cast<size_t>(proxy)];
    if (n.box.contains(box)) {
        // Shrink boxes that became far too big (a collider made smaller), else keep them.
        Aabb fat = box.expanded(kMargin * 4.0f);
        if (fat.contains(n.box)) return false;
    }
    removeLeaf(proxy);
    nodes_[static_cast<size_t>(proxy)].box = box.expanded(kMargin);
    insertLeaf(proxy);
    return true;
}

void AabbTree::insertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[static_cast<size_t>(leaf)].parent = -1;
        return;
    }
    const Aabb leafBox = nodes_[static_cast<size_t>(leaf)].box;
    // Descend by the surface-area cost of placing the leaf beside each candidate.
    int index = root_;
    while (!nodes_[static_cast<size_t>(index)].isLeaf()) {
        const Node& n = nodes_[static_cast<size_t>(index)];
        float area = n.box.surfaceArea();
        float combined = n.box.merged(leafBox).surfaceArea();
        float cost = 2.0f * combined;
        float inherited = 2.0f * (combined - area);
        auto childCost = [&](int c) {
            const Node& cn = nodes_[static_cast<size_t>(c)];
            float merged = cn.box.merged(leafBox).surfaceArea();
            return cn.isLeaf() ? merged + inherited : (merged - cn.box.surfaceArea()) + inherited;
        };
        float cost1 = childCost(n.child1);
        float cost2 = childCost(n.child2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 <= cost2 ? n.child1 : n.child2;
    }
    int sibling = index;
    int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
    int newParent = allocate();
    Node& np = nodes_[static_cast<size_t>(newParent)];
    np.parent = oldParent;
    np.box = leafBox.merged(nodes_[static_cast<size_t>(sibling)].box);
    np.height = nodes_[static_cast<size_t>(sibling)].height + 1;
    np.child1 = sibling;
    np.child2 = leaf;
    if (oldParent >= 0) {
        Node& op = nodes_[static_cast<size_t>(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = newParent;
    } else {
        root_ = newParent;
    }
    nodes_[static_cast<size_t>(sibling)].parent = newParent;
    nodes_[static_cast<size_t>(leaf)].parent = newParent;
    refit(newParent);
}

void AabbTree::removeLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    int parent = nodes_[static_cast<size_t>(leaf)].parent;
    int grand = nodes_[static_cast<size_t>(parent)].parent;
    const Node& p = nodes_[static_cast<size_t>(parent)];
    int sibling = p.child1 == leaf ? p.child2 : p.child1;
    if (grand >= 0) {
        Node& g = nodes_[static_cast<size_t>(grand)];
        (g.child1 == parent ? g.child1 : g.child2) = sibling;
        nodes_[static_cast<size_t>(sibling)].parent = grand;
        release(parent);
        refit(grand);
    } else {
        root_ = sibling;
        nodes_[static_cast<size_t>(sibling)].parent = -1;
        release(parent);
    }
}

void AabbTree::refit(int from) {
    for (int index = from; index >= 0;) {
        index = balance(index);
        Node& n = nodes_[static_cast<size_t>(index)];
        const Node& c1 = nodes_[static_cast<size_t>(n.child1)];
        const Node& c2 = nodes_[static_cast<size_t>(n.child2)];
        n.height = 1 + (c1.height > c2.height ? c1.height : c2.height);
        n.box = c1.box.merged(c2.box);
        index = n.parent;
    }
}

// One tree rotation when the children's heights differ by more than one; returns the node
// now standing where `a` stood.
int AabbTree::balance(int a) {
    Node& A = nodes_[static_cast<size_t>(a)];
    if (A.isLeaf() || A.height < 2) return a;
    int b = A.child1, c = A.child2;
    int diff = nodes_[static_cast<size_t>(c)].height - nodes_[static_cast<size_t>(b)].height;
    if (std::abs(diff) <= 1) return a;
    // Rotate the taller child up.
    int up = diff > 0 ? c : b;
    int other = diff > 0 ? b : c;
    Node& U = nodes_[static_cast<size_t>(up)];
    int f = U.child1, g = U.child2;
    U.child1 = a;
    U.parent = A.parent;
    A.parent = up;
    if (U.parent >= 0) {
        Node& P = nodes_[static_cast<size_t>(U.parent)];
        (P.child1 == a ? P.child1 : P.child2) = up;
    } else {
        root_ = up;
    }
    Node& F = nodes_[static_cast<size_t>(f)];
    Node& G = nodes_[static_cast<size_t>(g)];
    // The taller grandchild stays under `up`; the shorter moves under `a`.
    int keep = F.height > G.height ? f : g;
    int move = keep == f ? g : f;
    U.child2 = keep;
    if (diff > 0) A.child2 = move;
    else A.child1 = move;
    nodes_[static_cast<size_t>(move)].parent = a;
    const Node& o = nodes_[static_cast<size_t>(other)];
    const Node& m = nodes_[static_cast<size_t>(move)];
    A.box = o.box.merged(m.box);
    A.height = 1 + (o.height > m.height ? o.height : m.height);
    const Node& k = nodes_[static_cast<size_t>(keep)];
    U.box = A.box.merged(k.box);
    U.height = 1 + (A.height > k.height ? A.height : k.height);
    return up;
}

}  // namespace engine
