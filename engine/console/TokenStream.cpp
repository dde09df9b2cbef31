/*
 * Readers that move along a line's tokens and check each one's kind. They all take their token
 * through `next`, so a line that ends early is reported in one place. A token is consumed even
 * when its kind is then refused, so a caller with a choice to make should `peek` first.
 */
#include "engine/console/TokenStream.h"

#include <cmath>
#include <limits>

#include "engine/console/ScriptError.h"

namespace engine {

// `what` completes the sentence "expected ... at the end of the line". The returned reference
// points into this stream and is valid as long as the stream is.
const Token& TokenStream::next(std::string_view what) {
    if (atEnd()) throw ScriptError::malformed("expected " + std::string(what) + " at the end of the line");
    return tokens_[pos_++];
}

std::string TokenStream::name(std::string_view what) {
    const Token& t = next(what);
    // The quotes decide: `"42"` is a name, a bare `42` is not.
    if (t.kind == TokenKind::Number) throw ScriptError::malformed("expected " + std::string(what) + ", found the number " + t.text);
    return t.text;
}

void TokenStream::expectWord(std::string_view w) {
    const Token& t = next("'" + std::string(w) + "'");
    // A quoted string does not match, even with the same letters.
    if (!t.isWord(w)) throw ScriptError::malformed("expected '" + std::string(w) + "', found '" + t.shown() + "'");
}

double TokenStream::number(std::string_view what) {
    const Token& t = next(what);
    if (t.kind != TokenKind::Number)
        throw ScriptError::malformed("expected " + std::string(what) + " (a number), found '" + t.shown() + "'");
    return t.number;
}

int TokenStream::integer(std::string_view what, bool nonNegative) {
    const Token& t = next(what);
    // The bound keeps the cast below within `int`. Being symmetric, it also refuses -2147483648;
    // `5.0` fails because it is not written as a whole number.
    bool whole = t.kind == TokenKind::Number && t.integral && std::abs(t.number) <= std::numeric_limits<int>::max();
    if (!whole || (nonNegative && t.number < 0))
        throw ScriptError::malformed("expected " + std::string(what) + " (a whole number" +
                                     (nonNegative ? " from 0" : "") + "), found '" + t.shown() + "'");
    return static_cast<int>(t.number);
}

void TokenStream::expectEnd() const {
    if (!atEnd()) throw ScriptError::malformed("unexpected '" + tokens_[pos_].shown() + "' at the end of the line");
}

}  // namespace engine
