/*
 * Looks up and changes named shader properties held in three lists, one per value type. Getters
 * and setters search the same way, front to back, so both act on the first entry with a matching
 * name. The type registers itself while static objects are initialised, which ties the lists to
 * their field names.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
const bool materialRegistered = [] {
    AssetTypes::add<Material>("Material");
    ClassBuilder<Material, Asset>("Material")
        .field("shader", &Material::shader)
        .field("floats", &Material::floats)
        .field("colors", &Material::colors)
        .field("vectors", &Material::vectors);
    return true;
}();

// The pointer aims into the vector and holds only until the list next changes; the getters copy
// the value out at once.
template <class T>
const T* findIn(const std::vector<MaterialProperty<T>>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.name == name) return &p.value;
    return nullptr;
}

// Overwrites in place or appends, so setting a name twice leaves one entry.
template <class T>
void setIn(std::vector<MaterialProperty<T>>& list, std::string_view name, T value) {
    for (auto& p : list)
        if (p.name == name) {
            p.value = value;
            return;
        }
    list.push_back({std::string(name), value});
}
}  // namespace

float Material::getFloat(std::string_view name) const {
    const float* v = findIn(floats, name);
    return v ? *v : 0.0f;
}
void Material::setFloat(std::string_view name, float value) { setIn(floats, name, value); }

Color Material::getColor(std::string_view name) const {
    const Color* v = findIn(colors, name);
    return v ? *v : Color{0, 0, 0, 0};
}
void Material::setColor(std::string_view name, Color value) { setIn(colors, name, value); }

Vector4 Material::getVector(std::string_view name) const {
    const Vector4* v = findIn(vectors, name);
    return v ? *v : Vector4{};
}
void Material::setVector(std::string_view name, Vector4 value) { setIn(vectors, name, value); }

// Tells a property set to zero from one that is missing, which the getters cannot.
bool Material::hasProperty(std::string_view name) const {
    return findIn(floats, name) || findIn(colors, name) || findIn(vectors, name);
}

// Copying a copy adds the suffix again.
std::shared_ptr<Material> Material::copy() const {
    auto m = std::make_shared<Material>();
    m->name = name + " (Instance)";
    m->shader = shader;
    m->floats = floats;
    m->colors = colors;
    m->vectors = vectors;
    return m;
}

}  // namespace engine
