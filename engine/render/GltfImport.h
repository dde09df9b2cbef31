// glTF 2.0 models (.gltf with its buffers, or .glb) into the engine's own data: one mesh (every
// primitive of the file's skinned mesh, or of its first mesh, a sub-mesh each), its skeleton
// from the skin, base colours as vertex colours (a white material shows them as exported),
// and each animation as a clip of bone tracks. glTF is right-handed; the engine's space is
// left-handed: x is mirrored here, once, for positions, normals, rotations and bind matrices,
// and nowhere else. Skinning here is rigid, so each vertex follows its heaviest joint.
// Every accessor's byte range is checked against its buffer view and buffer before it is
// read; a bad file is refused naming the file, the index and the fault. Buffers come from
// the file itself (a .glb's chunk, data: URIs) or from plain file names beside it; a URI that
// leaves the file's folder is refused. Images are not read: textures are not drawn.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/render/Mesh.h"

namespace engine {

struct GltfImport {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<AnimationClip>> clips;  // named as in the file (else "animation N")
    std::vector<std::string> materials;                 // the material of each sub-mesh
};

// False with `error` = "FILE: what is wrong" when the file cannot be used.
bool importGltf(const std::filesystem::path& file, GltfImport& out, std::string& error);

}  // namespace engine
