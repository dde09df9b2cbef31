/*
 * Turns the text of a reference into a root and a list of steps, reading it once from left to
 * right without going back. A small cursor class holds the position, and each of its reading
 * methods either moves past what it accepted or throws a malformed error quoting the text read so
 * far. The parser looks at one character to choose the next step, and stores with each step the
 * text up to that point, so later errors can quote exactly the part that failed. Nothing is looked
 * up in a scene here; only the spelling is checked.
 */
#include "engine/console/Chain.h"

#include "engine/console/Lexer.h"
#include "engine/console/ScriptError.h"

namespace engine {
namespace {
bool identStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9'); }
// A bare object name may hold anything but the characters that separate parts of a reference,
// including spaces and digits. A name that contains one of these has to be quoted.
bool nameChar(char c) { return c != '.' && c != ':' && c != '[' && c != ']' && c != '/' && c != '"'; }

// Keeps a view, not a copy, so the text must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view t) : text_(t) {}
    [[nodiscard]] bool done() const { return pos_ >= text_.size(); }
    // Gives '\0' at the end, which no identifier or digit test accepts, so the loops below stop
    // there without a bounds check.
    [[nodiscard]] char peek() const { return done() ? '\0' : text_[pos_]; }
    [[nodiscard]] std::string_view consumed() const { return text_.substr(0, pos_); }

    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError::malformed("in the reference '" + std::string(text_) + "': " + what);
    }
    std::string identifier(const char* what) {
        size_t start = pos_;
        if (!identStart(peek())) fail(std::string("expected ") + what + " after '" + std::string(consumed()) + "'");
        while (identChar(peek())) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    // A bare or quoted name.
    std::string name(const char* what, bool (*allowed)(char)) {
        // Quoting lifts the limits of `allowed`, but an empty quoted name is still an error, just
        // like an empty bare one.
        if (peek() == '"') {
            std::string n = Lexer::readQuoted(text_, pos_);
            if (n.empty()) fail(std::string("empty ") + what);
            return n;
        }
        size_t start = pos_;
        while (!done() && allowed(peek())) ++pos_;
        if (start == pos_) fail(std::string("expected ") + what + " after '" + std::string(consumed()) + "'");
        return std::string(text_.substr(start, pos_ - start));
    }
    // Expects to stand on the opening bracket and leaves the position after the closing one.
    // Signs, spaces and empty brackets are refused.
    int index() {
        ++pos_;  // '['
        size_t start = pos_;
        while (peek() >= '0' && peek() <= '9') ++pos_;
        if (start == pos_ || peek() != ']') fail("an index is a whole number from 0 in brackets, as in [2]");
        std::string digits(text_.substr(start, pos_ - start));
        ++pos_;
        // Nine digits reach at most 999999999, which fits an int; ten could pass 2147483647 and
        // make stoi throw. Leading zeros count as digits too.
        if (digits.size() > 9) fail("index " + digits + " is too large");
        return std::stoi(digits);
    }
    void skip() { ++pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};
}  // namespace

bool Chain::isIdentifier(std::string_view text) {
    if (text.empty() || !identStart(text[0])) return false;
    for (char c : text)
        if (!identChar(c)) return false;
    return true;
}

// For `@A/B:Foo.items[1]` the path is {A, B} and the root text "@A/B". The steps are component
// Foo, member items and index 1, and the text of the second step is "@A/B:Foo.items".
Chain Chain::parse(std::string_view text) {
    Chain chain;
    Reader r(text);
    if (r.peek() == '@') {
        r.skip();
        chain.root = Root::Object;
        chain.path.push_back(r.name("an object name", nameChar));
        while (r.peek() == '/') {
            r.skip();
            chain.path.push_back(r.name("an object name", nameChar));
        }
    } else {
        chain.root = Root::Class;
        chain.path.push_back(r.identifier("a class name or @object"));
        // Only a bracket directly after the class name picks an instance. In `Foo[2][0]` the 2 is
        // the class index and the 0 becomes an ordinary index step; after an @object every bracket
        // is a step.
        if (r.peek() == '[') chain.classIndex = r.index();
    }
    chain.rootText = std::string(r.consumed());
    while (!r.done()) {
        ChainStep step;
        switch (r.peek()) {
            case '.':
                r.skip();
                step.kind = ChainStep::Kind::Member;
                step.name = r.peek() == '"' ? r.name("a member name", nameChar) : r.identifier("a member name");
                break;
            case '[':
                step.kind = ChainStep::Kind::Index;
                step.index = r.index();
                break;
            case ':':
                r.skip();
                step.kind = ChainStep::Kind::Component;
                step.name = r.identifier("a class name");
                break;
            default: r.fail(std::string("unexpected '") + r.peek() + "' after '" + std::string(r.consumed()) + "'");
        }
        // Stored after the step has been read, so it includes the step itself.
        step.text = std::string(r.consumed());
        chain.steps.push_back(std::move(step));
    }
    return chain;
}

}  // namespace engine
