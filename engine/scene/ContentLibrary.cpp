/*
 * Turns JSON content files into scenes, assets and object templates, and copies objects at run
 * time. Building takes two passes: objects and components are created first while their field
 * values are queued as pointers into the JSON, then assignFields() parses and sets them once the
 * reference targets exist. Asset files are loaded together at the first asset lookup, templates
 * one at a time by name, and parsed trees are shared between libraries through a cache that lasts
 * for the run. Loading reports failure as text in `error`, while the free instantiate functions
 * log it and return null.
 */
#include "engine/scene/ContentLibrary.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/GltfImport.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
// Not owned: whoever calls setCurrent() keeps the library alive, and the destructor clears this
// pointer if it still names the dying library.
ContentLibrary* g_library = nullptr;

// A function-local static is built on first use, so addValidator() also works from static
// initialisers in other source files, whatever order those run in.
std::vector<ContentLibrary::Validator>& validators() {
    static std::vector<ContentLibrary::Validator> v;
    return v;
}

// False with `why` ("cannot be read", or how far over the size limit it is).
bool readFile(const fs::path& p, std::string& out, std::string& why) {
    // With an error_code, file_size() does not throw. If the size cannot be had, the check is
    // passed over and opening the file below decides.
    std::error_code ec;
    if (const uintmax_t size = fs::file_size(p, ec); !ec && size > ContentLibrary::kMaxFileBytes) {
        why = std::to_string(size) + " bytes, more than the " + std::to_string(ContentLibrary::kMaxFileBytes) +
              " a content file may have";
        return false;
    }
    // Binary mode keeps the bytes as they are on disk, with no line-end translation.
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        // findTemplate() compares `why` with exactly this text to tell a missing template from an
        // oversized one, so both places must change together.
        why = "cannot be read";
        return false;
    }
    // An empty file gives an empty text and still returns true; judging it is left to the parser.
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// An object path as errors show it: a tree refused for its depth would otherwise print every
// level, so only the first and last three names of a long path are kept.
std::string shortPath(const std::string& path) {
    std::vector<std::string> names;
    for (size_t b = 0;;) {
        size_t e = path.find('/', b);
        names.push_back(path.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    // Ten names a to j come out as a/b/c/.../h/i/j: indexes 3 to 6 are skipped, and index 3 also
    // writes the dots. Eight names or fewer are returned unchanged.
    if (names.size() <= 8) return path;
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i == 3) out += "/...";
        if (i >= 3 && i + 3 < names.size()) continue;
        out += (out.empty() ? "" : "/") + names[i];
    }
    return out;
}

// Where a reader failure sits, in the content's own terms: scene objects are the elements
// of "objects" and "children" (and a template's "object"), assets the elements of "assets";
// what lies below the innermost one is the field.
std::string describeFailure(const std::string& file, const JsonReader::Failure& f) {
    // For the steps objects, [2] named Lion, children, [0] without a name, position, [1], the loop
    // collects "Lion" and "[0]" and leaves fieldFrom at 4. The message then reads: object
    // 'Lion/[0]': field 'position[1]'.
    std::vector<std::string> objects;
    std::string kind = "object";
    size_t fieldFrom = 0;
    const auto& w = f.where;
    for (size_t i = 0; i < w.size(); ++i) {
        bool level = i == 0 && w[i].key == "object";
        // A list counts as a level only if it starts right where the previous level ended. A
        // "children" array deeper inside some component's field is therefore shown as part of the
        // field and not as an object.
        if (w[i].isIndex() && i > 0 && i - 1 == fieldFrom && !w[i - 1].isIndex()) {
            const std::string& list = w[i - 1].key;
            level = list == "objects" || list == "children" || list == "assets";
            if (list == "assets") kind = "asset";
        }
        if (!level) continue;
        objects.push_back(w[i].name.empty() ? "[" + std::to_string(w[i].index) + "]" : w[i].name);
        fieldFrom = i + 1;
    }
    std::string path;
    for (const auto& o : objects) path += (path.empty() ? "" : "/") + o;
    path = shortPath(path);
    std::string field;
    for (size_t i = fieldFrom; i < w.size(); ++i)
        field += w[i].isIndex() ? "[" + std::to_string(w[i].index) + "]" : (field.empty() ? "" : ".") + w[i].key;
    std::string out = file + ": ";
    if (!objects.empty()) out += kind + " '" + path + "': ";
    if (!field.empty()) out += "field '" + field + "': ";
    out += f.message;
    // A line of 0 means the failure has no position, and the suffix is left out.
    if (f.line) out += " (line " + std::to_string(f.line) + ", column " + std::to_string(f.column) + ")";
    return out;
}

bool parseJson(const std::string& text, const std::string& file, json& out, std::string& error) {
    JsonReader::Failure failure;
    if (JsonReader::parse(text, out, failure)) return true;
    error = describeFailure(file, failure);
    return false;
}

// Parsed content files, kept for the run: every fresh host (each console script, each retry
// of a scene) would otherwise parse the same large asset files again. A file is looked up by
// its path and its whole text, so an edited file is parsed anew; the trees are never changed
// after parsing, and each library still builds its own objects and assets from them.
std::shared_ptr<const json> parseCached(const fs::path& p, std::string text, std::string& error) {
    struct Entry {
        std::string text;
        std::shared_ptr<const json> doc;
    };
    // Keyed by path with one entry per file, so an edited file replaces its old tree here.
    static std::unordered_map<std::string, Entry> cache;
    auto it = cache.find(p.string());
    if (it != cache.end() && it->second.text == text) return it->second.doc;
    auto doc = std::make_shared<json>();
    if (!parseJson(text, p.string(), *doc, error)) return nullptr;
    // A failed parse never gets this far and is tried again next time. Trees handed out earlier
    // outlive a replaced entry, because their holders share ownership.
    cache[p.string()] = Entry{std::move(text), doc};
    return doc;
}

// Whole numbers arrive as int64 or, above its range, uint64; both are held to [lo, hi].
bool wholeNumberIn(const json& j, int64_t lo, int64_t hi, int64_t& out) {
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // Compared as unsigned before the cast, so a value above the int64 range is refused and
        // cannot wrap to a negative one. This needs hi to be zero or more, since a negative hi
        // would turn into a huge limit.
        if (u > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int64_t>(u);
        return out >= lo;
    }
    if (!j.is_number_integer()) return false;
    out = j.get<int64_t>();
    return out >= lo && out <= hi;
}

// A number that a float holds: finite doubles beyond the float range are refused rather than
// turned into infinities.
bool floatOf(const json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
    // 1e39 fails here as the float limit is about 3.4e38, while a tiny value such as 1e-50 passes
    // and becomes 0.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

// "A name" is safe as a file name below a content folder: no separators, no dot-dot.
bool safeName(const std::string& n) {
    if (n.empty() || n == "." || n == ".." || n.size() > 200) return false;
    // Read as unsigned char because bytes of 0x80 and above, as in UTF-8 names, could be negative
    // as plain char and would then be taken for control characters.
    for (unsigned char c : n)
        if (c == '/' || c == '\\' || c < 0x20) return false;
    return true;
}

// Reads n numbers; on failure `why` says what was expected, or which element a float
// cannot hold.
bool parseVector(const json& j, size_t n, float* out, std::string& why, const char* shape) {
    // Filled in before the checks, so `why` holds text even after success; callers must go by the
    // return value. Elements before a bad one have already been written to `out`.
    why = std::string("expected ") + shape;
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        if (!floatOf(j[i], out[i])) {
            // The Color case of Builder::parse() looks for the words "out of range" in this
            // message to pass it on unchanged.
            why = "[" + std::to_string(i) + "]: number out of range for a float (" + j[i].dump() + ")";
            return false;
        }
    }
    return true;
}

// Takes #RRGGBB or #RRGGBBAA in either letter case. "#FF8000" gives r = 255/255 = 1, g = 128/255,
// about 0.502, b = 0, and an alpha of 1 because no fourth pair is given. On failure `c` may be
// partly written.
bool parseHexColor(const std::string& s, Color& c) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    auto hex = [&](size_t i, float& out) {
        unsigned v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char ch = s[k];
            v <<= 4;
            if (ch >= '0' && ch <= '9') v |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') v |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') v |= static_cast<unsigned>(ch - 'A' + 10);
            else return false;
        }
        out = static_cast<float>(v) / 255.0f;
        return true;
    };
    c.a = 1.0f;
    return hex(1, c.r) && hex(3, c.g) && hex(5, c.b) && (s.size() == 7 || hex(7, c.a));
}

// Declared ahead of the flag below because initialisers within one source file run in order of
// declaration, and that one uses this string. parse() also compares with it to send template names
// to findTemplate().
const std::string kTemplateType = "ObjectTemplate";
// The flag's value carries nothing; its initialiser runs at start-up to register ObjectTemplate as
// an asset type, which lets component fields refer to templates by name.
const bool templateTypeRegistered = [] {
    AssetTypes::add<ObjectTemplate>(kTemplateType);
    ClassBuilder<ObjectTemplate, Asset> b(kTemplateType.c_str());
    return true;
}();
}  // namespace

ContentLibrary* ContentLibrary::current() { return g_library; }
void ContentLibrary::setCurrent(ContentLibrary* lib) { g_library = lib; }
void ContentLibrary::addValidator(Validator v) { validators().push_back(v); }

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}
ContentLibrary::~ContentLibrary() {
    // Another library may have been made current in the meantime, and that one must stay.
    if (g_library == this) g_library = nullptr;
}

// Reads the scene names of build.json in file order. `out` is cleared only once the file's shape
// is accepted, and after a bad name it holds the names before it, so use it only on true.
bool ContentLibrary::readBuildList(std::vector<std::string>& out, std::string& error) const {
    fs::path p = root_ / "build.json";
    std::string text;
    if (std::string why; !readFile(p, text, why)) {
        error = p.string() + ": " + why;
        return false;
    }
    json j;
    if (!parseJson(text, p.string(), j, error)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        error = p.string() + ": expected {\"scenes\": [names...]}";
        return false;
    }
    out.clear();
    for (auto& s : j["scenes"]) {
        // The same test loadScene() applies, so a bad name is found while reading the list and not
        // when its scene is first wanted.
        if (!s.is_string() || !safeName(s.get<std::string>())) {
            error = p.string() + ": scene names must be plain names";
            return false;
        }
        out.push_back(s.get<std::string>());
    }
    return true;
}

// Needs a non-null asset, and replaces one of the same type and name. An asset added before the
// files are loaded counts as taken there: a file asset of that type and name is then an error,
// unless it is a mesh imported from glTF.
void ContentLibrary::addAsset(const std::string& typeName, std::shared_ptr<Asset> a) {
    // std::move is only a cast here; the pointer is taken by the assignment itself, after a->name
    // has been read.
    assets_[typeName][a->name] = std::move(a);
}

// Builds objects from descriptions into a scene: pass one creates every object and
// component, pass two sets the fields once every reference target exists.
class ContentLibrary::Builder {
public:
    // The library and scene are held by reference and must outlive the builder. `file` serves only
    // to name the source in messages, which is why a template gets a builder of its own.
    Builder(ContentLibrary& lib, Scene& scene, std::string file) : lib_(lib), scene_(scene), file_(std::move(file)) {}

    // Builds an object that may be an instance of a template: the template's tree is made first,
    // then the keys written beside "template" are applied over it. An object without that key goes
    // straight to buildOne(). Null means failure, with the reason in error().
    GameObject* build(const json& obj, Transform* parent, GameObject* context, const std::string& parentPath) {
        if (!obj.is_object()) return fail(parentPath, "", "an object must be a JSON object");
        std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "";
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        GameObject* go = nullptr;
        if (obj.contains("template")) {
            if (!obj["template"].is_string()) return fail(path, "template", "expected a template name");
            std::string terr;
            auto tpl = lib_.findTemplate(obj["template"].get<std::string>(), terr);
            if (!tpl) return fail(path, "template", terr);
            // The queued fields will point into this JSON, so it has to stay alive until
            // assignFields() has run.
            keep_.push_back(tpl->data);
            Builder inner(lib_, scene_, tpl->sourcePath);
            inner.depth_ = depth_;  // a template nested in itself ends at the depth limit
            // The queue travels through the inner builder and back, which keeps one list in build
            // order: the template's own values come ahead of the instance's overrides.
            inner.pending_ = std::move(pending_);
            // No context is passed, since the template's root becomes the context for references
            // written inside the template.
            go = inner.buildOne(*tpl->data, parent, nullptr, parentPath, true);
            pending_ = std::move(inner.pending_);
            for (auto& k : inner.keep_) keep_.push_back(k);
            if (!go) {
                error_ = inner.error_;
                return nullptr;
            }
            if (!name.empty()) go->name = name;
            // Overrides use the outer context, so a reference beside "template" is resolved from
            // where the instance is written and not from inside the template. Children listed here
            // are added to those the template brought.
            if (!applyObjectKeys(obj, go, context, path, true)) return nullptr;
            return go;
        }
        return buildOne(obj, parent, context, parentPath, false);
    }

    // Builds the object that `obj` itself spells out, then its components and children through
    // applyObjectKeys(). templateRoot marks the top of a template, whose object becomes the
    // starting point for references below it.
    GameObject* buildOne(const json& obj, Transform* parent, GameObject* context, const std::string& parentPath,
                         bool templateRoot) {
        if (!obj.is_object()) return fail(parentPath, "", "an object must be a JSON object");
        if (obj.contains("template") && !templateRoot) return build(obj, parent, context, parentPath);
        std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "";
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (name.empty()) return fail(path, "name", "every object needs a name");
        // Tested before anything is created. It bounds the recursion through build(), also for a
        // template that has itself among its children, as the depth is carried into the inner
        // builder.
        if (depth_ >= ContentLibrary::kMaxObjectDepth)
            return fail(path, "children",
                        "the object tree is deeper than " + std::to_string(ContentLibrary::kMaxObjectDepth) + " levels");
        GameObject* go = scene_.createObject(name, parent, true);
        // The root of a template instance is the context its own references are resolved in.
        GameObject* ctx = templateRoot ? go : context;
        if (!applyObjectKeys(obj, go, ctx, path, false)) return nullptr;
        return go;
    }

    // Second pass, to be run once after the last build(). Values are set in queue order, so if a
    // template gives a field 3 and the instance gives it 5, both are set in turn and 5 remains. It
    // stops at the first failure with earlier fields already set, so the caller has to discard
    // what was built.
    bool assignFields() {
        for (auto& p : pending_) {
            Value v;
            std::string err;
            if (!parse(*p.value, p.field->type, p.context, v, err)) {
                fail(p.objectPath, p.className + "." + p.field->name, err);
                return false;
            }
            p.field->set(*p.component, v);
        }
        return true;
    }

    [[nodiscard]] const std::string& error() const { return error_; }
    // For values outside any object tree, such as asset fields. With no context, an object path is
    // looked up from the top of the scene.
    bool parseValue(const json& j, const TypeDesc& t, Value& out, std::string& err) {
        return parse(j, t, nullptr, out, err);
    }

private:
    // One field waiting for the second pass. The pointers own nothing: the component belongs to
    // the scene, and `value` points into a JSON tree held by keep_ or by the caller. The path and
    // class name are there for the error message.
    struct Pending {
        Component* component;
        const FieldInfo* field;
        const json* value;
        GameObject* context;
        std::string objectPath;
        std::string className;
    };

    // Keeps the first error, which lies nearest the cause. It returns null so that builders can
    // return its result directly; functions returning bool write `fail(...) != nullptr`, which is
    // false.
    GameObject* fail(const std::string& path, const std::string& field, const std::string& msg) {
        if (error_.empty())
            error_ = file_ + ": object '" + shortPath(path) + "'" + (field.empty() ? "" : ": field '" + field + "'") + ": " + msg;
        return nullptr;
    }

    // Shared by new objects and template overrides. A key that is absent leaves the object as it
    // is, which is how an instance keeps the template's tag, position and so on.
    bool applyObjectKeys(const json& obj, GameObject* go, GameObject* context, const std::string& path,
                         bool overriding) {
        // A key handled below must also be listed here, or it is refused as unknown. "comment" is
        // accepted and then ignored.
        static const char* kKeys[] = {"name",  "tag",      "layer",      "active",   "position", "rotation",
                                      "scale", "template", "components", "children", "comment"};
        // Checked before anything is applied, so a misspelt key gives an error instead of being
        // silently dropped.
        for (auto& [key, val] : obj.items()) {
            bool known = false;
            for (const char* k : kKeys) known = known || key == k;
            if (!known) return fail(path, key, "unknown object key") != nullptr;
        }
        if (obj.contains("tag")) {
            if (!obj["tag"].is_string()) return fail(path, "tag", "expected a string") != nullptr;
            go->tag = obj["tag"].get<std::string>();
        }
        if (obj.contains("layer")) {
            int64_t layer = 0;
            if (!wholeNumberIn(obj["layer"], 0, 31, layer))
                return fail(path, "layer", "expected a layer number 0 to 31") != nullptr;
            go->layer = static_cast<int>(layer);
        }
        if (obj.contains("active")) {
            if (!obj["active"].is_boolean()) return fail(path, "active", "expected true or false") != nullptr;
            go->setActive(obj["active"].get<bool>());
        }
        float v[3];
        std::string why;
        if (obj.contains("position")) {
            if (!parseVector(obj["position"], 3, v, why, "[x, y, z]")) return fail(path, "position", why) != nullptr;
            go->transform()->setLocalPosition({v[0], v[1], v[2]});
        }
        if (obj.contains("rotation")) {
            if (!parseVector(obj["rotation"], 3, v, why, "Euler angles [x, y, z]"))
                return fail(path, "rotation", why) != nullptr;
            go->transform()->setLocalEulerAngles({v[0], v[1], v[2]});
        }
        if (obj.contains("scale")) {
            if (!parseVector(obj["scale"], 3, v, why, "[x, y, z]")) return fail(path, "scale", why) != nullptr;
            go->transform()->setLocalScale({v[0], v[1], v[2]});
        }
        if (obj.contains("components")) {
            const json& comps = obj["components"];
            if (!comps.is_array()) return fail(path, "components", "expected an array") != nullptr;
            // An object's own components are queued before those of its children. References may
            // still point at children, as nothing is resolved until the second pass.
            for (const json& c : comps)
                if (!addComponent(c, go, context, path, overriding)) return false;
        }
        if (obj.contains("children")) {
            const json& kids = obj["children"];
            if (!kids.is_array()) return fail(path, "children", "expected an array") != nullptr;
            // Counts the level while its children are built. An early return leaves the count
            // raised, which does not matter because a failed builder is not used again.
            ++depth_;
            for (const json& k : kids)
                if (!build(k, go->transform(), context, path)) return false;
            --depth_;
        }
        return true;
    }

    // Adds or finds the component that `c` names and queues its fields. Field names are checked
    // now, their values only in assignFields().
    bool addComponent(const json& c, GameObject* go, GameObject* context, const std::string& path, bool overriding) {
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
            return fail(path, "components", "each component needs a \"class\"") != nullptr;
        std::string cls = c["class"].get<std::string>();
        const ClassInfo* info = Registry::find(cls);
        // Transform is accepted without a factory because a newly created object already has one,
        // which is looked up below.
        if (!info || info->isStaticClass || (!info->factory && cls != "Transform"))
            return fail(path, cls, "unknown component class '" + cls + "'") != nullptr;
        Component* comp = nullptr;
        // In an override, an entry changes the component the template already made instead of
        // adding a second one; a class the template lacks is added. Outside overrides each entry
        // adds a component, so one class may be listed twice.
        if (overriding || cls == "Transform") comp = go->getComponent(*info);
        if (!comp) comp = go->addComponent(*info);
        if (!comp) return fail(path, cls, "cannot create a '" + cls + "'") != nullptr;
        for (auto& [key, val] : c.items()) {
            if (key == "class" || key == "comment") continue;
            if (key == "enabled") {
                if (!val.is_boolean()) return fail(path, cls + ".enabled", "expected true or false") != nullptr;
                // Set at once, since a plain true or false depends on no other object.
                comp->setEnabled(val.get<bool>());
                continue;
            }
            const FieldInfo* f = info->findField(key);
            if (!f || !f->set) return fail(path, cls + "." + key, "unknown field of " + cls) != nullptr;
            // The address is that of the element inside the JSON tree, not of a copy, so the tree
            // must neither change nor die before the second pass.
            pending_.push_back(Pending{comp, f, &val, context, path, cls});
        }
        return true;
    }

    // Finds what a reference such as "Body/Arm:Collider" names: the part after the last colon is a
    // class, the rest an object path. Without a class, the type of the field decides which
    // component is taken. Null comes with a reason in `err`.
    Object* resolveRef(const std::string& ref, const TypeDesc& t, GameObject* context, std::string& err) {
        std::string objPath = ref, compClass;
        if (size_t colon = ref.rfind(':'); colon != std::string::npos) {
            objPath = ref.substr(0, colon);
            compClass = ref.substr(colon + 1);
        }
        GameObject* target = nullptr;
        // Inside a template, paths start at the instance's root, so two instances each find their
        // own parts; "." or an empty path is the root itself. A leading slash leaves the template:
        // "/World/Gate" is looked up in the scene as "World/Gate".
        if (context && (objPath.empty() || objPath[0] != '/')) {
            if (objPath == "." || objPath.empty()) target = context;
            else if (Transform* tr = context->transform()->find(objPath)) target = tr->gameObject();
        } else {
            std::string p = !objPath.empty() && objPath[0] == '/' ? objPath.substr(1) : objPath;
            target = scene_.findByPath(p);
        }
        if (!target) {
            err = "no object at '" + objPath + "'";
            return nullptr;
        }
        const ClassInfo* want = t.refClass();
        if (!want) {
            err = "the field's class is not registered";
            return nullptr;
        }
        // A named class has to be present on the object and also be the field's class or derive
        // from it. That lets a reference choose a particular component where the field accepts a
        // base class.
        if (!compClass.empty()) {
            const ClassInfo* named = Registry::find(compClass);
            if (!named) {
                err = "unknown class '" + compClass + "'";
                return nullptr;
            }
            Component* comp = target->getComponent(*named);
            if (!comp) {
                err = "'" + objPath + "' has no " + compClass;
                return nullptr;
            }
            if (!named->isA(want)) {
                err = compClass + " is not a " + want->name;
                return nullptr;
            }
            return comp;
        }
        // A GameObject is the target itself and not one of its components, so it is returned
        // before the component lookup.
        if (want == Registry::of<GameObject>()) return target;
        Component* comp = target->getComponent(*want);
        if (!comp) err = "'" + objPath + "' has no " + want->name;
        return comp;
    }

    // Converts JSON to the kind of value that `t` describes, recursing for arrays and records.
    // `out` is meaningful only on true, and `err` may hold leftover text even then.
    bool parse(const json& j, const TypeDesc& t, GameObject* context, Value& out, std::string& err) {
        switch (t.kind) {
            case ValueKind::Null:  // any
                if (j.is_null()) out = Value();
                else if (j.is_boolean()) out = j.get<bool>();
                else if (j.is_number_integer()) {
                    // Integers are tested before numbers in general, because is_number() is true
                    // for both. In an untyped field 3 therefore becomes an int and 3.0 a float.
                    int64_t v = 0;
                    if (!wholeNumberIn(j, INT32_MIN, INT32_MAX, v)) return (err = "integer out of range"), false;
                    out = static_cast<int32_t>(v);
                } else if (j.is_number()) {
                    float f = 0;
                    if (!floatOf(j, f)) return (err = "number out of range for a float"), false;
                    out = f;
                }
                else if (j.is_string()) out = j.get<std::string>();
                else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
                    // An untyped field names no class to look for, so the reference is resolved as
                    // one to a GameObject.
                    TypeDesc any{ValueKind::Object, std::type_index(typeid(GameObject))};
                    Object* o = resolveRef(j["ref"].get<std::string>(), any, context, err);
                    if (!o) return false;
                    out = o;
                } else {
                    err = "expected a number, string, bool, null or {\"ref\": path}";
                    return false;
                }
                return true;
            case ValueKind::Bool:
                if (!j.is_boolean()) return (err = "expected true or false"), false;
                out = j.get<bool>();
                return true;
            case ValueKind::Int:
                if (j.is_number_integer()) {
                    int64_t v = 0;
                    if (!wholeNumberIn(j, INT32_MIN, INT32_MAX, v))
                        return (err = "integer out of range (" + j.dump() + ")"), false;
                    out = static_cast<int32_t>(v);
                    return true;
                }
                if (j.is_string() && !t.enumNames.empty()) {
                    // A name stands for its position in the list: with the names Low, Mid and
                    // High, "High" is stored as 2. Reordering enumNames changes what existing
                    // content means.
                    for (size_t i = 0; i < t.enumNames.size(); ++i)
                        if (t.enumNames[i] == j.get<std::string>()) {
                            out = static_cast<int32_t>(i);
                            return true;
                        }
                    err = "unknown value '" + j.get<std::string>() + "'";
                    return false;
                }
                err = t.enumNames.empty() ? "expected an integer" : "expected one of the enum's names";
                return false;
            case ValueKind::Float: {
                if (!j.is_number()) return (err = "expected a number"), false;
                float f = 0;
                if (!floatOf(j, f)) return (err = "number out of range for a float (" + j.dump() + ")"), false;
                out = f;
                return true;
            }
            case ValueKind::String:
                if (!j.is_string()) return (err = "expected a string"), false;
                out = j.get<std::string>();
                return true;
            case ValueKind::Vector2: {
                float v[2];
                if (!parseVector(j, 2, v, err, "[x, y]")) return false;
                out = Vector2{v[0], v[1]};
                return true;
            }
            case ValueKind::Vector3: {
                float v[3];
                if (!parseVector(j, 3, v, err, "[x, y, z]")) return false;
                out = Vector3{v[0], v[1], v[2]};
                return true;
            }
            case ValueKind::Color: {
                Color c;
                // Alpha starts at 1 for the three-number form. With [1, 0, 0] the four-number
                // attempt stops at the size check before writing anything, so the second attempt
                // fills v[0] to v[2] and v[3] is still 1.
                float v[4] = {0, 0, 0, 1};
                if (j.is_string() && parseHexColor(j.get<std::string>(), c)) out = c;
                else if (parseVector(j, 4, v, err, "[r, g, b, a]") ||
                         (j.is_array() && j.size() == 3 && parseVector(j, 3, v, err, "[r, g, b]")))
                    out = Color{v[0], v[1], v[2], v[3]};
                else if (err.find("out of range") != std::string::npos) return false;
                else return (err = "expected [r, g, b, a] or \"#RRGGBB\""), false;
                return true;
            }
            case ValueKind::Object: {
                // null is a valid way to leave a reference empty, unlike a path that finds
                // nothing, which is an error.
                if (j.is_null()) {
                    out = Value();
                    return true;
                }
                if (!j.is_string()) return (err = "expected a path or null"), false;
                Object* o = resolveRef(j.get<std::string>(), t, context, err);
                if (!o) return false;
                out = o;
                return true;
            }
            case ValueKind::Asset: {
                if (j.is_null()) {
                    out = Value();
                    return true;
                }
                if (!j.is_string()) return (err = "expected an asset name or null"), false;
                std::string typeName = AssetTypes::nameOf(t.cls);
                // Templates live in files of their own and are loaded by name when first needed,
                // so they are not found through findAsset().
                std::shared_ptr<Asset> a = typeName == kTemplateType
                                               ? std::static_pointer_cast<Asset>(lib_.findTemplate(j.get<std::string>(), err))
                                               : lib_.findAsset(typeName, j.get<std::string>(), err);
                if (!a) return false;
                out = a;
                return true;
            }
            case ValueKind::Array: {
                if (t.isRecord()) {
                    if (!j.is_object()) return (err = "expected an object with " + memberList(t)), false;
                    // Unknown members are refused first, because the loop over the declared
                    // members would never notice them.
                    for (auto& [k, v] : j.items()) {
                        bool known = false;
                        for (auto& m : t.members) known = known || m.first == k;
                        if (!known) return (err = "unknown member '" + k + "' (expected " + memberList(t) + ")"), false;
                    }
                    std::vector<Value> members;
                    // A record travels as an array in the declared order of its members. A member
                    // missing from the JSON still adds an empty value, so those after it keep
                    // their positions.
                    for (auto& [mname, mtype] : t.members) {
                        Value mv;
                        if (j.contains(mname) && !parse(j[mname], mtype, context, mv, err)) {
                            err = mname + ": " + err;
                            return false;
                        }
                        members.push_back(std::move(mv));
                    }
                    out = std::move(members);
                    return true;
                }
                if (!j.is_array()) return (err = "expected an array"), false;
                std::vector<Value> items;
                items.reserve(j.size());
                for (size_t i = 0; i < j.size(); ++i) {
                    Value e;
                    if (!parse(j[i], *t.element, context, e, err)) {
                        // Each level puts its place in front, so a bad member x in the third
                        // element reads "[2]: x: expected a number".
                        err = "[" + std::to_string(i) + "]: " + err;
                        return false;
                    }
                    items.push_back(std::move(e));
                }
                out = std::move(items);
                return true;
            }
        }
        return false;
    }

    static std::string memberList(const TypeDesc& t) {
        std::string s;
        for (auto& m : t.members) s += (s.empty() ? "" : ", ") + m.first;
        return s;
    }

    ContentLibrary& lib_;
    Scene& scene_;
    std::string file_;
    std::string error_;
    std::vector<Pending> pending_;
    // Owners of the template trees that pending_ points into, including those handed back by inner
    // builders.
    std::vector<std::shared_ptr<const json>> keep_;
    size_t depth_ = 0;  // objects above the one being built
};

// Reads root/scenes/<name>.json. This route records sourcePath on the scene; loadSceneText() does
// not.
std::unique_ptr<Scene> ContentLibrary::loadScene(const std::string& name, std::string& error) {
    if (!safeName(name)) {
        error = "'" + name + "' is not a scene name";
        return nullptr;
    }
    fs::path p = root_ / "scenes" / (name + ".json");
    std::string text;
    if (std::string why; !readFile(p, text, why)) {
        error = p.string() + ": " + why;
        return nullptr;
    }
    auto doc = parseCached(p, std::move(text), error);
    if (!doc) return nullptr;
    auto scene = buildScene(name, *doc, p.string(), error);
    if (scene) scene->sourcePath = p.string();
    return scene;
}

std::unique_ptr<Scene> ContentLibrary::loadSceneText(const std::string& name, const std::string& text,
                                                     const std::string& file, std::string& error) {
    // Parsed afresh and held in a local, which is long enough: buildScene() has finished with its
    // queued pointers by the time it returns.
    json j;
    if (!parseJson(text, file, j, error)) return nullptr;
    return buildScene(name, j, file, error);
}

// Either returns a complete scene or null with `error` set; on failure the half-built scene is
// destroyed together with its objects. The scene is not woken here.
std::unique_ptr<Scene> ContentLibrary::buildScene(const std::string& name, const json& j, const std::string& file,
                                                  std::string& error) {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        error = file + ": expected {\"objects\": [...]}";
        return nullptr;
    }
    for (auto& [key, val] : j.items())
        if (key != "objects" && key != "comment") {
            error = file + ": unknown scene key '" + key + "'";
            return nullptr;
        }
    // Declared before the builder, which refers to it, so the builder is destroyed first.
    auto scene = std::make_unique<Scene>(name);
    Builder b(*this, *scene, file);
    for (const json& o : j["objects"])
        if (!b.build(o, nullptr, nullptr, "")) {
            error = b.error();
            return nullptr;
        }
    if (!b.assignFields()) {
        error = b.error();
        return nullptr;
    }
    std::vector<std::string> problems;
    // Validators run after the second pass and so see the final field values. They all run, but
    // only the first problem is reported.
    for (Validator v : validators()) v(*scene, problems);
    if (!problems.empty()) {
        error = file + ": object " + problems.front();
        return nullptr;
    }
    return scene;
}

// Loads the asset files in two passes: the first creates the assets by type and name and imports
// the models, the second sets the fields. True without work if loading has already begun.
bool ContentLibrary::loadAssetFiles(std::string& error) {
    if (assetsLoaded_) return true;
    // Set before the work because filling a field that refers to an asset calls findAsset(), which
    // calls this function again; that inner call must return at once.
    assetsLoaded_ = true;
    fs::path dir = root_ / "assets";
    std::error_code ec;
    // Having no assets folder is not an error; the content then simply has no asset files.
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified. Sorting makes the load order, and with it the error reported
    // first, the same from run to run.
    std::sort(files.begin(), files.end());
    // An asset created but not yet filled. `desc` points into one of the trees in docs.
    struct Fill {
        std::shared_ptr<Asset> asset;
        const json* desc;
        std::string file;
    };
    // Keeps the parsed trees alive until the second pass has read the descriptions inside them.
    std::vector<std::shared_ptr<const json>> docs(files.size());
    std::vector<Fill> fills;
    // Names taken by imported models. Together with the test below, this makes the imported model
    // win whichever file comes first.
    std::set<std::string> gltfMeshes;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string text;
        if (std::string why; !readFile(files[i], text, why)) {
            error = files[i].string() + ": " + why;
            return false;
        }
        docs[i] = parseCached(files[i], std::move(text), error);
        if (!docs[i]) return false;
        const json& d = *docs[i];
        if (!d.is_object() || !d.contains("assets") || !d["assets"].is_array()) {
            error = files[i].string() + ": expected {\"assets\": [...]}";
            return false;
        }
        for (const json& a : d["assets"]) {
            if (!a.is_object() || !a.contains("type") || !a["type"].is_string() || !a.contains("name") ||
                !a["name"].is_string()) {
                error = files[i].string() + ": each asset needs a \"type\" and a \"name\"";
                return false;
            }
            std::string type = a["type"].get<std::string>(), name = a["name"].get<std::string>();
            const AssetTypes::Entry* entry = AssetTypes::find(type);
            if (!entry) {
                error = files[i].string() + ": asset '" + name + "': unknown asset type '" + type + "'";
                return false;
            }
            const bool fromGltf = type == "Mesh" && a.contains("gltf");
            // A described mesh met after the imported one is skipped, and one met before it is
            // replaced. Any other repeat within a type is an error; the same name under two types
            // is fine.
            if (assets_[type].count(name)) {
                // A model from a modelling tool replaces the built model of its name.
                if (type == "Mesh" && gltfMeshes.count(name) && !fromGltf) continue;
                if (!fromGltf || gltfMeshes.count(name)) {
                    error = files[i].string() + ": asset '" + name + "': a " + type + " of that name already exists";
                    return false;
                }
                const std::shared_ptr<Asset> built = assets_[type][name];
                // The replaced mesh must also leave the queue, or the second pass would fill and
                // check an asset that the library no longer holds.
                std::erase_if(fills, [&](const Fill& f) { return f.asset == built; });
            }
            if (fromGltf) {
                std::string why;
                // importModel() stores the mesh and its clips itself, already complete, so nothing
                // is queued for the second pass.
                if (!importModel(files[i], a, name, why)) {
                    error = files[i].string() + ": asset '" + name + "': " + why;
                    return false;
                }
                gltfMeshes.insert(name);
                continue;
            }
            auto made = entry->make();
            made->name = name;
            assets_[type][name] = made;
            fills.push_back({made, &a, files[i].string()});
        }
    }
    // Fields after every asset exists, so assets may refer to each other.
    Scene scratch("");
    // The scratch scene is there because a Builder needs one. Nothing is created in it, so an
    // asset field cannot refer to a scene object, only to other assets and templates.
    for (auto& f : fills) {
        const ClassInfo* info = f.asset->classInfo();
        for (auto& [key, val] : f.desc->items()) {
            if (key == "type" || key == "name" || key == "comment") continue;
            const FieldInfo* field = info ? info->findField(key) : nullptr;
            if (!field || !field->set) {
                error = f.file + ": asset '" + f.asset->name + "': unknown field '" + key + "'";
                return false;
            }
            // A new builder for each field, so no state carries over from one to the next.
            Builder b(*this, scratch, f.file);
            Value v;
            std::string err;
            if (!b.parseValue(val, field->type, v, err)) {
                error = f.file + ": asset '" + f.asset->name + "': field '" + key + "': " + err;
                return false;
            }
            field->set(*f.asset, v);
        }
        // Checked once this asset's own fields are set. Assets it refers to may come later in the
        // list and still hold their defaults, so problems() should judge only the asset's own
        // values.
        if (std::vector<std::string> problems = f.asset->problems(); !problems.empty()) {
            error = f.file + ": asset '" + f.asset->name + "': " + problems.front();
            return false;
        }
    }
    return true;
}

// {"type": "Mesh", "name": "LionModel", "gltf": "models/lion.glb"}: the file beside the asset
// file, its clips added as "LionModel/<animation>".
bool ContentLibrary::importModel(const fs::path& assetFile, const json& desc, const std::string& name, std::string& why) {
    // The mesh comes from the model file, so other fields are refused rather than ignored.
    for (auto& [key, val] : desc.items())
        if (key != "type" && key != "name" && key != "comment" && key != "gltf") {
            why = "field '" + key + "' cannot be given with 'gltf'";
            return false;
        }
    if (!desc["gltf"].is_string()) {
        why = "field 'gltf': expected a file name";
        return false;
    }
    const fs::path rel = desc["gltf"].get<std::string>();
    const auto ext = rel.extension().string();
    // A Windows path such as "C:lion.glb" counts as relative although it names a drive, hence the
    // separate test for a root name.
    bool inside = !rel.empty() && rel.is_relative() && !rel.has_root_name();
    // Compared part by part: "a/../lion.glb" is refused, while a file called "a..b.glb" is
    // allowed. The extension test below is case-sensitive, so ".GLB" is not accepted.
    for (const auto& part : rel) inside = inside && part != "..";
    if (!inside || (ext != ".gltf" && ext != ".glb")) {
        why = "field 'gltf': '" + rel.string() + "' is not a .gltf or .glb file inside the content";
        return false;
    }
    GltfImport in;
    if (!importGltf(assetFile.parent_path() / rel, in, why)) return false;
    // The asset's own name must match its key in assets_, as it does for assets made from
    // descriptions.
    in.mesh->name = name;
    assets_["Mesh"][name] = in.mesh;
    for (auto& clip : in.clips) {
        // The prefix keeps clips of different models apart: "walk" in LionModel becomes
        // "LionModel/walk", which is the name content has to use.
        clip->name = name + "/" + clip->name;
        // Catches two clips of one name in the same model, and also a clip that an asset file read
        // earlier has given the full name.
        if (assets_["AnimationClip"].count(clip->name)) {
            why = "its clip '" + clip->name + "' is named twice";
            return false;
        }
        assets_["AnimationClip"][clip->name] = clip;
    }
    return true;
}

// The first lookup loads the asset files as a group, so an error anywhere in them can be the
// answer to a request for an unrelated asset.
std::shared_ptr<Asset> ContentLibrary::findAsset(const std::string& typeName, const std::string& name,
                                                 std::string& error) {
    std::string loadError;
    if (!loadAssetFiles(loadError)) {
        error = loadError;
        assetsLoaded_ = false;
        return nullptr;
    }
    // Looked up with find(), since operator[] would add an empty entry for each unknown type asked
    // for.
    auto t = assets_.find(typeName);
    if (t != assets_.end()) {
        auto a = t->second.find(name);
        if (a != t->second.end()) return a->second;
    }
    error = "no " + typeName + " named '" + name + "'";
    return nullptr;
}

// Returns the template of that name, reading its file on the first request. Later requests get the
// same shared object, so this library does not notice edits to the file after that.
std::shared_ptr<ObjectTemplate> ContentLibrary::findTemplate(const std::string& name, std::string& error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!safeName(name)) {
        error = "'" + name + "' is not a template name";
        return nullptr;
    }
    fs::path p = root_ / "templates" / (name + ".json");
    std::string text;
    if (std::string why; !readFile(p, text, why)) {
        error = why == "cannot be read" ? "no template named '" + name + "' (" + p.string() + " cannot be read)"
                                        : p.string() + ": " + why;
        return nullptr;
    }
    auto doc = parseCached(p, std::move(text), error);
    if (!doc) return nullptr;
    const json& j = *doc;
    if (!j.is_object() || !j.contains("object") || !j["object"].is_object()) {
        error = p.string() + ": expected {\"object\": {...}}";
        return nullptr;
    }
    auto tpl = std::make_shared<ObjectTemplate>();
    tpl->name = name;
    tpl->sourcePath = p.string();
    // This pointer aims at the "object" element but shares ownership of the whole document, so
    // holding the template's data keeps the complete tree alive.
    tpl->data = std::shared_ptr<const json>(doc, &j["object"]);
    // Stored only after success, so a name that failed is read again on the next request.
    templates_[name] = tpl;
    return tpl;
}

}  // namespace engine

namespace engine {

// Builds a template into a scene that may already be running and wakes it only when it is
// complete. On failure it returns null, sets `error` and removes what was built.
GameObject* ContentLibrary::instantiate(const ObjectTemplate& tpl, Scene& scene, Transform* parent, Vector3 position,
                                        Quaternion rotation, std::string& error) {
    // The number of objects before building is also the index of the first one this call creates,
    // which the clean-up below relies on.
    const size_t before = scene.objects().size();
    Builder b(*this, scene, tpl.sourcePath);
    // The parent's path is passed on so that messages show where in the scene the object would
    // have been.
    GameObject* go = b.buildOne(*tpl.data, parent, nullptr, parent ? parent->gameObject()->path() : "", true);
    if (go && !b.assignFields()) go = nullptr;
    if (!go) {
        error = b.error();
        // Everything built hangs below the first object made, still dormant, never having
        // run a hook: removing that one removes it all, quietly.
        if (scene.objects().size() > before) GameObject::destroy(scene.objects()[before].get());
        return nullptr;
    }
    // Applied after the fields, so the caller's position and rotation replace those of the
    // template's root while its scale stays. Both come before wake(), so whatever that starts
    // finds the object in place.
    go->transform()->setPosition(position);
    go->transform()->setRotation(rotation);
    scene.wake(go);
    return go;
}

// The form for game code: it uses the current library and logs failures instead of returning their
// text. Callers still have to check for null.
GameObject* instantiate(const std::shared_ptr<ObjectTemplate>& tpl, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    ContentLibrary* lib = ContentLibrary::current();
    if (!tpl || !lib) {
        Log::error(tpl ? "cannot instantiate: no content library" : "cannot instantiate a missing template");
        return nullptr;
    }
    std::string error;
    // A parent decides the scene, because the new object must live where its parent does; without
    // one the running scene is used.
    Scene& scene = parent ? *parent->gameObject()->scene() : Runtime::current().scene();
    GameObject* go = lib->instantiate(*tpl, scene, parent, position, rotation, error);
    if (!go) Log::error("cannot instantiate template '" + tpl->name + "': " + error);
    return go;
}

namespace {
// Redirects references while copying: an object within the copied tree becomes its copy, and one
// outside it stays as it is, so the copy shares it. Arrays are handled element by element, which
// also covers records and nested lists, as both travel as arrays. Other values pass through
// unchanged.
Value remap(const Value& v, const std::unordered_map<const Object*, Object*>& map) {
    if (v.kind() == ValueKind::Object) {
        auto it = map.find(v.asObject());
        return it == map.end() ? v : Value(static_cast<const Object*>(it->second));
    }
    if (v.kind() == ValueKind::Array) {
        std::vector<Value> out;
        for (const Value& e : v.asArray()) out.push_back(remap(e, map));
        return out;
    }
    return v;
}
}  // namespace

// Copies a live object with its children in two passes. The first creates the copies and notes
// which belongs to which original; the second copies the fields. A component can thus refer to a
// child that is copied after it.
GameObject* instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) {
        Log::error("cannot instantiate a missing object");
        return nullptr;
    }
    Scene& scene = parent ? *parent->gameObject()->scene() : Runtime::current().scene();
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Held in a std::function so that the lambda can call itself by name for the children.
    std::function<GameObject*(GameObject*, Transform*)> copy = [&](GameObject* src, Transform* to) {
        GameObject* dst = scene.createObject(src->name, to, true);
        dst->tag = src->tag;
        dst->layer = src->layer;
        // Takes the object's own flag, so one that is inactive only because of its parent does not
        // become switched off itself.
        dst->setActive(src->activeSelf());
        dst->transform()->setLocalPosition(src->transform()->localPosition());
        dst->transform()->setLocalRotation(src->transform()->localRotation());
        dst->transform()->setLocalScale(src->transform()->localScale());
        map[src] = dst;
        // Mapped here because the loop below skips the transform, which the new object already
        // has; without this, references to transforms would keep pointing at the original.
        map[src->transform()] = dst->transform();
        for (auto& c : src->components()) {
            if (c.get() == src->transform()) continue;
            const ClassInfo* info = c->classInfo();
            if (!info || !info->factory) continue;
            Component* made = dst->addComponent(*info);
            made->setEnabled(c->enabled());
            map[c.get()] = made;
            pairs.emplace_back(c.get(), made);
        }
        // Copies hang below the new parent in the same child order, so relative paths within the
        // tree lead to the matching copies.
        for (Transform* t : src->transform()->children()) copy(t->gameObject(), dst->transform());
        return dst;
    };
    GameObject* root = copy(original, parent);
    // Walks from the component's own class up through its bases, so inherited fields are copied
    // too. Only registered fields that are serialized and have a setter are carried over; other
    // state starts as in a new component.
    for (auto& [src, dst] : pairs)
        for (const ClassInfo* c = src->classInfo(); c; c = c->base())
            for (const FieldInfo& f : c->fields)
                if (f.serialized && f.set) f.set(*dst, remap(f.get(*src), map));
    // As with templates, the root is placed before waking, and its position and rotation replace
    // those copied from the original.
    root->transform()->setPosition(position);
    root->transform()->setRotation(rotation);
    scene.wake(root);
    return root;
}

}  // namespace engine
