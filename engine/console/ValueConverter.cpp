/*
 * Fits script values to declared types. `convert` picks a rule by the kind of the target type,
 * passes references to `toObject` and `toAsset`, and calls itself for the elements of arrays and
 * records. On failure `out` keeps its old value and `why` holds the message, so a caller may try a
 * conversion without saving the target first.
 */
#include "engine/console/ValueConverter.h"

#include <cmath>

#include "engine/console/Operand.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Always returns false, so a caller can write the message and give up in one statement.
bool refuse(const Value& in, const TypeDesc& type, std::string& why) {
    why = "expected " + type.name() + ", given " + Operand::describe(in) + " (" + Operand::kindOf(in) + ")";
    return false;
}

bool toObject(const Value& in, const TypeDesc& type, Value& out, std::string& why) {
    // Null fits any object type and becomes an empty object handle. Past this test and the next,
    // the value is an Object that is not null.
    if (in.kind() == ValueKind::Null || (in.kind() == ValueKind::Object && in.isNull())) {
        out = Value(ObjectHandle{});
        return true;
    }
    if (in.kind() != ValueKind::Object) return refuse(in, type, why);
    Object* o = in.asObject();
    const ClassInfo* want = type.refClass();
    // A type that names no class takes any object. Otherwise an object of the wanted class or one
    // derived from it passes through unchanged, before any look at its neighbours.
    if (!want || (o->classInfo() && o->classInfo()->isA(want))) {
        out = in;
        return true;
    }
    GameObject* go = dynamic_cast<GameObject*>(o);
    // From a component the search goes on through its owner, so a Toggle given where a Button is
    // wanted becomes the Button on the same game object.
    if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    if (go && want == Registry::of<GameObject>()) {
        out = Value(static_cast<const Object*>(go));
        return true;
    }
    if (go) {
        if (Component* c = go->getComponent(*want)) {
            out = Value(static_cast<const Object*>(c));
            return true;
        }
        // The game object is known here, so the message can name the missing component instead of
        // only the kinds.
        why = "expected " + want->name + ", given " + Operand::describe(in) + ", which has no " + want->name;
        return false;
    }
    return refuse(in, type, why);
}

bool toAsset(const Value& in, const TypeDesc& type, Value& out, std::string& why) {
    if (in.kind() == ValueKind::Null) {
        out = Value(std::shared_ptr<Asset>());
        return true;
    }
    std::shared_ptr<Asset> asset;
    if (in.kind() == ValueKind::Asset) {
        asset = in.asAsset();
    } else if (in.kind() == ValueKind::String) {
        ContentLibrary* lib = ContentLibrary::current();
        std::string error;
        // Templates are kept apart from the other assets: they are read on first use.
        if (lib && type.cls == std::type_index(typeid(ObjectTemplate))) asset = lib->findTemplate(in.asString(), error);
        else if (lib) asset = lib->findAsset(AssetTypes::nameOf(type.cls), in.asString(), error);
        // Also reached when there is no current library; `error` is then empty and the message
        // stops after the name.
        if (!asset) {
            why = "no " + type.name() + " named " + Operand::describe(in) + (error.empty() ? "" : ": " + error);
            return false;
        }
    } else {
        return refuse(in, type, why);
    }
    const ClassInfo* want = Registry::find(type.cls);
    // Applies to assets passed directly and to those found by name. It is skipped when the wanted
    // class is not registered, when the asset has no class information, or when the asset
    // reference is empty, which passes as null.
    if (asset && want && asset->classInfo() && !asset->classInfo()->isA(want)) return refuse(in, type, why);
    out = Value(asset);
    return true;
}
}  // namespace

bool ValueConverter::convert(const Value& in, const TypeDesc& type, Value& out, std::string& why) {
    // Such a type takes everything as it is, null included.
    if (type.isAny()) {
        out = in;
        return true;
    }
    switch (type.kind) {
        case ValueKind::Bool:
            if (in.kind() != ValueKind::Bool) return refuse(in, type, why);
            out = in;
            return true;
        case ValueKind::Int:
            if (in.kind() == ValueKind::Int) {
                out = in;
                return true;
            }
            // 3.0 becomes 3 and 2.5 is refused. The bound is 2 to the power 31, since the largest
            // `int32_t` has no exact float; staying strictly below it keeps the cast defined.
            // Infinity fails the bound and NaN fails the comparison with its own floor.
            if (in.kind() == ValueKind::Float && std::floor(in.asFloat()) == in.asFloat() &&
                std::abs(in.asFloat()) < 2147483648.0f) {
                out = Value(static_cast<int32_t>(in.asFloat()));
                return true;
            }
            if (in.kind() == ValueKind::String && !type.enumNames.empty()) {
                // The position in the list is the enum's value: with names A, B and C, "C" becomes
                // 2. Case matters, and the first match wins.
                for (size_t i = 0; i < type.enumNames.size(); ++i)
                    if (type.enumNames[i] == in.asString()) {
                        out = Value(static_cast<int32_t>(i));
                        return true;
                    }
                std::string names;
                for (const auto& n : type.enumNames) names += (names.empty() ? "" : ", ") + n;
                why = "expected one of " + names + ", given " + Operand::describe(in);
                return false;
            }
            return refuse(in, type, why);
        case ValueKind::Float:
            if (in.kind() != ValueKind::Int && in.kind() != ValueKind::Float) return refuse(in, type, why);
            // Stores a Float even when given an Int, so the target receives the kind it declares.
            out = Value(in.asFloat());
            return true;
        case ValueKind::String:
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Color:
            // No conversion for these: a number is not turned into a string, nor a Vector2 into a
            // Vector3.
            if (in.kind() != type.kind) return refuse(in, type, why);
            out = in;
            return true;
        case ValueKind::Object: return toObject(in, type, out, why);
        case ValueKind::Asset: return toAsset(in, type, out, why);
        case ValueKind::Array: {
            if (in.kind() != ValueKind::Array) return refuse(in, type, why);
            const auto& items = in.asArray();
            // Record members are matched by position, so the count must agree exactly. A plain
            // array may have any length, zero included.
            if (type.isRecord() && items.size() != type.members.size()) {
                why = "expected a record of " + std::to_string(type.members.size()) + " members, given " +
                      std::to_string(items.size());
                return false;
            }
            std::vector<Value> converted;
            for (size_t i = 0; i < items.size(); ++i) {
                const TypeDesc* t = type.isRecord() ? &type.members[i].second : type.element.get();
                Value v;
                if (!t || !convert(items[i], *t, v, why)) {
                    // Each level adds its own index in front, so a fault in a nested array reads
                    // like "element 1: element 0: expected ...".
                    why = "element " + std::to_string(i) + ": " + why;
                    return false;
                }
                converted.push_back(std::move(v));
            }
            // Assigned only after the last element has converted, so a failure halfway leaves no
            // partial array in `out`.
            out = Value(std::move(converted));
            return true;
        }
        case ValueKind::Null: break;
    }
    return refuse(in, type, why);
}

}  // namespace engine
