// A tree painted on a terrain: its position normalised to the terrain (each coordinate 0 to
// 1 of the terrain's size) and the attributes a renderer needs. Scene and asset files write
// it as an object with these member names.
#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"

namespace engine {

struct TreeInstance {
    Vector3 position;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float rotation = 0.0f;  // about the vertical axis, radians
    Color color = Color::white();
    Color lightmapColor = Color::white();
    int32_t prototypeIndex = 0;

    bool operator==(const TreeInstance&) const = default;
};

template <>
struct ValueTraits<TreeInstance> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Array};
        t.members = {{"position", {ValueKind::Vector3}}, {"widthScale", {ValueKind::Float}},
                     {"heightScale", {ValueKind::Float}}, {"rotation", {ValueKind::Float}},
                     {"color", {ValueKind::Color}},       {"lightmapColor", {ValueKind::Color}},
                     {"prototypeIndex", {ValueKind::Int}}};
        return t;
    }
    static Value to(const TreeInstance& t) {
        return std::vector<Value>{t.position, t.widthScale, t.heightScale, t.rotation,
                                  t.color,    t.lightmapColor, t.prototypeIndex};
    }
    // Members a file leaves out keep their defaults.
    static TreeInstance from(const Value& v) {
        TreeInstance t;
        if (v.kind() != ValueKind::Array) return t;
        const auto& m = v.asArray();
        auto has = [&](size_t i) { return i < m.size() && !m[i].isNull(); };
        if (has(0)) t.position = m[0].asVector3();
        if (has(1)) t.widthScale = m[1].asFloat();
        if (has(2)) t.heightScale = m[2].asFloat();
        if (has(3)) t.rotation = m[3].asFloat();
        if (has(4)) t.color = m[4].asColor();
        if (has(5)) t.lightmapColor = m[5].asColor();
        if (has(6)) t.prototypeIndex = m[6].asInt();
        return t;
    }
};

}  // namespace engine
