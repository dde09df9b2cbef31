// Draws a camera's view of the 3D scene with OpenGL: the sky, the terrains, then every batch
// of the render queue as one instanced draw, lit by the frame's lights and fogged by the
// render settings. Posed meshes are skinned in the vertex shader: the frame's bone palette is
// a float texture, each vertex names its bone and each instance its first palette matrix. Meshes and terrains are uploaded once and kept while they are drawn.
#pragma once

#include "engine/window/Gl.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/RenderQueue.h"
#include "engine/window/GlProgram.h"

namespace engine {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    // Clears as the camera asks and draws the queue into the bound framebuffer's viewport.
    void draw(const RenderQueue& queue, const RenderFrame& frame, const CameraItem& camera, float seconds);
    // Forgets GPU copies of meshes and terrains not drawn for a while.
    void collectGarbage(int64_t frame);

    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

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

    GpuMesh* meshFor(const Mesh& mesh);
    GpuMesh* terrainFor(const TerrainData& data);
    void upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Color>* colours);
    static void release(GpuMesh& gpu);
    void bindInstances(GLuint buffer, uint32_t firstInstance);
    // The frame's skinning matrices into the bone texture (posed meshes skin on the GPU).
    void uploadPalette(const std::vector<Matrix4x4>& palette);
    void drawSky(const RenderFrame& frame, const RenderQueue& queue);
    void setMaterial(const Material* material, bool terrain);

    GlProgram mesh_, sky_;
    struct Uniforms {
        GLint viewProj, eye, time, color, water, ambient, lightCount, lightPos, lightColor, lightDir, fogMode,
            fogColor, fogParams, gloss;
    } u_{};
    GLint skyInvViewProj_ = -1, skyZenith_ = -1, skyHorizon_ = -1;
    GLuint skyVao_ = 0;
    GLuint instanceVbo_ = 0;
    GLuint placementVbo_ = 0;  // a terrain's one instance
    GLuint boneTexture_ = 0;
    std::vector<float> paletteTexels_;
    size_t instanceCapacity_ = 0;
    std::unordered_map<ObjectHandle, GpuMesh, HandleHash> meshes_;
    std::unordered_map<ObjectHandle, GpuMesh, HandleHash> terrains_;
    int64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
