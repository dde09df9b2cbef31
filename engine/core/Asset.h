// Assets: named, shared data that scenes refer to by name (clips, materials, sprites, object
// templates, terrain data). The asset library keeps one instance per type and name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Asset classes register their fields like components do (ClassBuilder<AudioClip, Asset>),
// so asset files are read through the same registry.
class Asset : public Object {
public:
    std::string name;
    [[nodiscard]] const ClassInfo* classInfo() const override;
    [[nodiscard]] std::string displayName() const override { return name; }
    // What is wrong with the asset's data once its fields are read, one message each ("parts[2]:
    // no shape 'star'"); the asset file is refused when there is any.
    [[nodiscard]] virtual std::vector<std::string> problems() const { return {}; }
};

template <class T>
using AssetRef = std::shared_ptr<T>;

// Asset kinds by the names scene files use ("AudioClip", "Material", ...).
class AssetTypes {
public:
    using Factory = std::function<std::shared_ptr<Asset>()>;
    template <class T>
    static void add(const std::string& typeName) {
        table()[std::type_index(typeid(T))] = typeName;
        factories().insert_or_assign(typeName, Entry{std::type_index(typeid(T)), [] { return std::make_shared<T>(); }});
    }
    static std::string nameOf(std::type_index t) {
        auto it = table().find(t);
        return it == table().end() ? std::string("asset") : it->second;
    }
    struct Entry {
        std::type_index type;
        Factory make;
    };
    static const Entry* find(const std::string& typeName) {
        auto it = factories().find(typeName);
        return it == factories().end() ? nullptr : &it->second;
    }

private:
    static std::map<std::type_index, std::string>& table() {
        static std::map<std::type_index, std::string> t;
        return t;
    }
    static std::map<std::string, Entry>& factories() {
        static std::map<std::string, Entry> f;
        return f;
    }
};

}  // namespace engine
