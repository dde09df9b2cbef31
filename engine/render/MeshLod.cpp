#include "engine/render/MeshLod.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kSmallest = 48;  // triangles: below this a mesh is drawn as it is
constexpr int kMaxLevels = 4;
}  // namespace

std::vector<LodLevel> MeshLod::build(const Mesh& mesh) {
    std::vector<LodLevel> levels;
    const size_t n = mesh.vertices.size();
    size_t total = 0;
    for (const auto& s : mesh.subMeshes) total += s.size() / 3;
    if (n == 0 || total < kSmallest) return levels;
    // Valid triangles only, as unsigned indices.
    std::vector<std::vector<unsigned>> source;
    for (const auto& s : mesh.subMeshes) {
        std::vector<unsigned> list;
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            bool valid = true;
            for (size_t k = i; k < i + 3; ++k) valid = valid && s[k] >= 0 && static_cast<size_t>(s[k]) < n;
            if (valid) list.insert(list.end(), {unsigned(s[i]), unsigned(s[i + 1]), unsigned(s[i + 2])});
        }
        source.push_back(std::move(list));
    }
    const float* positions = &mesh.vertices[0].x;
    const size_t stride = sizeof(Vector3);
    const float scale = meshopt_simplifyScale(positions, n, stride);
    // Low-poly models split their vertices at every hard edge; simplified over the positions
    // alone, the pieces stay joined.
    std::vector<std::vector<unsigned>> shadow(source.size());
    for (size_t s = 0; s < source.size(); ++s) {
        shadow[s].resize(source[s].size());
        if (!source[s].empty())
            meshopt_generateShadowIndexBuffer(shadow[s].data(), source[s].data(), source[s].size(), positions, n,
                                              sizeof(float) * 3, stride);
    }
    // Each position's vertices, so a simplified triangle can take, at each corner, the one
    // whose normal (and with it colour and texture) belongs to the face it makes.
    std::vector<unsigned> representative(n);
    for (unsigned v = 0; v < n; ++v) representative[v] = v;
    for (size_t s = 0; s < source.size(); ++s)
        for (size_t i = 0; i < source[s].size(); ++i) representative[source[s][i]] = shadow[s][i];
    std::vector<std::vector<unsigned>> sharing(n);
    for (unsigned v = 0; v < n; ++v) sharing[representative[v]].push_back(v);
    const bool normals = mesh.normals.size() == n;
    // Which way a face's winding points against its normals, taken from the original faces.
    float winding = 0;
    if (normals)
        for (const auto& list : source)
            for (size_t i = 0; i + 2 < list.size(); i += 3) {
                Vector3 a = mesh.vertices[list[i]], b = mesh.vertices[list[i + 1]], c = mesh.vertices[list[i + 2]];
                winding += Vector3::dot(Vector3::cross(b - a, c - a), mesh.normals[list[i]]);
            }
    const float facing = winding < 0 ? -1.0f : 1.0f;
    auto faceCorners = [&](std::vector<unsigned>& list) {
        if (!normals) return;
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            Vector3 a = mesh.vertices[list[i]], b = mesh.vertices[list[i + 1]], c = mesh.vertices[list[i + 2]];
            Vector3 face = Vector3::cross(b - a, c - a) * facing;
            for (size_t k = i; k < i + 3; ++k) {
                float best = -INFINITY;
                for (unsigned v : sharing[representative[list[k]]]) {
                    float d = Vector3::dot(mesh.normals[v], face);
                    if (d > best) {
                        best = d;
                        list[k] = v;
                    }
                }
            }
        }
    };
    size_t previous = total;
    float ratio = 0.5f;
    for (int level = 0; level < kMaxLevels; ++level, ratio *= 0.45f) {
        auto lod = std::make_shared<Mesh>();
        lod->name = mesh.name + " (level " + std::to_string(level + 1) + ")";
        lod->vertices = mesh.vertices;
        lod->normals = mesh.normals;
        lod->uv = mesh.uv;
        lod->colors = mesh.colors;
        float worst = 0;
        size_t triangles = 0;
        for (const auto& list : shadow) {
            std::vector<unsigned> out(list.size());
            float error = 0;
            size_t target = std::max<size_t>(3, static_cast<size_t>(static_cast<float>(list.size()) * ratio) / 3 * 3);
            size_t count = list.empty() ? 0
                                        : meshopt_simplify(out.data(), list.data(), list.size(), positions, n, stride,
                                                           target, 1.0f, 0, &error);
            // Thin separate pieces (fronds, leaves) keep their edges under a simplifier that
            // keeps the topology; a far level may merge them, which is what distance does.
            if (count > target + target / 4) {
                float sloppyError = 0;
                size_t sloppy = meshopt_simplifySloppy(out.data(), list.data(), list.size(), positions, n, stride, target,
                                                       1.0f, &sloppyError);
                if (sloppy >= 3) {
                    count = sloppy;
                    error = sloppyError;
                } else {
                    count = meshopt_simplify(out.data(), list.data(), list.size(), positions, n, stride, target, 1.0f,
                                             0, &error);
                }
            }
            out.resize(count);
            faceCorners(out);
            worst = std::max(worst, error * scale);
            triangles += count / 3;
            lod->subMeshes.emplace_back(out.begin(), out.end());
        }
        // A level that barely gains on the one before ends the chain.
        if (triangles == 0 || static_cast<float>(triangles) > 0.8f * static_cast<float>(previous)) break;
        levels.push_back({lod, worst, triangles});
        previous = triangles;
    }
    return levels;
}

size_t MeshLod::pick(const std::vector<LodLevel>& levels, float distance, float scale, float focal, float pixels) {
    size_t chosen = 0;
    const float pixelsPerUnit = focal * kPixelsHigh * 0.5f * scale / std::max(distance, 1e-3f);
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].error * pixelsPerUnit <= pixels) chosen = i + 1;
    return chosen;
}

}  // namespace engine
