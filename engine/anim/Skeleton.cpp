/*
 * Builds and checks bone hierarchies, and converts bone descriptions to and from reflected values.
 * fromDescs turns model-space joints into parent-relative rest transforms, then bindAtRest takes
 * them back to model space and inverts them for skinning. That pass needs parents before children,
 * which fromDescs enforces while building and problem checks on a finished skeleton.
 */
#include "engine/anim/Skeleton.h"

#include "engine/anim/PoseJobs.h"

namespace engine {

TypeDesc ValueTraits<BoneDesc>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"name", ValueTraits<std::string>::type()},
                 {"parent", ValueTraits<std::string>::type()},
                 {"position", ValueTraits<Vector3>::type()}};
    return t;
}

Value ValueTraits<BoneDesc>::to(const BoneDesc& b) { return std::vector<Value>{b.name, b.parent, b.position}; }

// Reads the elements in the order that type() and to() use. Missing or null ones keep their
// defaults, so an array holding just a name gives a root bone.
BoneDesc ValueTraits<BoneDesc>::from(const Value& v) {
    BoneDesc b;
    if (v.kind() != ValueKind::Array) return b;
    const auto& a = v.asArray();
    auto given = [&](size_t i) { return i < a.size() && !a[i].isNull(); };
    if (given(0)) b.name = a[0].asString();
    if (given(1)) b.parent = a[1].asString();
    if (given(2)) b.position = a[2].asVector3();
    return b;
}

int Skeleton::find(const std::string& bone) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == bone) return static_cast<int>(i);
    return -1;
}

std::string Skeleton::problem() const {
    if (names.size() > kMaxBones) return std::to_string(names.size()) + " bones (at most " + std::to_string(kMaxBones) + ")";
    // Checked before the loop below, which indexes parents by the number of names.
    if (parents.size() != names.size() || rest.size() != names.size())
        return "bone arrays of different sizes";
    if (!inverseBind.empty() && inverseBind.size() != names.size()) return "bind matrices for a different bone count";
    for (size_t i = 0; i < names.size(); ++i)
        if (parents[i] >= static_cast<int>(i) || parents[i] < -1)
            return "bone " + std::to_string(i) + " '" + names[i] + "' names parent " + std::to_string(parents[i]) +
                   ", not before it";
    return {};
}

// Needs parents and rest filled to the same size as names.
void Skeleton::bindAtRest() {
    std::vector<Matrix4x4> model(size());
    localToModel(parents, rest, model);
    inverseBind.resize(size());
    for (size_t i = 0; i < size(); ++i) inverseBind[i] = model[i].inverse();
}

// Writes error only on failure, so a caller that tests it must pass it in empty.
Skeleton Skeleton::fromDescs(const std::vector<BoneDesc>& bones, std::string& error) {
    Skeleton s;
    if (bones.size() > kMaxBones) {
        error = std::to_string(bones.size()) + " bones (at most " + std::to_string(kMaxBones) + ")";
        return {};
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneDesc& b = bones[i];
        if (b.name.empty() || s.find(b.name) >= 0) {
            error = "bone " + std::to_string(i) + (b.name.empty() ? " has no name" : " '" + b.name + "' is named twice");
            return {};
        }
        // Finds only bones already added, so a bone naming itself or a later one as its parent is
        // rejected.
        int parent = b.parent.empty() ? -1 : s.find(b.parent);
        if (!b.parent.empty() && parent < 0) {
            error = "bone '" + b.name + "' names parent '" + b.parent + "', not listed before it";
            return {};
        }
        // Subtraction is enough because no bone has a rest turn: a thigh at height 0.92 under hips
        // at 0.95 gets a local height of -0.03.
        Vector3 local = parent < 0 ? b.position : b.position - bones[static_cast<size_t>(parent)].position;
        s.names.push_back(b.name);
        s.parents.push_back(static_cast<int16_t>(parent));
        s.rest.push_back({local, Quaternion::identity()});
    }
    s.bindAtRest();
    return s;
}

}  // namespace engine
