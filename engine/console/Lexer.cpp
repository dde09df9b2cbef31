/*
 * Splits one line in a single left-to-right pass, with no state kept between calls. `tokenize`
 * owns the position and lends it by reference to `readQuoted`, which moves it past a quoted part,
 * whether that part is a whole token or sits inside a word. An unquoted run is first cut out whole
 * and then offered to `parseNumber`; what that refuses stays a word. `quote` is the inverse of
 * `readQuoted`, so a string token shown in a message can be typed back as it stands.
 */
#include "engine/console/Lexer.h"

#include <charconv>

#include "engine/console/ScriptError.h"

namespace engine {
namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Succeeds only when the whole text is a number: `3rd` is refused and stays a word, though `out`
// has then already been set to 3. So a token's `number` means something only when its kind is
// Number.
bool parseNumber(const std::string& s, double& out, bool& integral) {
    if (s.empty()) return false;
    char first = s[0] == '-' || s[0] == '+' ? (s.size() > 1 ? s[1] : '\0') : s[0];
    // `from_chars` would also read `inf` and `nan`; asking for a digit or a point first keeps
    // those as words.
    if (!(first >= '0' && first <= '9') && first != '.') return false;
    // `from_chars` takes a leading minus but not a plus, so the plus is stepped over.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    if (ec != std::errc() || ptr != end) return false;
    // Judged by spelling, not value: `5` is integral, while `5.0` and `1e3` are not.
    integral = s.find_first_of(".eE") == std::string::npos;
    return true;
}
}  // namespace

std::string Lexer::readQuoted(std::string_view text, size_t& pos) {
    std::string out;
    ++pos;  // the opening quote
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"') return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so it ends in the unclosed
        // string error below.
        if (pos >= text.size()) break;
        char e = text[pos++];
        switch (e) {
            case 'n': out += '\n'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: throw ScriptError::malformed(std::string("unknown escape \\") + e + " in a string");
        }
    }
    throw ScriptError::malformed("a string is not closed (missing \")");
}

std::vector<Token> Lexer::tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t pos = 0;
    while (pos < line.size()) {
        if (isSpace(line[pos])) {
            ++pos;
            continue;
        }
        if (line[pos] == '#') break;
        Token tok;
        if (line[pos] == '"') {
            tok.kind = TokenKind::String;
            tok.text = readQuoted(line, pos);
            // `"a"b` is an error rather than two tokens; a space, a `#` or the end of the line may
            // follow the closing quote.
            if (pos < line.size() && !isSpace(line[pos]) && line[pos] != '#')
                throw ScriptError::malformed("unexpected text right after the string " + quote(tok.text));
            tokens.push_back(std::move(tok));
            continue;
        }
        size_t start = pos;
        // A `#` ends a word even without a space before it: `foo#bar` gives `foo` and the rest is
        // comment. Inside a quoted part it is ordinary text, because `readQuoted` consumes it.
        while (pos < line.size() && !isSpace(line[pos]) && line[pos] != '#') {
            if (line[pos] == '"') {
                static_cast<void>(readQuoted(line, pos));  // checked here, decoded by the reference parser
                continue;
            }
            ++pos;
        }
        tok.text = std::string(line.substr(start, pos - start));
        if (parseNumber(tok.text, tok.number, tok.integral)) tok.kind = TokenKind::Number;
        tokens.push_back(std::move(tok));
    }
    return tokens;
}

std::string Token::shown() const { return kind == TokenKind::String ? Lexer::quote(text) : text; }

std::string Lexer::quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // These escapes and the `\n` below are the same three that `readQuoted` decodes; other
        // characters pass through both unchanged.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace engine
