// Splits one scenario line into tokens: words, quoted strings and numbers, separated by
// spaces, with `#` starting a comment outside strings. A word may carry quoted parts of its
// own (`@"Combined mesh".text`); it keeps them as written for the reference parser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TokenKind { Word, String, Number };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;  // a string's decoded contents; otherwise as written
    double number = 0;
    bool integral = false;  // a number written without a fraction or exponent

    [[nodiscard]] bool isWord(std::string_view w) const { return kind == TokenKind::Word && text == w; }
    // As it reads in the line (strings quoted again), for messages.
    [[nodiscard]] std::string shown() const;
};

class Lexer {
public:
    // Throws a malformed ScriptError for an unterminated string or an unknown escape.
    [[nodiscard]] static std::vector<Token> tokenize(std::string_view line);
    // Decodes the quoted string starting at `pos` (at the opening quote); leaves `pos` just
    // past the closing quote.
    [[nodiscard]] static std::string readQuoted(std::string_view text, size_t& pos);
    // Writes a string as the console reads it back: quoted, with escapes.
    [[nodiscard]] static std::string quote(std::string_view s);
};

}  // namespace engine
