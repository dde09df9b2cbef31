// A bone hierarchy: each bone's name, its parent's index and its rest transform relative to
// the parent, parents always before their children (so one pass from the front turns local
// transforms into model space). Built once per model and read only after.
// Built models list their bones in model space, each at its joint, with no rest turn:
//   "bones": [{"name": "Hips", "position": [0, 0.95, 0]},
//             {"name": "LeftThigh", "parent": "Hips", "position": [0.11, 0.92, 0]}]
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

// A bone's transform relative to its parent: rigid, no scale.
struct BoneTransform {
    Vector3 translation;
    Quaternion rotation;
    bool operator==(const BoneTransform&) const = default;
};

// A bone as a built model lists it: where its joint is in model space.
struct BoneDesc {
    std::string name;
    std::string parent;  // empty: a root
    Vector3 position;
    bool operator==(const BoneDesc&) const = default;
};

template <>
struct ValueTraits<BoneDesc> {
    static TypeDesc type();
    static Value to(const BoneDesc& b);
    static BoneDesc from(const Value& v);
};

class Skeleton {
public:
    static constexpr size_t kMaxBones = 128;

    std::vector<std::string> names;
    std::vector<int16_t> parents;  // -1: a root; always below the bone's own index
    std::vector<BoneTransform> rest;
    // Model space to each bone's space at rest: skinning matrix = posed model * this.
    std::vector<Matrix4x4> inverseBind;

    [[nodiscard]] size_t size() const { return names.size(); }
    [[nodiscard]] int find(const std::string& bone) const;
    // Empty when sound, else what is wrong ("bone 3 'Knee' names parent 5, not before it").
    [[nodiscard]] std::string problem() const;
    // Fills inverseBind from the rest pose.
    void bindAtRest();

    // A skeleton from bones in model space, parents named before their children; empty with
    // `error` set when a name repeats, a parent is unknown or comes later, or there are too many.
    static Skeleton fromDescs(const std::vector<BoneDesc>& bones, std::string& error);
};

}  // namespace engine
