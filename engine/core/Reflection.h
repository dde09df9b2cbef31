// The reflection registry: every component class registers its name, its scene-configured
// fields and its public operations. Scene files, button bindings, animation events, the
// console and error messages all go through it.
//
//   REGISTER_CLASS(Timer, engine::Component) {
//       field("minutes", &Timer::minutes);
//       op("StopTimer", &Timer::StopTimer);
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class ClassInfo;

// Names of an enum's values, for scene files and the console. Specialise per enum:
//   template <> struct EnumNames<State> { static std::vector<std::string> names() { ... } };
template <class E>
struct EnumNames {
    static std::vector<std::string> names() { return {}; }
};

struct TypeDesc {
    TypeDesc() = default;
    TypeDesc(ValueKind k, std::type_index c = std::type_index(typeid(void))) : kind(k), cls(c) {}
    ValueKind kind = ValueKind::Null;
    std::type_index cls = std::type_index(typeid(void));  // referenced class or asset type
    std::vector<std::string> enumNames;                   // kind Int: the enum's value names
    std::shared_ptr<TypeDesc> element;                    // kind Array
    // A record (a small struct such as a button binding): kind Array with named members; its
    // Value is an array of the member values in this order. In scene files it is an object.
    std::vector<std::pair<std::string, TypeDesc>> members;
    [[nodiscard]] bool isRecord() const { return kind == ValueKind::Array && !members.empty(); }
    // Kind Null in a member or parameter means "any value" (a binding's argument).
    [[nodiscard]] bool isAny() const { return kind == ValueKind::Null; }
    [[nodiscard]] std::string name() const;
    // For kind Object: the registered class (nullptr if the class is not registered).
    [[nodiscard]] const ClassInfo* refClass() const;
};

template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static TypeDesc type() { return {ValueKind::Bool}; }
    static Value to(bool v) { return v; }
    static bool from(const Value& v) { return v.asBool(); }
};
template <>
struct ValueTraits<int32_t> {
    static TypeDesc type() { return {ValueKind::Int}; }
    static Value to(int32_t v) { return v; }
    static int32_t from(const Value& v) { return v.asInt(); }
};
template <>
struct ValueTraits<float> {
    static TypeDesc type() { return {ValueKind::Float}; }
    static Value to(float v) { return v; }
    static float from(const Value& v) { return v.asFloat(); }
};
template <>
struct ValueTraits<std::string> {
    static TypeDesc type() { return {ValueKind::String}; }
    static Value to(const std::string& v) { return v; }
    static std::string from(const Value& v) { return v.asString(); }
};
template <>
struct ValueTraits<Vector2> {
    static TypeDesc type() { return {ValueKind::Vector2}; }
    static Value to(Vector2 v) { return v; }
    static Vector2 from(const Value& v) { return v.asVector2(); }
};
template <>
struct ValueTraits<Vector3> {
    static TypeDesc type() { return {ValueKind::Vector3}; }
    static Value to(Vector3 v) { return v; }
    static Vector3 from(const Value& v) { return v.asVector3(); }
};
template <>
struct ValueTraits<Color> {
    static TypeDesc type() { return {ValueKind::Color}; }
    static Value to(Color v) { return v; }
    static Color from(const Value& v) { return v.asColor(); }
};
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Int};
        t.enumNames = EnumNames<E>::names();
        return t;
    }
    static Value to(E v) { return static_cast<int32_t>(v); }
    static E from(const Value& v) { return static_cast<E>(v.asInt()); }
};
template <class T>
struct ValueTraits<Ref<T>> {
    static TypeDesc type() { return {ValueKind::Object, std::type_index(typeid(T))}; }
    static Value to(const Ref<T>& r) { return r.handle(); }
    static Ref<T> from(const Value& v) {
        Object* o = v.asObject();
        return Ref<T>(dynamic_cast<T*>(o));
    }
};
template <class T>
struct ValueTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static TypeDesc type() { return {ValueKind::Asset, std::type_index(typeid(T))}; }
    static Value to(const std::shared_ptr<T>& a) { return std::static_pointer_cast<Asset>(a); }
    static std::shared_ptr<T> from(const Value& v) { return std::dynamic_pointer_cast<T>(v.asAsset()); }
};
template <class T>
struct ValueTraits<std::vector<T>> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Array};
        t.element = std::make_shared<TypeDesc>(ValueTraits<T>::type());
        return t;
    }
    static Value to(const std::vector<T>& v) {
        std::vector<Value> out;
        out.reserve(v.size());
        for (const auto& e : v) out.push_back(ValueTraits<T>::to(e));
        return out;
    }
    static std::vector<T> from(const Value& v) {
        std::vector<T> out;
        for (const auto& e : v.asArray()) out.push_back(ValueTraits<T>::from(e));
        return out;
    }
};

template <>
struct ValueTraits<Value> {
    static TypeDesc type() { return {ValueKind::Null}; }
    static Value to(const Value& v) { return v; }
    static Value from(const Value& v) { return v; }
};

template <class T>
using Bare = std::remove_cvref_t<T>;

struct FieldInfo {
    std::string name;
    TypeDesc type;
    std::function<Value(const Object&)> get;
    std::function<void(Object&, const Value&)> set;  // empty for read-only properties
    bool serialized = true;  // false: a property (console only, not in scene files)
    // A field of the class rather than of an instance (a static class's state): reached
    // through these, with no object; `get` and `set` are empty.
    std::function<Value()> getStatic;
    std::function<void(const Value&)> setStatic;
    [[nodiscard]] bool isStatic() const { return static_cast<bool>(getStatic); }
};

struct OperationInfo {
    std::string name;
    std::vector<TypeDesc> params;
    bool isStatic = false;
    // Arguments already converted to the parameter types by the caller (see coerceArgument).
    std::function<Value(Object*, std::span<const Value>)> invoke;
};

class ClassInfo {
public:
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::type_index baseType = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract and static classes
    bool isStaticClass = false;
    // The file that registered the class (REGISTER_CLASS's __FILE__; empty for classes built
    // by hand), so tools can tell the game's classes from the engine's by their folder.
    std::string sourceFile;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    [[nodiscard]] const ClassInfo* base() const;
    [[nodiscard]] bool isA(const ClassInfo* other) const;
    [[nodiscard]] const FieldInfo* findField(const std::string& n) const;
    [[nodiscard]] const OperationInfo* findOperation(const std::string& n) const;
    // Every operation with that name, this class first then its bases.
    [[nodiscard]] std::vector<const OperationInfo*> findOperations(const std::string& n) const;

private:
    mutable const ClassInfo* baseCache_ = nullptr;  // found on first use; roots look again
};

class Registry {
public:
    static ClassInfo& add(const std::string& name, std::type_index type, std::type_index base);
    [[nodiscard]] static const ClassInfo* find(const std::string& name);
    [[nodiscard]] static const ClassInfo* find(std::type_index type);
    template <class T>
    [[nodiscard]] static const ClassInfo* of() {
        return find(std::type_index(typeid(T)));
    }
    [[nodiscard]] static std::vector<const ClassInfo*> all();
};

template <class C, class Base>
class ClassBuilder {
public:
    explicit ClassBuilder(const char* name, const char* sourceFile = "")
        : info_(Registry::add(name, std::type_index(typeid(C)), std::type_index(typeid(Base)))) {
        info_.sourceFile = sourceFile;
        if constexpr (std::is_base_of_v<Component, C> && std::is_default_constructible_v<C> &&
                      !std::is_abstract_v<C>)
            info_.factory = [] { return std::unique_ptr<Component>(new C()); };
    }

    // A scene-configured field.
    template <class T>
    ClassBuilder& field(const char* name, T C::*member) {
        FieldInfo f;
        f.name = name;
        f.type = ValueTraits<T>::type();
        f.get = [member](const Object& o) { return ValueTraits<T>::to(static_cast<const C&>(o).*member); };
        f.set = [member](Object& o, const Value& v) { static_cast<C&>(o).*member = ValueTraits<T>::from(v); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field of the class itself (`static T member`): console only, never in scene files.
    template <class T>
    ClassBuilder& field(const char* name, T* member) {
        FieldInfo f;
        f.name = name;
        f.type = ValueTraits<T>::type();
        f.serialized = false;
        f.getStatic = [member] { return ValueTraits<T>::to(*member); };
        f.setStatic = [member](const Value& v) { *member = ValueTraits<T>::from(v); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A scene-configured field held behind accessors, for owners that must react when it
    // changes (a collider's size). Read from scene files and copied like a plain field.
    template <class Getter, class Setter>
    ClassBuilder& field(const char* name, Getter getter, Setter setter) {
        property(name, getter, setter);
        info_.fields.back().serialized = true;
        return *this;
    }

    // A property: computed, reachable from the console, not read from scene files.
    template <class Getter, class Setter>
    ClassBuilder& property(const char* name, Getter getter, Setter setter) {
        using T = Bare<std::invoke_result_t<Getter, const C&>>;
        FieldInfo f;
        f.name = name;
        f.type = ValueTraits<T>::type();
        f.serialized = false;
        f.get = [getter](const Object& o) { return ValueTraits<T>::to(std::invoke(getter, static_cast<const C&>(o))); };
        f.set = [setter](Object& o, const Value& v) { std::invoke(setter, static_cast<C&>(o), ValueTraits<T>::from(v)); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class Getter>
    ClassBuilder& readOnly(const char* name, Getter getter) {
        using T = Bare<std::invoke_result_t<Getter, const C&>>;
        FieldInfo f;
        f.name = name;
        f.type = ValueTraits<T>::type();
        f.serialized = false;
        f.get = [getter](const Object& o) { return ValueTraits<T>::to(std::invoke(getter, static_cast<const C&>(o))); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A public operation, callable by name with arguments.
    template <class R, class... A>
    ClassBuilder& op(const char* name, R (C::*method)(A...)) {
        OperationInfo o;
        o.name = name;
        o.params = {ValueTraits<Bare<A>>::type()...};
        o.invoke = [method](Object* self, std::span<const Value> args) -> Value {
            return call(args, [&](auto&&... a) { return (static_cast<C*>(self)->*method)(a...); },
                        std::index_sequence_for<A...>{}, static_cast<std::tuple<Bare<A>...>*>(nullptr));
        };
        info_.operations.push_back(std::move(o));
        return *this;
    }
    template <class R, class... A>
    ClassBuilder& op(const char* name, R (C::*method)(A...) const) {
        OperationInfo o;
        o.name = name;
        o.params = {ValueTraits<Bare<A>>::type()...};
        o.invoke = [method](Object* self, std::span<const Value> args) -> Value {
            return call(args, [&](auto&&... a) { return (static_cast<const C*>(self)->*method)(a...); },
                        std::index_sequence_for<A...>{}, static_cast<std::tuple<Bare<A>...>*>(nullptr));
        };
        info_.operations.push_back(std::move(o));
        return *this;
    }
    // A static operation: no instance needed.
    template <class R, class... A>
    ClassBuilder& op(const char* name, R (*fn)(A...)) {
        OperationInfo o;
        o.name = name;
        o.isStatic = true;
        o.params = {ValueTraits<Bare<A>>::type()...};
        o.invoke = [fn](Object*, std::span<const Value> args) -> Value {
            return call(args, [&](auto&&... a) { return fn(a...); }, std::index_sequence_for<A...>{},
                        static_cast<std::tuple<Bare<A>...>*>(nullptr));
        };
        info_.operations.push_back(std::move(o));
        return *this;
    }

    ClassBuilder& staticClass() {
        info_.isStaticClass = true;
        info_.factory = nullptr;
        return *this;
    }

protected:
    ClassInfo& info_;

private:
    template <class F, size_t... I, class... A>
    static Value call(std::span<const Value> args, F&& f, std::index_sequence<I...>, std::tuple<A...>*) {
        using R = decltype(f(ValueTraits<A>::from(args[I])...));
        if constexpr (std::is_void_v<R>) {
            f(ValueTraits<A>::from(args[I])...);
            return {};
        } else {
            return ValueTraits<Bare<R>>::to(f(ValueTraits<A>::from(args[I])...));
        }
    }
};

#define TD_CONCAT_(a, b) a##b
#define TD_CONCAT(a, b) TD_CONCAT_(a, b)

// Registers class C (derived from Base) under the name given.
#define REGISTER_CLASS_AS(C, Base, NAME)                                          \
    namespace {                                                                   \
    struct TD_CONCAT(Registration_, __LINE__) : ::engine::ClassBuilder<C, Base> { \
        TD_CONCAT(Registration_, __LINE__)();                                     \
    };                                                                            \
    const TD_CONCAT(Registration_, __LINE__) TD_CONCAT(registration_, __LINE__);  \
    }                                                                             \
    TD_CONCAT(Registration_, __LINE__)::TD_CONCAT(Registration_, __LINE__)()      \
        : ::engine::ClassBuilder<C, Base>(NAME, __FILE__)

#define REGISTER_CLASS(C, Base) REGISTER_CLASS_AS(C, Base, #C)

}  // namespace engine
