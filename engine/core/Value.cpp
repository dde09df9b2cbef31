/*
 * Reads a variant through accessors that convert where a conversion exists and otherwise return a
 * default, so a mismatched kind never throws. Each accessor checks kind() before touching the
 * variant. kind() is the variant's index cast to ValueKind, so the enum and the variant's
 * alternatives must stay in the same order. Objects are stored as handles and looked up in
 * ObjectTable at each read, so a Value does not keep its object alive, whereas it shares ownership
 * of an asset.
 */
#include "engine/core/Value.h"

#include <limits>

#include "engine/core/Reflection.h"

namespace engine {

bool Value::isNull() const {
    switch (kind()) {
        case ValueKind::Null: return true;
        // The lookup makes a reference to a destroyed object count as null too, though its stored
        // handle is unchanged. Empty strings and empty arrays are not null.
        case ValueKind::Object: return asObject() == nullptr;
        case ValueKind::Asset: return asAsset() == nullptr;
        default: return false;
    }
}

// Only numbers convert: 0.5 is true, while a string, even one reading "true", gives false.
bool Value::asBool() const {
    switch (kind()) {
        case ValueKind::Bool: return std::get<bool>(data_);
        case ValueKind::Int: return std::get<int32_t>(data_) != 0;
        case ValueKind::Float: return std::get<float>(data_) != 0.0f;
        default: return false;
    }
}

int32_t Value::asInt() const {
    switch (kind()) {
        case ValueKind::Int: return std::get<int32_t>(data_);
        case ValueKind::Float: {
            // Truncated like a cast, but held to the int32 range (a NaN reads as 0): the cast
            // itself is undefined outside it.
            float f = std::get<float>(data_);
            if (!(f == f)) return 0;
            // 2147483648 is 2 to the power 31, one above the int32 maximum. That maximum has no
            // exact float form, so the test uses the first float past it; 3.9 passes through and
            // becomes 3.
            if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
            if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
            return static_cast<int32_t>(f);
        }
        case ValueKind::Bool: return std::get<bool>(data_) ? 1 : 0;
        default: return 0;
    }
}

float Value::asFloat() const {
    switch (kind()) {
        case ValueKind::Float: return std::get<float>(data_);
        // Floats hold whole numbers exactly only up to 16777216, so 16777217 reads back as
        // 16777216.
        case ValueKind::Int: return static_cast<float>(std::get<int32_t>(data_));
        case ValueKind::Bool: return std::get<bool>(data_) ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

const std::string& Value::asString() const {
    // A shared empty string lets the function return a reference for other kinds as well. When the
    // kind does match, the reference points into this Value and lasts only as long as its
    // contents.
    static const std::string empty;
    return kind() == ValueKind::String ? std::get<std::string>(data_) : empty;
}

Vector2 Value::asVector2() const {
    if (kind() == ValueKind::Vector2) return std::get<Vector2>(data_);
    // A Vector3 drops its z here and a Vector2 gains z = 0 in asVector3, so (1, 2, 3) passed
    // through both comes back as (1, 2, 0).
    if (kind() == ValueKind::Vector3) { auto v = std::get<Vector3>(data_); return {v.x, v.y}; }
    return {};
}
Vector3 Value::asVector3() const {
    if (kind() == ValueKind::Vector3) return std::get<Vector3>(data_);
    if (kind() == ValueKind::Vector2) { auto v = std::get<Vector2>(data_); return {v.x, v.y, 0}; }
    return {};
}
Color Value::asColor() const { return kind() == ValueKind::Color ? std::get<Color>(data_) : Color{}; }
// Returns the stored handle without checking that its object still exists; asObject does that
// check.
ObjectHandle Value::asHandle() const {
    return kind() == ValueKind::Object ? std::get<ObjectHandle>(data_) : ObjectHandle{};
}
const std::shared_ptr<Asset>& Value::asAsset() const {
    static const std::shared_ptr<Asset> none;
    return kind() == ValueKind::Asset ? std::get<std::shared_ptr<Asset>>(data_) : none;
}
const std::vector<Value>& Value::asArray() const {
    static const std::vector<Value> none;
    return kind() == ValueKind::Array ? std::get<std::vector<Value>>(data_) : none;
}

std::string Value::toString() const {
    switch (kind()) {
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return formatBool(asBool());
        case ValueKind::Int: return formatNumber(asInt());
        case ValueKind::Float: return formatNumber(asFloat());
        case ValueKind::String: return asString();
        case ValueKind::Vector2: { auto v = asVector2(); return formatNumber(v.x) + " " + formatNumber(v.y); }
        case ValueKind::Vector3: return formatVector(asVector3());
        case ValueKind::Color: {
            auto c = asColor();
            return formatNumber(c.r) + " " + formatNumber(c.g) + " " + formatNumber(c.b) + " " + formatNumber(c.a);
        }
        case ValueKind::Object: {
            // Looked up once and tested before use, so a destroyed object prints as null.
            Object* o = asObject();
            return o ? o->displayName() : "null";
        }
        case ValueKind::Asset: return asAsset() ? asAsset()->name : "null";
        case ValueKind::Array: {
            std::string s = "[";
            const auto& a = asArray();
            // Recurses into nested arrays and puts the separator before each element but the
            // first, so the ints 1, 2 and 3 give [1, 2, 3]. Strings are added without quotes, and
            // an empty array gives [].
            for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + a[i].toString();
            return s + "]";
        }
    }
    return "";
}

const char* Value::kindName(ValueKind k) {
    switch (k) {
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vector2: return "vector2";
        case ValueKind::Vector3: return "vector3";
        case ValueKind::Color: return "colour";
        case ValueKind::Object: return "reference";
        case ValueKind::Asset: return "asset";
        case ValueKind::Array: return "array";
    }
    // Reached only by a number outside the enum; a new kind needs its own case above.
    return "?";
}

}  // namespace engine
