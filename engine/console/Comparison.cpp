/*
 * Decides how two operands compare and answers with one of four outcomes instead of throwing.
 * Value kinds are first grouped into sorts, so that an int meets a float and null meets an object;
 * each operator then accepts certain sorts. The left operand decides whether an operator applies
 * at all, and the right one whether it matches. Enum names and absent operands are replaced by
 * ordinary values before any of this, so the operators need no special cases for them.
 */
#include "engine/console/Comparison.h"

#include <cmath>

namespace engine {
namespace {
enum class Sort { Number, Bool, String, Vector, Reference, Array, Other };

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind; until it is listed it falls through to Other and compares with nothing.
Sort sortOf(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Int:
        case ValueKind::Float: return Sort::Number;
        case ValueKind::Bool: return Sort::Bool;
        case ValueKind::String: return Sort::String;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Color: return Sort::Vector;
        case ValueKind::Null:
        case ValueKind::Object:
        case ValueKind::Asset: return Sort::Reference;
        case ValueKind::Array: return Sort::Array;
    }
    return Sort::Other;
}

// Both kinds widen to double, which holds every int32_t and float exactly. The int 16777217
// therefore stays different from the float 16777216, which it would not if it were converted to
// float.
double number(const Value& v) { return v.kind() == ValueKind::Int ? v.asInt() : static_cast<double>(v.asFloat()); }

std::vector<float> components(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Vector2: return {v.asVector2().x, v.asVector2().y};
        case ValueKind::Vector3: return {v.asVector3().x, v.asVector3().y, v.asVector3().z};
        case ValueKind::Color: return {v.asColor().r, v.asColor().g, v.asColor().b, v.asColor().a};
        default: return {};
    }
}

// References are equal when they point to the same object, not when their contents match.
const void* identity(const Value& v) {
    if (v.kind() == ValueKind::Asset) return v.asAsset().get();
    if (v.kind() == ValueKind::Object) return v.asObject();
    return nullptr;
}

// Stands in for an absent operand. Kinds without a listed zero, such as vectors and arrays, get a
// default Value instead.
Value zeroLike(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Int: return int32_t{0};
        case ValueKind::Float: return 0.0f;
        case ValueKind::String: return std::string();
        case ValueKind::Bool: return false;
        default: return {};
    }
}

// Equality, or nothing when the kinds cannot be compared.
std::optional<bool> equal(const Value& a, const Value& b) {
    Sort sa = sortOf(a), sb = sortOf(b);
    // A reference meets a string through its printed form, on either side, so a script can compare
    // it with text.
    if (sa == Sort::Reference && sb == Sort::String) return a.toString() == b.asString();
    if (sa == Sort::String && sb == Sort::Reference) return b.toString() == a.asString();
    if (sa != sb) return std::nullopt;
    switch (sa) {
        case Sort::Number: return number(a) == number(b);
        case Sort::Bool: return a.asBool() == b.asBool();
        case Sort::String: return a.asString() == b.asString();
        case Sort::Vector: {
            // Vectors of different kinds do not compare, rather than being unequal because of a
            // missing component.
            if (a.kind() != b.kind()) return std::nullopt;
            return components(a) == components(b);
        }
        case Sort::Reference:
            // Null equals only null; when just one side is null the answer is false, not a
            // mismatch.
            if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
            return identity(a) == identity(b);
        case Sort::Array: {
            const auto &x = a.asArray(), &y = b.asArray();
            // Lengths must agree first, so the loop can index both arrays. Elements that cannot be
            // compared give no result, which is not `true`, so they make the arrays unequal
            // instead of passing the mismatch up.
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (equal(x[i], y[i]) != true) return false;
            return true;
        }
        case Sort::Other: break;
    }
    return std::nullopt;
}

Comparison::Outcome verdict(bool holds) { return holds ? Comparison::Outcome::Holds : Comparison::Outcome::DoesNotHold; }
}  // namespace

std::optional<CompareOp> Comparison::parse(std::string_view s) {
    if (s == "==") return CompareOp::Equal;
    if (s == "!=") return CompareOp::NotEqual;
    if (s == "<") return CompareOp::Less;
    if (s == "<=") return CompareOp::LessEqual;
    if (s == ">") return CompareOp::Greater;
    if (s == ">=") return CompareOp::GreaterEqual;
    if (s == "~=") return CompareOp::Near;
    if (s == "contains") return CompareOp::Contains;
    if (s == "!contains") return CompareOp::NotContains;
    return std::nullopt;
}

const char* Comparison::symbol(CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return "==";
        case CompareOp::NotEqual: return "!=";
        case CompareOp::Less: return "<";
        case CompareOp::LessEqual: return "<=";
        case CompareOp::Greater: return ">";
        case CompareOp::GreaterEqual: return ">=";
        case CompareOp::Near: return "~=";
        case CompareOp::Contains: return "contains";
        case CompareOp::NotContains: return "!contains";
    }
    return "?";
}

// The substitutions come in a fixed order, enum names first and then absent operands, because the
// sorts below must be taken from the final values.
Comparison::Outcome Comparison::evaluate(const Operand& lhs, CompareOp op, const Operand& rhs) {
    Value a = lhs.value, b = rhs.value;
    // An enum value meets a string by its name.
    if (const std::string* name = lhs.enumName(); name && b.kind() == ValueKind::String) a = *name;
    if (const std::string* name = rhs.enumName(); name && a.kind() == ValueKind::String) b = *name;
    // Two absent operands both become 0 and so are equal. With one absent, the other gives the
    // type: an absent preference against 5 is read as 0, so `<` holds and `==` does not.
    if (lhs.absent && rhs.absent) a = b = int32_t{0};
    else if (lhs.absent) a = zeroLike(b);
    else if (rhs.absent) b = zeroLike(a);
    // An absent operand and null do not count as equal. The same test catches an absent operand
    // whose other side has no zero to offer.
    if ((lhs.absent || rhs.absent) && (a.kind() == ValueKind::Null || b.kind() == ValueKind::Null))
        return Outcome::KindMismatch;

    Sort sa = sortOf(a), sb = sortOf(b);
    switch (op) {
        case CompareOp::Equal:
        case CompareOp::NotEqual: {
            std::optional<bool> eq = equal(a, b);
            if (!eq) return Outcome::KindMismatch;
            // One test serves both operators: for `!=` the right-hand side is false, so values
            // that differ give false == false, which holds.
            return verdict(*eq == (op == CompareOp::Equal));
        }
        case CompareOp::Less:
        case CompareOp::LessEqual:
        case CompareOp::Greater:
        case CompareOp::GreaterEqual: {
            // A left side that is not a number means the operator itself is wrong here, while a
            // wrong right side is a mismatch. The caller reports the first as a malformed line and
            // the second as a failure.
            if (sa != Sort::Number) return Outcome::NotApplicable;
            if (sb != Sort::Number) return Outcome::KindMismatch;
            double x = number(a), y = number(b);
            if (op == CompareOp::Less) return verdict(x < y);
            if (op == CompareOp::LessEqual) return verdict(x <= y);
            if (op == CompareOp::Greater) return verdict(x > y);
            return verdict(x >= y);
        }
        case CompareOp::Near: {
            if (sa != Sort::Number && sa != Sort::Vector) return Outcome::NotApplicable;
            if (sa != sb || (sa == Sort::Vector && a.kind() != b.kind())) return Outcome::KindMismatch;
            // The tolerance is an absolute difference and its limit is included; it does not grow
            // with the size of the numbers.
            if (sa == Sort::Number) return verdict(std::abs(number(a) - number(b)) <= kNearTolerance);
            auto x = components(a), y = components(b);
            // Each component is held to the tolerance by itself, not the distance as a whole, so
            // several small deviations do not add up to a failure.
            for (size_t i = 0; i < x.size(); ++i)
                if (std::abs(static_cast<double>(x[i]) - y[i]) > kNearTolerance) return Outcome::DoesNotHold;
            return Outcome::Holds;
        }
        case CompareOp::Contains:
        case CompareOp::NotContains: {
            bool found = false;
            if (sa == Sort::String) {
                if (sb != Sort::String) return Outcome::KindMismatch;
                // Plain, case-sensitive substring search; an empty right side is found in every
                // string.
                found = a.asString().find(b.asString()) != std::string::npos;
            } else if (sa == Sort::Array) {
                // Elements are matched with the same rules as `==`, so the int 1 finds a float
                // 1.0. Elements of a kind that cannot be compared are passed over.
                for (const Value& e : a.asArray())
                    if (equal(e, b) == true) found = true;
            } else {
                return Outcome::NotApplicable;
            }
            // With `!contains` the right-hand side is false, so not finding the value is what
            // holds; an empty array therefore satisfies it.
            return verdict(found == (op == CompareOp::Contains));
        }
    }
    return Outcome::NotApplicable;
}

}  // namespace engine
