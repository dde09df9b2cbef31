// A dynamically typed value: what scene files, the console and button bindings hand to
// reflected fields and operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class ValueKind { Null, Bool, Int, Float, String, Vector2, Vector3, Color, Object, Asset, Array };

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int32_t i) : data_(i) {}
    Value(float f) : data_(f) {}
    Value(double d) : data_(static_cast<float>(d)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Vector2 v) : data_(v) {}
    Value(Vector3 v) : data_(v) {}
    Value(Color c) : data_(c) {}
    Value(ObjectHandle h) : data_(h) {}
    Value(const Object* o) : data_(o ? o->handle() : ObjectHandle{}) {}
    Value(std::shared_ptr<Asset> a) : data_(std::move(a)) {}
    Value(std::vector<Value> a) : data_(std::move(a)) {}

    [[nodiscard]] ValueKind kind() const { return static_cast<ValueKind>(data_.index()); }
    [[nodiscard]] bool isNull() const;

    [[nodiscard]] bool asBool() const;
    [[nodiscard]] int32_t asInt() const;    // floats truncate
    [[nodiscard]] float asFloat() const;    // ints widen
    [[nodiscard]] const std::string& asString() const;
    [[nodiscard]] Vector2 asVector2() const;
    [[nodiscard]] Vector3 asVector3() const;
    [[nodiscard]] Color asColor() const;
    [[nodiscard]] ObjectHandle asHandle() const;
    [[nodiscard]] Object* asObject() const { return ObjectTable::get(asHandle()); }
    [[nodiscard]] const std::shared_ptr<Asset>& asAsset() const;
    [[nodiscard]] const std::vector<Value>& asArray() const;

    // How the console prints it: numbers shortest, booleans True/False, vectors "x y z",
    // objects and assets by name, null as "null".
    [[nodiscard]] std::string toString() const;
    [[nodiscard]] static const char* kindName(ValueKind k);

private:
    std::variant<std::monostate, bool, int32_t, float, std::string, Vector2, Vector3, Color, ObjectHandle,
                 std::shared_ptr<Asset>, std::vector<Value>>
        data_;
};

}  // namespace engine
