/*
 * Runs one table of operand pairs through Comparison::parse and evaluate. The result has four
 * outcomes, not two: besides holding or not, operands may be of kinds that cannot be matched, or
 * the operator may have no meaning for their kind.
 */
#include <gtest/gtest.h>

#include "engine/console/Comparison.h"

using namespace engine;
using Outcome = Comparison::Outcome;

namespace {
Operand of(Value v) {
    Operand o;
    o.value = std::move(v);
    return o;
}
// An operand whose value was not there, which is different from one holding null.
Operand absent() {
    Operand o;
    o.absent = true;
    return o;
}
}  // namespace

TEST(Comparison, ComparesByKind) {
    struct Case {
        Operand lhs;
        const char* op;
        Operand rhs;
        Outcome expect;
    };
    // Numbers compare across types, so 0.7f equals the double 0.7 although the two differ once
    // widened. The ~= operator allows a difference of 0.00005 but not 0.001. An absent operand
    // acts as the zero value of the other side's kind: it equals 0 and is below 0.5, but is not
    // "x". With mismatched kinds != does not hold either.
    const Case cases[] = {
        {of(int32_t{4}), "==", of(4.0f), Outcome::Holds},
        {of(0.7f), "==", of(0.7), Outcome::Holds},
        {of(int32_t{3}), "<", of(3.5f), Outcome::Holds},
        {of(int32_t{3}), ">=", of(int32_t{4}), Outcome::DoesNotHold},
        {of(1.00005f), "~=", of(int32_t{1}), Outcome::Holds},
        {of(1.001f), "~=", of(int32_t{1}), Outcome::DoesNotHold},
        {of(Vector3{1, 2, 3.00002f}), "~=", of(Vector3{1, 2, 3}), Outcome::Holds},
        {of(Vector3{1, 2, 3.00002f}), "==", of(Vector3{1, 2, 3}), Outcome::DoesNotHold},
        {of("Day 04"), "==", of("Day 04"), Outcome::Holds},
        {of("line one\nline two"), "contains", of("two"), Outcome::Holds},
        {of("abc"), "!contains", of("b"), Outcome::DoesNotHold},
        {of(std::vector<Value>{int32_t{1}, int32_t{2}}), "contains", of(2.0f), Outcome::Holds},
        {of(true), "!=", of(false), Outcome::Holds},
        {of(Value(ObjectHandle{})), "==", of(Value()), Outcome::Holds},
        {absent(), "==", of(int32_t{0}), Outcome::Holds},
        {absent(), "==", of(""), Outcome::Holds},
        {absent(), "<", of(0.5f), Outcome::Holds},
        {absent(), "==", of("x"), Outcome::DoesNotHold},
        // A value of another kind is found, not "unequal": "4" is not 4.
        {of("4"), "==", of(int32_t{4}), Outcome::KindMismatch},
        {of("4"), "!=", of(int32_t{4}), Outcome::KindMismatch},
        {of(int32_t{1}), "==", of(true), Outcome::KindMismatch},
        {of(Vector3{1, 2, 3}), "==", of(Vector2{1, 2}), Outcome::KindMismatch},
        {of("b"), "<", of("c"), Outcome::NotApplicable},
        {of(int32_t{5}), "contains", of(int32_t{5}), Outcome::NotApplicable},
        {of(Vector3{}), "<", of(Vector3{}), Outcome::NotApplicable},
    };
    for (const Case& c : cases) {
        auto op = Comparison::parse(c.op);
        // Ends the test on an unknown operator, because op is dereferenced next.
        ASSERT_TRUE(op) << c.op;
        EXPECT_EQ(Comparison::evaluate(c.lhs, *op, c.rhs), c.expect)
            << c.lhs.describe() << " " << c.op << " " << c.rhs.describe();
    }
    EXPECT_FALSE(Comparison::parse("="));
}
