// The tokens of one line being read left to right by commands and expressions, with the
// errors a reader raises when the line ends too early or goes on too long.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/console/Lexer.h"

namespace engine {

class TokenStream {
public:
    explicit TokenStream(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    [[nodiscard]] bool atEnd() const { return pos_ >= tokens_.size(); }
    [[nodiscard]] size_t remaining() const { return tokens_.size() - pos_; }
    // The token `ahead` places on; null past the end.
    [[nodiscard]] const Token* peek(size_t ahead = 0) const {
        return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
    }
    [[nodiscard]] bool peekWord(std::string_view w) const { return peek() && peek()->isWord(w); }

    // The next token; malformed ("expected WHAT") at the end of the line.
    const Token& next(std::string_view what);
    // The next token as a name: a word or a quoted string.
    std::string name(std::string_view what);
    // The next token, which must be the word `w`.
    void expectWord(std::string_view w);
    // A whole number (non-negative when asked).
    int integer(std::string_view what, bool nonNegative = true);
    double number(std::string_view what);
    // Malformed when tokens are left over.
    void expectEnd() const;

private:
    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

}  // namespace engine
