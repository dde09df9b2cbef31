// A kind of tree a terrain paints: the object template that draws it and the trunk that
// collides (an upright capsule, scaled per instance by its width and height scales).
#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace engine {

struct TreePrototype {
    std::string prefab;  // the object template's name
    float colliderRadius = 0.3f;
    float colliderHeight = 6.0f;  // 0: the tree does not collide

    bool operator==(const TreePrototype&) const = default;
};

template <>
struct ValueTraits<TreePrototype> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Array};
        t.members = {{"prefab", {ValueKind::String}},
                     {"colliderRadius", {ValueKind::Float}},
                     {"colliderHeight", {ValueKind::Float}}};
        return t;
    }
    static Value to(const TreePrototype& p) { return std::vector<Value>{p.prefab, p.colliderRadius, p.colliderHeight}; }
    static TreePrototype from(const Value& v) {
        TreePrototype p;
        if (v.kind() != ValueKind::Array) return p;
        const auto& m = v.asArray();
        auto has = [&](size_t i) { return i < m.size() && !m[i].isNull(); };
        if (has(0)) p.prefab = m[0].asString();
        if (has(1)) p.colliderRadius = m[1].asFloat();
        if (has(2)) p.colliderHeight = m[2].asFloat();
        return p;
    }
};

}  // namespace engine
