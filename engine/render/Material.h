// Materials: a shader name and named float, colour and vector properties (a water surface's
// "_WaveScale" and "WaveSpeed", a skin's "_Color"). Materials are shared assets that outlive
// a scene; code that changes one for a single object works on a copy (Renderer::material()).
// In asset files:
//   {"type": "Material", "name": "Water", "shader": "Water",
//    "floats": [{"name": "_WaveScale", "value": 0.07}],
//    "vectors": [{"name": "WaveSpeed", "value": [19, 9, -16, -7]}],
//    "colors": [{"name": "_Color", "value": "#3080C0"}]}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Vector4.h"

namespace engine {

template <class T>
struct MaterialProperty {
    std::string name;
    T value{};
};

template <class T>
struct ValueTraits<MaterialProperty<T>> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Array};
        t.members = {{"name", ValueTraits<std::string>::type()}, {"value", ValueTraits<T>::type()}};
        return t;
    }
    static Value to(const MaterialProperty<T>& p) { return std::vector<Value>{p.name, ValueTraits<T>::to(p.value)}; }
    static MaterialProperty<T> from(const Value& v) {
        const auto& a = v.asArray();
        MaterialProperty<T> p;
        if (a.size() > 0) p.name = a[0].asString();
        if (a.size() > 1) p.value = ValueTraits<T>::from(a[1]);
        return p;
    }
};

class Material : public Asset {
public:
    std::string shader = "Standard";
    std::vector<MaterialProperty<float>> floats;
    std::vector<MaterialProperty<Color>> colors;
    std::vector<MaterialProperty<Vector4>> vectors;

    // A property that is not set reads as zero (transparent black for colours).
    [[nodiscard]] float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    [[nodiscard]] Color getColor(std::string_view name) const;
    void setColor(std::string_view name, Color value);
    [[nodiscard]] Vector4 getVector(std::string_view name) const;
    void setVector(std::string_view name, Vector4 value);
    [[nodiscard]] bool hasProperty(std::string_view name) const;

    // The main colour ("_Color").
    [[nodiscard]] Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

    // A copy named "NAME (Instance)", for changes that must not reach the shared asset.
    [[nodiscard]] std::shared_ptr<Material> copy() const;
};

}  // namespace engine
