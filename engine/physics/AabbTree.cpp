/*
 * Maintains a binary tree of boxes in which leaves are proxies and each internal node has two
 * children and a box covering both. Inserting picks a cheap sibling, puts a new parent above the
 * pair and refits towards the root, rotating where one side grows too tall; removing lets the
 * sibling take the parent's place. A rebuild keeps the leaves and replaces all internal nodes.
 * Nodes live in one vector and link by index, so ids survive its growth, while references into it
 * do not survive allocate().
 */
#include "engine/physics/AabbTree.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>

namespace engine {

// Reuses the head of the free list, which is chained through `parent`, before growing the vector.
// Resetting the node clears the links and height left from its last use.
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
    // rebuild() tells free slots from live nodes by this height.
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
    ++churn_;
    return id;
}

void AabbTree::remove(int proxy) {
    assert(proxy >= 0 && static_cast<size_t>(proxy) < nodes_.size() && nodes_[static_cast<size_t>(proxy)].isLeaf() &&
           "removing a proxy the tree does not hold");
    // Unlinking must come first: it reads the leaf's parent, which release overwrites with the
    // free-list link.
    removeLeaf(proxy);
    release(proxy);
    --proxyCount_;
}

bool AabbTree::update(int proxy, const Aabb& box) {
    Node& n = nodes_[static_cast<size_t>(proxy)];
    // The stored box is kept while it contains the new one and is not too loose around it. A
    // stored span of -0.1..1.1 for a box that shrank to 0.4..0.6 exceeds the allowed 0..1, so the
    // leaf is inserted again with a tight margin. The proxy id stays the same either way.
    if (n.box.contains(box)) {
        // Shrink boxes that became far too big (a collider made smaller), else keep them.
        Aabb fat = box.expanded(kMargin * 4.0f);
        if (fat.contains(n.box)) return false;
    }
    removeLeaf(proxy);
    nodes_[static_cast<size_t>(proxy)].box = box.expanded(kMargin);
    insertLeaf(proxy);
    ++churn_;
    return true;
}

void AabbTree::insertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[static_cast<size_t>(leaf)].parent = -1;
        return;
    }
    // Copied rather than referenced, because the allocate() below may move the nodes.
    const Aabb leafBox = nodes_[static_cast<size_t>(leaf)].box;
    // Descend by the surface-area cost of placing the leaf beside each candidate.
    int index = root_;
    while (!nodes_[static_cast<size_t>(index)].isLeaf()) {
        const Node& n = nodes_[static_cast<size_t>(index)];
        float area = n.box.surfaceArea();
        float combined = n.box.merged(leafBox).surfaceArea();
        // Stopping here costs a new parent around this node and the leaf; going down costs the
        // growth of this node, passed on to either child. If the area grows from 10 to 12,
        // stopping costs 24 and the inherited part is 4, so a leaf child that merges to area 6
        // costs 10 and the descent goes on.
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
    // The new parent takes the sibling's place, and sibling and leaf become its children. When the
    // sibling was the root, the new parent becomes the root.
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
    // A leaf is the root when it is the only one, so the tree becomes empty.
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    int parent = nodes_[static_cast<size_t>(leaf)].parent;
    int grand = nodes_[static_cast<size_t>(parent)].parent;
    const Node& p = nodes_[static_cast<size_t>(parent)];
    // An internal node with one child is not allowed, so the parent goes away with the leaf and
    // the sibling moves up. Its links are read before the slot is released.
    int sibling = p.child1 == leaf ? p.child2 : p.child1;
    if (grand >= 0) {
        Node& g = nodes_[static_cast<size_t>(grand)];
        (g.child1 == parent ? g.child1 : g.child2) = sibling;
        nodes_[static_cast<size_t>(sibling)].parent = grand;
        release(parent);
        // Boxes and heights above the gap may shrink, so they are recomputed up to the root.
        refit(grand);
    } else {
        root_ = sibling;
        nodes_[static_cast<size_t>(sibling)].parent = -1;
        release(parent);
    }
}

void AabbTree::refit(int from) {
    for (int index = from; index >= 0;) {
        // Rotation may put another node in this place, so the walk continues from the returned
        // index. Children are already up to date, since the walk goes from the bottom up.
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
    // `a` is now below `up`, so its box and height must be computed first.
    A.box = o.box.merged(m.box);
    A.height = 1 + (o.height > m.height ? o.height : m.height);
    const Node& k = nodes_[static_cast<size_t>(keep)];
    U.box = A.box.merged(k.box);
    U.height = 1 + (A.height > k.height ? A.height : k.height);
    return up;
}

// Leaf slots are not touched, so proxy ids held by callers stay valid. The internal slots go to
// the free list and buildRange takes them again.
void AabbTree::rebuild() {
    churn_ = 0;
    if (root_ < 0) return;
    std::vector<int> leaves;
    leaves.reserve(static_cast<size_t>(proxyCount_));
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        if (n.height < 0) continue;
        if (n.isLeaf()) leaves.push_back(static_cast<int>(i));
        else release(static_cast<int>(i));
    }
    root_ = buildRange(leaves.data(), static_cast<int>(leaves.size()));
    nodes_[static_cast<size_t>(root_)].parent = -1;
}

// Binned surface-area split along the widest axis of the leaves' centres.
int AabbTree::buildRange(int* leaves, int count) {
    // Needs at least one leaf. A single leaf is returned as it is; the caller sets its parent.
    if (count == 1) return leaves[0];
    Aabb centres{nodes_[static_cast<size_t>(leaves[0])].box.center(), nodes_[static_cast<size_t>(leaves[0])].box.center()};
    for (int i = 1; i < count; ++i) {
        Vector3 c = nodes_[static_cast<size_t>(leaves[i])].box.center();
        centres.min = Vector3::min(centres.min, c);
        centres.max = Vector3::max(centres.max, c);
    }
    Vector3 extent = centres.max - centres.min;
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    // Halving by position is the fallback when the centres coincide or no split has a usable cost.
    int mid = count / 2;
    if (extent[axis] > 0.0f) {
        constexpr int kBins = 32;
        struct Bin {
            Aabb box;
            int count = 0;
        };
        std::array<Bin, kBins> bins{};
        auto binOf = [&](int leaf) {
            float c = nodes_[static_cast<size_t>(leaf)].box.center()[axis];
            // Clamped before the conversion: a body flung to infinity has no finite place
            // along the axis (NaN here), and a float that an int cannot hold is no bin.
            float b = (c - centres.min[axis]) / extent[axis] * kBins;
            if (!(b >= 0.0f)) return 0;
            return b >= static_cast<float>(kBins) ? kBins - 1 : static_cast<int>(b);
        };
        for (int i = 0; i < count; ++i) {
            Bin& b = bins[static_cast<size_t>(binOf(leaves[i]))];
            const Aabb& box = nodes_[static_cast<size_t>(leaves[i])].box;
            b.box = b.count ? b.box.merged(box) : box;
            ++b.count;
        }
        float best = std::numeric_limits<float>::max();
        int split = -1;
        // Split s puts bins 0..s-1 on the left and the rest on the right. Splits with an empty
        // side are skipped, and the cost weighs each side's surface area by its number of leaves.
        for (int s = 1; s < kBins; ++s) {
            Aabb left, right;
            int nl = 0, nr = 0;
            for (int b = 0; b < s; ++b)
                if (bins[static_cast<size_t>(b)].count) {
                    left = nl ? left.merged(bins[static_cast<size_t>(b)].box) : bins[static_cast<size_t>(b)].box;
                    nl += bins[static_cast<size_t>(b)].count;
                }
            for (int b = s; b < kBins; ++b)
                if (bins[static_cast<size_t>(b)].count) {
                    right = nr ? right.merged(bins[static_cast<size_t>(b)].box) : bins[static_cast<size_t>(b)].box;
                    nr += bins[static_cast<size_t>(b)].count;
                }
            if (!nl || !nr) continue;
            float cost = left.surfaceArea() * static_cast<float>(nl) + right.surfaceArea() * static_cast<float>(nr);
            if (cost < best) {
                best = cost;
                split = s;
            }
        }
        if (split > 0) {
            // A stable partition keeps the relative order on both sides, so equal input gives the
            // same tree.
            int* cut = std::stable_partition(leaves, leaves + count, [&](int leaf) { return binOf(leaf) < split; });
            mid = static_cast<int>(cut - leaves);
        }
    }
    // Both halves must hold a leaf, or the recursion would not end.
    if (mid <= 0 || mid >= count) mid = count / 2;
    int a = buildRange(leaves, mid);
    int b = buildRange(leaves + mid, count - mid);
    // Allocated after both recursive calls, so the reference taken next is not invalidated by
    // their allocations.
    int id = allocate();
    Node& n = nodes_[static_cast<size_t>(id)];
    n.child1 = a;
    n.child2 = b;
    n.box = nodes_[static_cast<size_t>(a)].box.merged(nodes_[static_cast<size_t>(b)].box);
    int ha = nodes_[static_cast<size_t>(a)].height, hb = nodes_[static_cast<size_t>(b)].height;
    n.height = 1 + (ha > hb ? ha : hb);
    nodes_[static_cast<size_t>(a)].parent = id;
    nodes_[static_cast<size_t>(b)].parent = id;
    return id;
}

}  // namespace engine
