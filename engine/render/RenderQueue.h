// The draw list of one camera's view: a frame's render data culled against the view and
// grouped into instanced batches (one per mesh, sub-mesh and material), so the number of draw
// calls follows the number of distinct things drawn, not how many of them there are. Terrain
// trees come from their prototypes' templates, kept per terrain in chunks culled as a whole.
// Plain data out, no graphics API: a window backend uploads the instances and issues one
// draw per batch; benchmarks and tests read the same list.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/MeshLod.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// One instance as the GPU reads it: the object-to-world matrix in column-major order, a
// tint (a terrain tree's colour; white otherwise) and, for a posed mesh, its first matrix in
// the frame's bone palette (-1: drawn at rest).
struct InstanceData {
    float model[16];
    Color tint;
    float palette = -1.0f;
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;  // null: the default material
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    bool transparent = false;  // drawn after the opaque batches, with blending
    bool wholeMesh = false;    // every sub-mesh in one draw (a depth pass, where materials do not matter)
};

// A world-space canvas as this view draws it: canvas units (x right, y down from its top-left
// corner) to world, its face turned to the camera, in back-to-front order.
struct CanvasDraw {
    ObjectHandle canvas;
    Matrix4x4 canvasToWorld;
    float distance = 0;  // of its pivot from the eye
};

// The planes of a view volume; a box is outside when it lies wholly behind one of them.
struct Frustum {
    float planes[6][4];
    static Frustum fromMatrix(const Matrix4x4& viewProjection);
    [[nodiscard]] bool intersects(Vector3 lo, Vector3 hi) const;
};

struct ViewSetup {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 eye;
    float farClip = 1000;
    // Levels of detail are picked as a perspective view with this focal length (1 / tan of
    // half the field of view) would from the eye; 0: this view's own (a view from straight
    // above, having none, takes the coarsest). `lodBias` levels coarser still.
    float lodFocal = 0;
    int lodBias = 0;
    int treeLevel = -1;  // terrain trees near the eye at this level, the rest at the coarsest; -1: by distance
    // Objects whose world box is narrower than this across its widest side are left out (a
    // map's picture has no room for a person or a stool); 0: every object.
    float smallestDrawn = 0;
};

class RenderQueue {
public:
    RenderQueue();
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // The view of a camera item at this aspect ratio (width / height).
    [[nodiscard]] static ViewSetup viewOf(const CameraItem& camera, float aspect);

    // A view straight down from `above` (a map): `halfWidth` by `halfHeight` world units,
    // the top of the picture towards `up` (a horizontal direction).
    [[nodiscard]] static ViewSetup topDown(Vector3 above, Vector3 up, float halfWidth, float halfHeight, float depth);

    // Culls and batches everything the camera's culling mask shows.
    void build(const RenderFrame& frame, const CameraItem& camera, float aspect);
    void build(const RenderFrame& frame, const ViewSetup& view, int32_t cullingMask);

    [[nodiscard]] const ViewSetup& view() const { return view_; }
    [[nodiscard]] const std::vector<DrawBatch>& batches() const { return batches_; }
    [[nodiscard]] const std::vector<InstanceData>& instances() const { return instances_; }
    // The terrains of the frame whose ground is in view (their trees are batches).
    [[nodiscard]] const std::vector<const TerrainItem*>& terrains() const { return terrains_; }
    // The world-space canvases in view, farthest first.
    [[nodiscard]] const std::vector<CanvasDraw>& canvases() const { return canvases_; }
    // Where a canvas stands for a view: its plane faces the eye, upright with the view.
    [[nodiscard]] static Matrix4x4 facingView(const WorldCanvasItem& canvas, const ViewSetup& view);
    [[nodiscard]] size_t drawnObjects() const { return drawnObjects_; }
    [[nodiscard]] size_t drawnTrees() const { return drawnTrees_; }

    // A material is transparent when its main colour is, or its shader is a water surface.
    [[nodiscard]] static bool isTransparent(const Material* m);
    // Column-major copy of a matrix for the GPU.
    static void toColumnMajor(const Matrix4x4& m, float out[16]);

private:
    struct TreeCache;
    struct Key {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    struct Pending {
        uint32_t batch;
        InstanceData instance;
    };

    uint32_t batchFor(const Mesh* mesh, int subMesh, const Material* material);
    const std::vector<LodLevel>& lodsOf(const Mesh& mesh);
    // The level of `levels` to draw at this distance from the eye (0: the mesh itself).
    [[nodiscard]] size_t levelAt(const std::vector<LodLevel>& levels, float distance, float scale, float pixels) const;
    const Bounds& boundsOf(const Mesh& mesh);
    TreeCache& treesOf(const TerrainItem& terrain);
    void addTrees(const TerrainItem& terrain, const Frustum& frustum);

    ViewSetup view_;
    std::vector<DrawBatch> batches_;
    std::vector<InstanceData> instances_;
    std::vector<const TerrainItem*> terrains_;
    std::vector<CanvasDraw> canvases_;
    std::vector<Pending> pending_;
    std::unordered_map<Key, uint32_t, KeyHash> batchIndex_;
    struct HandleHash {
        size_t operator()(ObjectHandle h) const noexcept {
            const uint64_t v = (static_cast<uint64_t>(h.generation) << 32) ^ h.index;
            // A 32-bit size_t (the browser's) keeps both halves by folding them.
            return static_cast<size_t>(sizeof(size_t) >= 8 ? v : v ^ (v >> 32));
        }
    };
    struct CachedBounds {
        size_t vertexCount;
        Bounds bounds;
    };
    // By handle, which no later asset reuses.
    std::unordered_map<ObjectHandle, CachedBounds, HandleHash> bounds_;
    std::unordered_map<ObjectHandle, std::unique_ptr<TreeCache>, HandleHash> trees_;
    struct CachedLods {
        size_t vertexCount;
        std::vector<LodLevel> levels;
    };
    std::unordered_map<ObjectHandle, CachedLods, HandleHash> lods_;
    size_t drawnObjects_ = 0;
    size_t drawnTrees_ = 0;
};

}  // namespace engine
