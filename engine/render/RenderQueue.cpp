#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

namespace {
constexpr int kTreeChunks = 16;  // per side of a terrain
// Trees in chunks further than this from the eye are drawn with a simple stand-in of each
// part (in the fog, at that distance, nobody tells).
constexpr float kTreeDetailDistance = 45.0f;
// A view with a fixed tree level (the sun's) draws it this near, and the coarsest beyond.
constexpr float kTreeNearDistance = 15.0f;
// A tree part the eye is inside, or nearer to than this, is left out: an orbit camera that
// backs into the forest would otherwise see nothing but the inside of a crown or a trunk.
constexpr float kTreeClearance = 0.6f;

// An eight-sided prism filling a box: the far stand-in for a tree's trunk or crown; with
// `topOnly` just its upper cap, four-sided, all a view from straight above (a map, where a
// crown is a few pixels across) sees of it.
std::shared_ptr<Mesh> standIn(const Bounds& b, const std::string& name, bool topOnly = false) {
    auto m = std::make_shared<Mesh>();
    m->name = name + (topOnly ? " (top)" : " (far)");
    const int kSides = topOnly ? 4 : 8;
    Vector3 lo = b.min(), hi = b.max(), c = b.center;
    std::vector<int32_t> tris;
    for (int i = 0; i < kSides; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / kSides, a1 = 2 * kPi * static_cast<float>(i + 1) / kSides;
        Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        auto rim = [&](Vector3 n, float y) { return Vector3{c.x + n.x * b.extents.x, y, c.z + n.z * b.extents.z}; };
        auto base = static_cast<int32_t>(m->vertices.size());
        if (!topOnly) {
            for (auto [p, n] : {std::pair{rim(n0, lo.y), n0}, {rim(n1, lo.y), n1}, {rim(n1, hi.y), n1}, {rim(n0, hi.y), n0}}) {
                m->vertices.push_back(p);
                m->normals.push_back(n);
            }
            tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
        // The caps, as fans about the centre line.
        for (float y : {lo.y, hi.y}) {
            if (topOnly && y != hi.y) continue;
            auto cap = static_cast<int32_t>(m->vertices.size());
            Vector3 up{0, y == hi.y ? 1.0f : -1.0f, 0};
            for (Vector3 p : {Vector3{c.x, y, c.z}, rim(n0, y), rim(n1, y)}) {
                m->vertices.push_back(p);
                m->normals.push_back(up);
            }
            if (y == hi.y) tris.insert(tris.end(), {cap, cap + 2, cap + 1});
            else tris.insert(tris.end(), {cap, cap + 1, cap + 2});
        }
    }
    m->subMeshes = {std::move(tris)};
    return m;
}

float distanceToBox(Vector3 p, Vector3 lo, Vector3 hi) {
    // On each axis at most one of the two differences is positive, and a point within the box's
    // span gets 0. For p.x = 12 and a box from 0 to 10 they are -12 and 2, so x adds 2; a point
    // inside the box is at distance 0.
    Vector3 d = Vector3::max(Vector3::max(lo - p, p - hi), Vector3::zero());
    return d.magnitude();
}

Matrix4x4 viewProjection(const ViewSetup& v) { return v.projection * v.view; }

// The world box of a local box under a matrix (the eight corners, transformed).
void worldBox(const Bounds& local, const Matrix4x4& m, Vector3& lo, Vector3& hi) {
    // The corners are not visited one by one: the centre is transformed, and the absolute matrix
    // entries give the furthest reach along each world axis. Extents (1, 2, 3) turned 90 degrees
    // about y become (3, 2, 1).
    Vector3 c = m.multiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    Vector3 r;
    r.x = std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[0][1]) * e.y + std::fabs(m.m[0][2]) * e.z;
    r.y = std::fabs(m.m[1][0]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[1][2]) * e.z;
    r.z = std::fabs(m.m[2][0]) * e.x + std::fabs(m.m[2][1]) * e.y + std::fabs(m.m[2][2]) * e.z;
    lo = c - r;
    hi = c + r;
}
}  // namespace

Frustum Frustum::fromMatrix(const Matrix4x4& vp) {
    Frustum f;
    const auto& m = vp.m;
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            // Each clip limit -w <= x, y, z <= w becomes a plane made from matrix rows: row 3 plus
            // row 0 is w + x, which is negative beyond the x = -w side. The planes are not
            // normalised, so only the sign of a result means anything, not its size as a distance.
            float* p = f.planes[i * 2 + sign];
            float s = sign == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c) p[c] = m[3][c] + s * m[i][c];
        }
    return f;
}

bool Frustum::intersects(Vector3 lo, Vector3 hi) const {
    // If even the furthest corner is behind a plane, the whole box is. With plane (1, 0, 0, 5) and
    // hi.x = -6 the sum is -1, so the box is out. A box near a corner of the volume can be outside
    // without being behind a single plane; it counts as visible, which costs a draw but loses
    // nothing.
    for (const auto& p : planes) {
        // The corner furthest along the plane's normal.
        float x = p[0] >= 0 ? hi.x : lo.x, y = p[1] >= 0 ? hi.y : lo.y, z = p[2] >= 0 ? hi.z : lo.z;
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0) return false;
    }
    return true;
}

// A terrain's trees, ready to draw: every prototype's drawn parts (a mesh, a sub-mesh and a
// material each, "slots"), and every tree's instance of every slot, grouped by slot and then
// by chunk of the terrain so a visible chunk is one copy.
struct RenderQueue::TreeCache {
    uint64_t revision = 0;
    Vector3 origin;
    struct Slot {
        AssetRef<Mesh> mesh;  // kept alive with the cache
        int subMesh = 0;
        AssetRef<Material> material;
        AssetRef<Mesh> far;   // the stand-in drawn for distant chunks of a mesh without levels
        AssetRef<Mesh> top;   // its upper cap, for a view from straight above
        std::vector<LodLevel> lods;
        bool hiddenFromAbove = false;  // under a higher part of its tree (a trunk under its crown)
    };
    std::vector<Slot> slots;
    std::vector<InstanceData> instances;  // by slot, then by chunk
    struct Box {
        Vector3 lo, hi;
    };
    std::vector<Box> boxes;  // each instance's world box, beside it
    struct Range {
        uint32_t first = 0, count = 0;
    };
    std::vector<Range> ranges;  // [slot * chunks + chunk]
    struct Chunk {
        // The box starts inside out so that the first tree part merged in sets both ends.
        Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
        uint32_t trees = 0;
    };
    std::vector<Chunk> chunks;
    size_t treeCount = 0;
};

// Defined here, where TreeCache is complete, because the unique_ptr members need its full type to
// delete it.
RenderQueue::RenderQueue() = default;
RenderQueue::~RenderQueue() = default;

size_t RenderQueue::KeyHash::operator()(const Key& k) const noexcept {
    // Built from the same three fields that Key's equality compares, so equal keys hash alike.
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ (static_cast<size_t>(k.subMesh) << 1);
}

void RenderQueue::toColumnMajor(const Matrix4x4& m, float out[16]) {
    // Columns become runs of four, so m[0][3], the x translation, lands in out[12].
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c * 4 + r] = m.m[r][c];
}

bool RenderQueue::isTransparent(const Material* m) {
    // A missing material counts as opaque, and so does one without a _Color property unless its
    // shader is Water. The threshold sits just below 1 so that a tiny rounding error in alpha does
    // not turn on blending.
    if (!m) return false;
    if (m->shader == "Water") return true;
    return m->hasProperty("_Color") && m->color().a < 0.999f;
}

ViewSetup RenderQueue::viewOf(const CameraItem& camera, float aspect) {
    ViewSetup v;
    v.view = camera.worldToCamera;
    v.projection = Matrix4x4::perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    // The eye is the origin of camera space carried back into the world.
    v.eye = camera.worldToCamera.inverse().multiplyPoint3x4(Vector3::zero());
    v.farClip = camera.farClipPlane;
    return v;
}

const Bounds& RenderQueue::boundsOf(const Mesh& mesh) {
    auto [it, added] = bounds_.try_emplace(mesh.handle());
    // The box is computed for a mesh not met before or one whose vertex count has changed;
    // otherwise the cached box is returned.
    if (added || it->second.vertexCount != mesh.vertices.size()) it->second = {mesh.vertices.size(), mesh.bounds()};
    return it->second.bounds;
}

const std::vector<LodLevel>& RenderQueue::lodsOf(const Mesh& mesh) {
    auto [it, added] = lods_.try_emplace(mesh.handle());
    if (added || it->second.vertexCount != mesh.vertices.size()) it->second = {mesh.vertices.size(), MeshLod::build(mesh)};
    return it->second.levels;
}

size_t RenderQueue::levelAt(const std::vector<LodLevel>& levels, float distance, float scale, float pixels) const {
    if (levels.empty()) return 0;
    float focal = view_.lodFocal;
    if (focal <= 0) {
        focal = view_.projection.m[1][1];
        // A perspective projection has a -1 in its last row; a view from above has none, and
        // shows everything at one size whatever its distance.
        if (view_.projection.m[3][2] == 0) distance = 1;
    }
    size_t level = MeshLod::pick(levels, distance, scale, focal, pixels) + static_cast<size_t>(std::max(0, view_.lodBias));
    return std::min(level, levels.size());
}

uint32_t RenderQueue::batchFor(const Mesh* mesh, int subMesh, const Material* material) {
    // The stored index is the current size of batches_, the place the new batch takes when it is
    // pushed below. Nothing may be added to batches_ between the two steps.
    auto [it, added] = batchIndex_.try_emplace(Key{mesh, subMesh, material}, static_cast<uint32_t>(batches_.size()));
    if (added) {
        DrawBatch b;
        b.mesh = mesh;
        b.subMesh = subMesh;
        b.material = material;
        b.transparent = isTransparent(material);
        batches_.push_back(b);
    }
    return it->second;
}

RenderQueue::TreeCache& RenderQueue::treesOf(const TerrainItem& terrain) {
    const TerrainData& data = *terrain.data;
    auto& slot = trees_[data.handle()];
    if (!slot) slot = std::make_unique<TreeCache>();
    TreeCache& cache = *slot;
    if (cache.revision == data.revision() && cache.origin == terrain.origin) return cache;
    data.prepare();
    cache = TreeCache{};
    cache.revision = data.revision();
    cache.origin = terrain.origin;

    // Each prototype's parts, read from its template built into a scene of its own that
    // never goes live, so nothing in it runs.
    struct Part {
        Matrix4x4 local;
        uint32_t firstSlot = 0, slotCount = 0;
        Bounds bounds;
    };
    std::vector<std::vector<Part>> prototypes(data.treePrototypes.size());
    ContentLibrary* library = ContentLibrary::current();
    for (size_t p = 0; p < data.treePrototypes.size() && library; ++p) {
        std::string error;
        auto tpl = library->findTemplate(data.treePrototypes[p].prefab, error);
        if (!tpl) {
            Log::warning("Terrain '" + data.name + "': tree prototype " + std::to_string(p) + " is not drawn: " + error);
            continue;
        }
        Scene scratch("tree prototype");
        GameObject* root = library->instantiate(*tpl, scratch, nullptr, Vector3::zero(), Quaternion::identity(), error);
        if (!root) continue;
        for (MeshRenderer* r : scratch.findObjectsOfType<MeshRenderer>(true)) {
            auto* filter = r->gameObject()->getComponent<MeshFilter>();
            if (!filter || !filter->mesh || r->materials.empty()) continue;
            Part part;
            part.local = Matrix4x4::localToWorld(*r->transform());
            part.bounds = filter->mesh->bounds();
            part.firstSlot = static_cast<uint32_t>(cache.slots.size());
            for (int s = 0; s < std::max(1, filter->mesh->subMeshCount()); ++s) {
                auto material = r->materials[std::min<size_t>(static_cast<size_t>(s), r->materials.size() - 1)];
                cache.slots.push_back({filter->mesh, s, material, standIn(part.bounds, filter->mesh->name),
                                       standIn(part.bounds, filter->mesh->name, true), lodsOf(*filter->mesh)});
            }
            part.slotCount = static_cast<uint32_t>(cache.slots.size()) - part.firstSlot;
            prototypes[p].push_back(part);
        }
    }

    // From straight above a part is not seen when a higher part of its tree covers it.
    for (const auto& parts : prototypes)
        for (const Part& part : parts) {
            Vector3 lo, hi;
            worldBox(part.bounds, part.local, lo, hi);
            for (const Part& other : parts) {
                if (&other == &part) continue;
                Vector3 olo, ohi;
                worldBox(other.bounds, other.local, olo, ohi);
                if (ohi.y > hi.y && olo.x <= lo.x && olo.z <= lo.z && ohi.x >= hi.x && ohi.z >= hi.z) {
                    for (uint32_t sl = part.firstSlot; sl < part.firstSlot + part.slotCount; ++sl)
                        cache.slots[sl].hiddenFromAbove = true;
                    break;
                }
            }
        }

    constexpr size_t kChunks = static_cast<size_t>(kTreeChunks) * kTreeChunks;
    cache.chunks.assign(kChunks, {});
    std::vector<std::vector<std::vector<InstanceData>>> perSlot(cache.slots.size(),
                                                                std::vector<std::vector<InstanceData>>(kChunks));
    std::vector<std::vector<std::vector<TreeCache::Box>>> boxesPerSlot(cache.slots.size(),
                                                                       std::vector<std::vector<TreeCache::Box>>(kChunks));
    Vector3 size = data.terrainSize();
    for (const TreeInstance& tree : data.treeInstances) {
        if (tree.prototypeIndex < 0 || static_cast<size_t>(tree.prototypeIndex) >= prototypes.size()) continue;
        const auto& parts = prototypes[static_cast<size_t>(tree.prototypeIndex)];
        if (parts.empty()) continue;
        Vector3 base = terrain.origin + Vector3::scale(tree.position, size);
        Matrix4x4 placed = Matrix4x4::trs(base, Quaternion::angleAxis(tree.rotation * kRad2Deg, Vector3::up()),
                                          {tree.widthScale, tree.heightScale, tree.widthScale});
        int cx = std::clamp(static_cast<int>(tree.position.x * kTreeChunks), 0, kTreeChunks - 1);
        int cz = std::clamp(static_cast<int>(tree.position.z * kTreeChunks), 0, kTreeChunks - 1);
        size_t chunk = static_cast<size_t>(cz) * kTreeChunks + static_cast<size_t>(cx);
        TreeCache::Chunk& c = cache.chunks[chunk];
        c.trees++;
        cache.treeCount++;
        for (const Part& part : parts) {
            Matrix4x4 world = placed * part.local;
            Vector3 lo, hi;
            worldBox(part.bounds, world, lo, hi);
            c.lo = Vector3::min(c.lo, lo);
            c.hi = Vector3::max(c.hi, hi);
            InstanceData inst;
            toColumnMajor(world, inst.model);
            inst.tint = tree.color;
            for (uint32_t s = part.firstSlot; s < part.firstSlot + part.slotCount; ++s) {
                perSlot[s][chunk].push_back(inst);
                boxesPerSlot[s][chunk].push_back({lo, hi});
            }
        }
    }
    cache.ranges.resize(cache.slots.size() * kChunks);
    for (size_t s = 0; s < perSlot.size(); ++s)
        for (size_t c = 0; c < kChunks; ++c) {
            auto& list = perSlot[s][c];
            cache.ranges[s * kChunks + c] = {static_cast<uint32_t>(cache.instances.size()), static_cast<uint32_t>(list.size())};
            cache.instances.insert(cache.instances.end(), list.begin(), list.end());
            cache.boxes.insert(cache.boxes.end(), boxesPerSlot[s][c].begin(), boxesPerSlot[s][c].end());
        }
    return cache;
}

void RenderQueue::addTrees(const TerrainItem& terrain, const Frustum& frustum) {
    TreeCache& cache = treesOf(terrain);
    if (cache.treeCount == 0) return;
    const size_t chunks = cache.chunks.size();
    std::vector<uint32_t> near, far;
    std::vector<bool> aroundEye(chunks, false);  // chunks whose trees are looked at one by one
    for (size_t c = 0; c < chunks; ++c) {
        const TreeCache::Chunk& chunk = cache.chunks[c];
        if (!chunk.trees || !frustum.intersects(chunk.lo, chunk.hi)) continue;
        float distance = distanceToBox(view_.eye, chunk.lo, chunk.hi);
        (distance < kTreeDetailDistance ? near : far).push_back(static_cast<uint32_t>(c));
        aroundEye[c] = distance < kTreeClearance;
        drawnTrees_ += chunk.trees;
    }
    // Tree batches stay apart from the scene's own, so each is one contiguous copy: one per
    // part and level of detail (a part without levels: near, or its stand-in far off).
    std::vector<uint32_t> visible = near;
    visible.insert(visible.end(), far.begin(), far.end());
    std::vector<size_t> levelOf(chunks, 0);
    // A view from straight above (a map) sees the crowns' tops, which the stand-ins' caps
    // show smoothly and the coarsest levels do not.
    const bool fromAbove = view_.lodFocal <= 0 && view_.projection.m[3][2] == 0;
    for (size_t s = 0; s < cache.slots.size(); ++s) {
        const TreeCache::Slot& slot = cache.slots[s];
        if (fromAbove && slot.hiddenFromAbove) continue;
        const size_t levels = slot.lods.size(), standIn = levels + 1;
        for (uint32_t c : visible) {
            const TreeCache::Chunk& chunk = cache.chunks[c];
            float distance = distanceToBox(view_.eye, chunk.lo, chunk.hi);
            if (fromAbove) levelOf[c] = standIn;
            else if (view_.treeLevel >= 0 && !slot.lods.empty())
                levelOf[c] = distance < kTreeNearDistance ? std::min<size_t>(static_cast<size_t>(view_.treeLevel), levels)
                                                          : levels;
            else if (slot.lods.empty()) levelOf[c] = distance < kTreeDetailDistance ? 0 : standIn;
            else levelOf[c] = levelAt(slot.lods, distance, 1, MeshLod::kTreePixelError);
        }
        for (size_t level = 0; level <= standIn; ++level) {
            DrawBatch b;
            if (level == 0) {
                b.mesh = slot.mesh.get();
                b.subMesh = slot.subMesh;
            } else if (level == standIn) {
                b.mesh = fromAbove ? slot.top.get() : slot.far.get();
                b.subMesh = 0;
            } else {
                b.mesh = slot.lods[level - 1].mesh.get();
                b.subMesh = slot.subMesh;
            }
            b.material = slot.material.get();
            b.transparent = isTransparent(b.material);
            b.firstInstance = static_cast<uint32_t>(instances_.size());
            for (uint32_t c : visible) {
                if (levelOf[c] != level) continue;
                const TreeCache::Range& r = cache.ranges[s * chunks + c];
                if (!aroundEye[c]) {
                    instances_.insert(instances_.end(), cache.instances.begin() + r.first,
                                      cache.instances.begin() + r.first + r.count);
                    continue;
                }
                for (uint32_t i = r.first; i < r.first + r.count; ++i)
                    if (distanceToBox(view_.eye, cache.boxes[i].lo, cache.boxes[i].hi) >= kTreeClearance)
                        instances_.push_back(cache.instances[i]);
            }
            b.instanceCount = static_cast<uint32_t>(instances_.size()) - b.firstInstance;
            if (b.instanceCount) batches_.push_back(b);
        }
    }
}

ViewSetup RenderQueue::topDown(Vector3 above, Vector3 up, float halfWidth, float halfHeight, float depth) {
    ViewSetup v;
    // Looking down, with the picture's top towards `up`.
    Quaternion look = Quaternion::lookRotation(Vector3::down(), up);
    v.view = Matrix4x4::trs(above, look, Vector3::one()).inverse();
    Matrix4x4 p;
    // An orthographic projection: the half sizes land on 1, so the picture spans twice each of
    // them, and depths from 0 to `depth` land on -1 to 1. With a depth of 100, a point 50 below
    // `above` gets 50 * 2 / 100 - 1 = 0.
    p.m[0][0] = 1 / halfWidth;
    p.m[1][1] = 1 / halfHeight;
    p.m[2][2] = 2 / depth;
    p.m[2][3] = -1;
    v.projection = p;
    v.eye = above;
    v.farClip = depth;
    return v;
}

void RenderQueue::build(const RenderFrame& frame, const CameraItem& camera, float aspect) {
    build(frame, viewOf(camera, aspect), camera.cullingMask);
}

Matrix4x4 RenderQueue::facingView(const WorldCanvasItem& canvas, const ViewSetup& view) {
    // The view's rows are the camera's right, up and forward in the world.
    const Matrix4x4& v = view.view;
    Vector3 right{v.m[0][0], v.m[0][1], v.m[0][2]}, up{v.m[1][0], v.m[1][1], v.m[1][2]},
        forward{v.m[2][0], v.m[2][1], v.m[2][2]};
    Vector3 x = right * canvas.scale.x, y = up * -canvas.scale.y;  // canvas y runs down
    Vector3 origin = canvas.position - x * (canvas.pivot.x * canvas.size.x) - y * ((1 - canvas.pivot.y) * canvas.size.y);
    Matrix4x4 m;
    for (int r = 0; r < 3; ++r) {
        m.m[r][0] = x[r];
        m.m[r][1] = y[r];
        m.m[r][2] = forward[r];
        m.m[r][3] = origin[r];
    }
    return m;
}

void RenderQueue::build(const RenderFrame& frame, const ViewSetup& view, int32_t cullingMask) {
    view_ = view;
    canvases_.clear();
    batches_.clear();
    instances_.clear();
    terrains_.clear();
    pending_.clear();
    batchIndex_.clear();
    drawnObjects_ = drawnTrees_ = 0;
    Frustum frustum = Frustum::fromMatrix(viewProjection(view_));

    for (const DrawItem& item : frame.draws) {
        if (!(cullingMask & (1 << (item.layer & 31)))) continue;
        const Mesh& mesh = *item.mesh;
        if (mesh.vertices.empty()) continue;
        Vector3 lo, hi;
        Bounds bounds = boundsOf(mesh);
        if (item.palette >= 0) {
            // A pose may turn the body any way about its middle (a swimmer lies along the water).
            const float reach = bounds.extents.magnitude();
            bounds.extents = {reach, reach, reach};
        }
        worldBox(bounds, item.objectToWorld, lo, hi);
        if (!frustum.intersects(lo, hi)) continue;
        if (view_.smallestDrawn > 0 && std::max(hi.x - lo.x, hi.z - lo.z) < view_.smallestDrawn) continue;
        drawnObjects_++;
        InstanceData inst;
        toColumnMajor(item.objectToWorld, inst.model);
        inst.tint = Color::white();
        inst.palette = static_cast<float>(item.palette);
        // A mesh with bones bends at them, which a simplified one would not follow.
        const Mesh* drawn = &mesh;
        if (!item.skinned && !mesh.hasBones()) {
            const auto& levels = lodsOf(mesh);
            const auto& m = item.objectToWorld.m;
            float scale = 0;
            for (int c = 0; c < 3; ++c)
                scale = std::max(scale, std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]));
            size_t level = levelAt(levels, distanceToBox(view_.eye, lo, hi), scale, MeshLod::kModelPixelError);
            if (level) drawn = levels[level - 1].mesh.get();
        }
        int subMeshes = std::max(1, mesh.subMeshCount());
        for (int s = 0; s < subMeshes; ++s) {
            const Material* material = nullptr;
            if (!item.materials.empty())
                material = item.materials[std::min<size_t>(static_cast<size_t>(s), item.materials.size() - 1)].get();
            pending_.push_back({batchFor(drawn, s, material), inst});
        }
    }
    // Group the instances by batch: count, then place.
    for (const Pending& p : pending_) batches_[p.batch].instanceCount++;
    uint32_t next = 0;
    for (DrawBatch& b : batches_) {
        b.firstInstance = next;
        next += b.instanceCount;
        b.instanceCount = 0;
    }
    instances_.resize(next);
    for (const Pending& p : pending_) {
        DrawBatch& b = batches_[p.batch];
        instances_[b.firstInstance + b.instanceCount++] = p.instance;
    }

    for (const TerrainItem& t : frame.terrains) {
        Vector3 size = t.data->terrainSize();
        Vector3 lo = t.origin + Vector3(0, t.data->minHeight(), 0);
        Vector3 hi = t.origin + Vector3(size.x, t.data->maxHeight(), size.z);
        if (frustum.intersects(lo, hi)) terrains_.push_back(&t);
        addTrees(t, frustum);
    }
    for (const WorldCanvasItem& c : frame.canvases) {
        if (!(cullingMask & (1 << (c.layer & 31)))) continue;
        Matrix4x4 m = facingView(c, view_);
        Vector3 lo = m.multiplyPoint3x4({}), hi = lo;
        for (Vector3 corner : {Vector3{c.size.x, 0, 0}, Vector3{0, c.size.y, 0}, Vector3{c.size.x, c.size.y, 0}}) {
            Vector3 p = m.multiplyPoint3x4(corner);
            lo = Vector3::min(lo, p);
            hi = Vector3::max(hi, p);
        }
        if (!frustum.intersects(lo, hi)) continue;
        canvases_.push_back({c.canvas, m, (c.position - view_.eye).magnitude()});
    }
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const CanvasDraw& a, const CanvasDraw& b) { return a.distance > b.distance; });
    // Opaque first, then what blends; a stable order keeps the frame steady.
    std::stable_partition(batches_.begin(), batches_.end(), [](const DrawBatch& b) { return !b.transparent; });
}

}  // namespace engine
