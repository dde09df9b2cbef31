/*
 * Keeps the process-wide class registry and answers lookups by name, by type and up the
 * inheritance chain. Registry::add creates one ClassInfo per C++ type, which a ClassBuilder then
 * fills with fields and operations. A base is stored as a type and resolved on demand, so a
 * derived class may register before its base. Searches for a single member start at the class
 * itself, so its entries hide those of the same name in its bases.
 */
#include "engine/core/Reflection.h"

#include <unordered_map>

namespace engine {
namespace {
struct RegistryState {
    // Held by pointer so the addresses in both maps, and those given to callers, stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::string, ClassInfo*> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
};
// The local static is built on first use, so registrations that run during static initialisation
// work in whatever order the source files are initialised.
RegistryState& reg() {
    static RegistryState r;
    return r;
}
}  // namespace

std::string TypeDesc::name() const {
    switch (kind) {
        case ValueKind::Int: return enumNames.empty() ? "int" : "enum";
        case ValueKind::Object: {
            const ClassInfo* c = refClass();
            return c ? c->name : "reference";
        }
        case ValueKind::Asset: return AssetTypes::nameOf(cls);
        case ValueKind::Array:
            if (isRecord()) return "record";
            return "array of " + (element ? element->name() : std::string("?"));
        case ValueKind::Null: return "any";
        default: return Value::kindName(kind);
    }
}

// Uses the dynamic type, so an unregistered asset subclass yields null, not the entry for Asset.
const ClassInfo* Asset::classInfo() const { return Registry::find(std::type_index(typeid(*this))); }

namespace {
const bool assetRegistered = [] {
    ClassBuilder<Asset, Asset> b("Asset");
    b.property("name", [](const Asset& a) { return a.name; }, [](Asset& a, std::string n) { a.name = std::move(n); });
    return true;
}();
}  // namespace

const ClassInfo* TypeDesc::refClass() const { return Registry::find(cls); }

// Classes register before the game runs, so a base once found stays the same; type lookups
// hash the type's name, which the finders that walk every component would pay over and over.
const ClassInfo* ClassInfo::base() const {
    if (!baseCache_) baseCache_ = Registry::find(baseType);
    return baseCache_;
}

bool ClassInfo::isA(const ClassInfo* other) const {
    // The walk begins with this class, so a class is itself a match; a null other gives false.
    for (const ClassInfo* c = this; c; c = c->base())
        if (c == other) return true;
    return false;
}

const FieldInfo* ClassInfo::findField(const std::string& n) const {
    for (const ClassInfo* c = this; c; c = c->base())
        for (const auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::findOperation(const std::string& n) const {
    for (const ClassInfo* c = this; c; c = c->base())
        for (const auto& o : c->operations)
            if (o.name == n) return &o;
    return nullptr;
}

std::vector<const OperationInfo*> ClassInfo::findOperations(const std::string& n) const {
    std::vector<const OperationInfo*> out;
    for (const ClassInfo* c = this; c; c = c->base())
        for (const auto& o : c->operations)
            if (o.name == n) out.push_back(&o);
    return out;
}

ClassInfo& Registry::add(const std::string& name, std::type_index type, std::type_index base) {
    auto& r = reg();
    auto it = r.byType.find(type);
    // Registering a type again returns its existing entry and ignores the new name and base.
    if (it != r.byType.end()) return *it->second;
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    // A class passed as its own base is a root, as Asset is. Storing void ends the walks through
    // base(), which would otherwise return to the same class forever.
    info->baseType = base == type ? std::type_index(typeid(void)) : base;
    ClassInfo* p = info.get();
    r.classes.push_back(std::move(info));
    r.byName[name] = p;
    r.byType[type] = p;
    return *p;
}

const ClassInfo* Registry::find(const std::string& name) {
    auto& r = reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) {
    auto& r = reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() {
    std::vector<const ClassInfo*> out;
    for (auto& c : reg().classes) out.push_back(c.get());
    return out;
}

}  // namespace engine
