// Draws a camera's frame plan with OpenGL: the sun's shadow map (a depth-only pass over the
// plan's casters), the sky, the terrains, every batch of the main view as one instanced draw
// lit by the plan's lights and fogged by the render settings, then the particles as two
// instanced draws of camera-facing quads. Posed meshes are skinned in the vertex shader, in
// both passes: the frame's bone palette is a float texture, each vertex names its bone and each
// instance its first palette matrix. Meshes and terrains are uploaded once and kept while they
// are drawn. It counts the draws and triangles it submits.
#pragma once

#include "engine/window/Gl.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/FramePlan.h"
#include "engine/window/GlProgram.h"

namespace engine {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    // Clears as the camera asks and draws the plan into the bound framebuffer's viewport.
    void draw(const FramePlan& plan, const RenderFrame& frame, Camera::ClearFlags clear, Color background,
              float seconds);
    // Shows the last shadow map in the lower left corner of the bound framebuffer.
    void drawShadowMapOverlay(int width, int height);
    // Forgets GPU copies of meshes and terrains not drawn for a while.
    void collectGarbage(int64_t frame);

    [[nodiscard]] int drawCalls() const { return static_cast<int>(submitted_.drawCalls); }
    [[nodiscard]] const DrawStats& submitted() const { return submitted_; }
    void resetDrawCalls() { submitted_ = {}; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0, colours = 0, bones = 0;
        std::vector<std::pair<uint32_t, uint32_t>> subMeshes;  // first index, count
        size_t vertexCount = 0, indexCount = 0;
        uint64_t revision = 0;  // terrains: the data's revision
        int64_t lastUsed = 0;
    };
    struct HandleHash {
        size_t operator()(ObjectHandle h) const noexcept {
            const uint64_t v = (static_cast<uint64_t>(h.generation) << 32) ^ h.index;
            // A 32-bit size_t (the browser's) keeps both halves by folding them.
            return static_cast<size_t>(sizeof(size_t) >= 8 ? v : v ^ (v >> 32));
        }
    };
    struct Stream {
        GLuint buffer = 0;
        size_t capacity = 0;
    };

    GpuMesh* meshFor(const Mesh& mesh);
    GpuMesh* terrainFor(const TerrainData& data, int samples);
    void upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Color>* colours);
    static void release(GpuMesh& gpu);
    static void fill(Stream& stream, const void* data, size_t bytes);
    void bindInstances(GLuint buffer, uint32_t firstInstance);
    // The frame's skinning matrices into the bone texture (posed meshes skin on the GPU).
    void uploadPalette(const std::vector<Matrix4x4>& palette);
    void drawSky(const FramePlan& plan, const ViewSetup& view, float seconds);
    // The first terrain's heights as a texture the water reads its depth from.
    void bindGround(const RenderQueue& queue);
    void setMaterial(const Material* material, bool terrain);
    void ensureShadowMap(int size);
    void drawShadowMap(const FramePlan& plan);
    // The queue's terrains and batches; `depthOnly` leaves out what blends and sets no material.
    void drawQueue(const RenderQueue& queue, const std::vector<DrawBatch>& batches, Stream& instances, bool depthOnly,
                   int groundSamples);
    void drawParticles(const FramePlan& plan);

    GlProgram mesh_, depth_, sky_, particles_, overlay_;
    struct Uniforms {
        GLint viewProj, eye, time, color, water, ambient, lightCount, lightPos, lightColor, lightDir, fogMode,
            fogColor, fogParams, gloss, shadowLight, shadowViewProj, shadowTexel, shadowMap;
    } u_{};
    GLint depthViewProj_ = -1;
    GLint particleViewProj_ = -1, particleRight_ = -1, particleUp_ = -1;
    GLint overlayDepth_ = -1;
    GLint skyInvViewProj_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyToSun_ = -1, skySun_ = -1, skyCloudCover_ = -1,
          skyTime_ = -1;
    GLint groundMap_ = -1, groundRect_ = -1, groundBase_ = -1, underWater_ = -1;
    GLuint groundTexture_ = 0;
    ObjectHandle groundOf_;
    uint64_t groundRevision_ = 0;
    GLuint skyVao_ = 0, particleVao_ = 0;
    Stream instances_, casterInstances_, quads_;
    GLuint placementVbo_ = 0;  // a terrain's one instance
    GLuint boneTexture_ = 0;
    std::vector<float> paletteTexels_;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0;
    std::unordered_map<ObjectHandle, GpuMesh, HandleHash> meshes_;
    std::unordered_map<ObjectHandle, GpuMesh, HandleHash> terrains_, coarseTerrains_;  // full, and for the map
    int64_t frame_ = 0;
    DrawStats submitted_;
};

}  // namespace engine
