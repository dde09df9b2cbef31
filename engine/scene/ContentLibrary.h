// Scenes and object templates as data. The content folder holds:
//   build.json            {"scenes": ["Boot", "Home", ...]}  the build list, boot scene first
//   scenes/NAME.json      a scene: {"objects": [OBJECT, ...]}
//   templates/NAME.json   an object template: {"object": OBJECT}
//   assets/*.json         shared assets: {"assets": [{"type": "AudioClip", "name": "click", ...}]}
// OBJECT = {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//           "template" (start from a template, then apply these keys), "components":
//           [{"class": "Text", "enabled": true, FIELD: VALUE, ...}], "children": [OBJECT, ...]}
// References are paths of names: "A/B/C" from a scene root, "A/B:Text" for a component.
// Inside a template, paths are relative to the template's root ("." is the root itself) and
// "/A/B" reaches the scene. A bad file is refused whole, with one error naming the file, the
// object path and the field: that includes numbers out of their field's range (a float
// beyond the float range, an integer beyond int32, a layer outside 0 to 31) and object trees
// deeper than kMaxObjectDepth, counted through templates, so a template that contains itself
// is refused too. A file larger than kMaxFileBytes is refused before it is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;
class GameObject;
class Transform;

// An object template (a prefab): an object tree kept as data and built on demand.
class ObjectTemplate : public Asset {
public:
    std::shared_ptr<const nlohmann::json> data;  // the OBJECT description
    std::string sourcePath;
};

class ContentLibrary {
public:
    static constexpr size_t kMaxObjectDepth = 64;
    // Some sixteen times the largest file made here (the island's terrain, half a megabyte):
    // parsed, content costs many times its size.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{8} << 20;

    explicit ContentLibrary(std::filesystem::path root);
    ~ContentLibrary();

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    // Reads build.json; false with `error` set when it is missing or malformed.
    bool readBuildList(std::vector<std::string>& out, std::string& error) const;

    // Builds the named scene dormant, or returns null with `error` naming what is wrong.
    std::unique_ptr<Scene> loadScene(const std::string& name, std::string& error);
    // Builds a scene from JSON text (tests, tools); `file` names it in errors.
    std::unique_ptr<Scene> loadSceneText(const std::string& name, const std::string& text, const std::string& file,
                                         std::string& error);

    // Shared assets, loaded once and kept across scene loads.
    std::shared_ptr<Asset> findAsset(const std::string& typeName, const std::string& name, std::string& error);
    template <class T>
    std::shared_ptr<T> asset(const std::string& typeName, const std::string& name) {
        std::string error;
        return std::dynamic_pointer_cast<T>(findAsset(typeName, name, error));
    }
    // Adds an asset made in code (tests, generated content).
    void addAsset(const std::string& typeName, std::shared_ptr<Asset> a);
    std::shared_ptr<ObjectTemplate> findTemplate(const std::string& name, std::string& error);

    // Builds a template into `scene` under `parent` (null: a root) at a world pose and wakes it.
    GameObject* instantiate(const ObjectTemplate& tpl, Scene& scene, Transform* parent, Vector3 position,
                            Quaternion rotation, std::string& error);

    // Checks run on every scene before it is accepted (e.g. button bindings name real
    // operations). A check appends errors as "object path: field: message".
    using Validator = void (*)(const Scene&, std::vector<std::string>& errors);
    static void addValidator(Validator v);

    static ContentLibrary* current();
    static void setCurrent(ContentLibrary* lib);

private:
    class Builder;
    std::unique_ptr<Scene> buildScene(const std::string& name, const nlohmann::json& doc, const std::string& file,
                                      std::string& error);
    bool loadAssetFiles(std::string& error);
    // A Mesh asset given as a glTF file: the mesh and its clips into the asset table.
    bool importModel(const std::filesystem::path& assetFile, const nlohmann::json& desc, const std::string& name,
                     std::string& why);
    std::filesystem::path root_;
    bool assetsLoaded_ = false;
    std::map<std::string, std::map<std::string, std::shared_ptr<Asset>>> assets_;  // type -> name -> asset
    std::map<std::string, std::shared_ptr<ObjectTemplate>> templates_;
};

// Game-facing helpers on the current content library and scene.
GameObject* instantiate(const std::shared_ptr<ObjectTemplate>& tpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Copies a live object tree (components and their registered fields; references into the
// copied tree are pointed at the copy).
GameObject* instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
