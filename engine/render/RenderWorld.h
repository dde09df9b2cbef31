// The render data of a frame as plain values: what a window backend draws and nothing it has
// to look up in the scene. Collected after the frame's updates (the backend's render phase).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderState.h"

namespace engine {

class Runtime;
class Scene;

struct DrawItem {
    AssetRef<Mesh> mesh;
    std::vector<AssetRef<Material>> materials;  // sub-mesh i uses slot i (the last slot repeats)
    Matrix4x4 objectToWorld;
    int32_t layer = 0;
    bool skinned = false;
    // A posed mesh with bones: its first skinning matrix in the frame's bone palette (-1: at rest).
    int32_t palette = -1;
};

struct LightItem {
    Light::Type type = Light::Type::Point;
    Color color;
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    Vector3 position;
    Vector3 direction;  // where it shines (the object's forward)
};

struct CameraItem {
    Matrix4x4 worldToCamera;
    float fieldOfView = 60, nearClipPlane = 0.3f, farClipPlane = 1000, depth = 0;
    Camera::ClearFlags clearFlags = Camera::ClearFlags::Skybox;
    Color backgroundColor;
    int32_t cullingMask = -1;
    bool isMain = false;
    ObjectHandle object;  // the camera's object
};

class TerrainData;

struct TerrainItem {
    std::shared_ptr<const TerrainData> data;
    Vector3 origin;  // the terrain's corner
};

// A world-space canvas: where it stands and how big it is; what it shows is the UI layout's.
struct WorldCanvasItem {
    ObjectHandle canvas;
    Vector3 position;  // its pivot in the world
    Vector3 scale{1, 1, 1};  // world units per canvas unit
    Vector2 size;      // canvas units
    Vector2 pivot{0.5f, 0.5f};
    int32_t layer = 0;
};

// An emitting particle system on an active object: what it emits and from where.
struct ParticleItem {
    ObjectHandle object;
    ParticleParams params;
    Matrix4x4 emitterToWorld;
    int32_t layer = 0;
};

struct RenderFrame {
    std::vector<DrawItem> draws;
    // Skinning matrices of every posed mesh (bone in model space at pose times its inverse bind).
    std::vector<Matrix4x4> bonePalette;
    std::vector<ParticleItem> particles;
    std::vector<WorldCanvasItem> canvases;
    std::vector<TerrainItem> terrains;  // each with its trees
    std::vector<LightItem> lights;
    std::vector<CameraItem> cameras;  // in drawing order
    RenderState settings;
};

class RenderWorld {
public:
    // The active and the persistent scene, with the current render state.
    [[nodiscard]] static RenderFrame collect(Runtime& rt);
    // One scene's enabled renderers with a mesh, particle systems, world-space canvases,
    // terrains, lights and cameras, on active objects. A mesh with bones is posed by the nearest
    // animator on its object or above it; a BoneAttachment's object is drawn where its bone has
    // moved it.
    static void collectScene(const Scene& scene, RenderFrame& out, const Camera* mainCamera = nullptr);
};

}  // namespace engine
