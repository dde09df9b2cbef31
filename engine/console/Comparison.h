// The comparisons of `expect` and `until`: equality and order between numbers (an int and a
// float compare by value), strings, booleans, vectors, references and arrays; `~=` within
// 1e-4 (per component for vectors); `contains` for strings and arrays. An enum value
// compares with a number by its index and with a string by its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/console/Operand.h"

namespace engine {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains, NotContains };

class Comparison {
public:
    static constexpr double kNearTolerance = 1e-4;

    enum class Outcome {
        Holds,
        DoesNotHold,
        KindMismatch,   // the value found is of another kind than the one it is compared with
        NotApplicable,  // the operator means nothing for these kinds (`<` between strings)
    };

    [[nodiscard]] static std::optional<CompareOp> parse(std::string_view symbol);
    [[nodiscard]] static const char* symbol(CompareOp op);
    [[nodiscard]] static Outcome evaluate(const Operand& lhs, CompareOp op, const Operand& rhs);
};

}  // namespace engine
