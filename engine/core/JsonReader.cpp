#include "engine/core/JsonReader.h"

#include <algorithm>

namespace engine {
namespace {
using json = nlohmann::json;

void locate(std::string_view text, size_t offset, JsonReader::Failure& f) {
    offset = std::min(offset, text.size());
    f.line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    // The search starts one before the offset, so a newline at the offset itself belongs to the
    // line it ends. Offset 0 has nothing before it and is handled apart, which also keeps the
    // subtraction from wrapping.
    size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    lineStart = lineStart == std::string_view::npos || offset == 0 ? 0 : lineStart + 1;
    f.column = offset - lineStart + 1;
}

// The offset of the bracket that first opens a level beyond `limit`, strings skipped.
size_t offsetBeyondDepth(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the text "[[[" gives offset 2, the third bracket.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

// nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 9: syntax
// error ..." without the parts the failure already carries.
std::string plainMessage(const std::string& what) {
    std::string m = what;
    if (size_t b = m.find("] "); m.rfind("[json.exception", 0) == 0 && b != std::string::npos) m = m.substr(b + 2);
    if (m.rfind("parse error", 0) == 0)
        if (size_t c = m.find(": "); c != std::string::npos) m = m.substr(c + 2);
    return m;
}

// Builds the tree as nlohmann's own DOM parser does, keeping the path to the value being
// read so that a failure can say where it is.
class TrackingBuilder {
public:
    TrackingBuilder(json& root, std::string_view text, JsonReader::Failure& failure)
        : root_(root), text_(text), failure_(failure) {}

    bool null() { return add(json(nullptr)); }
    bool boolean(bool b) { return add(json(b)); }
    bool number_integer(json::number_integer_t v) { return add(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return add(json(v)); }
    bool number_float(json::number_float_t v, const std::string&) { return add(json(v)); }
    bool string(std::string& s) { return add(json(std::move(s))); }
    bool binary(json::binary_t& b) { return add(json::binary(std::move(b))); }
    bool start_object(size_t) { return open(json::object()); }
    bool start_array(size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // The key is kept apart from the tree until its value arrives, so an error in the value can
    // still name the member.
    bool key(std::string& k) {
        Frame& f = frames_.back();
        f.key = std::move(k);
        f.keyPending = true;
        return true;
    }

    bool parse_error(size_t position, const std::string& lastToken, const json::exception& ex) {
        // 406: the lexer read a number that overflows a double.
        failure_.message = ex.id == 406 ? "number too large: " + lastToken : "malformed JSON: " + plainMessage(ex.what());
        // `position` counts the characters read, through the end of the offending token; at the
        // end of the input the "token" is whatever was read since the last one taken, so the
        // place is the end itself.
        const bool atEnd = position > text_.size();
        locate(text_, atEnd ? text_.size() : position >= lastToken.size() ? position - lastToken.size() : 0, failure_);
        failure_.where = path();
        return false;
    }

private:
    struct Frame {
        // Points into the tree being built. It stays valid because only the innermost open
        // container grows, so no array holding an open node reallocates before that node is
        // closed.
        json* node;
        // The step taken from the parent to reach this container; unused for the outermost one,
        // which has no parent.
        JsonReader::Step entered;
        size_t next = 0;  // elements begun so far (arrays)
        std::string key;  // the member being read (objects)
        bool keyPending = false;
        std::string name;
    };

    // Where the next value goes, as a step from the innermost open container.
    JsonReader::Step nextStep() const {
        JsonReader::Step s;
        const Frame& f = frames_.back();
        if (f.node->is_array()) s.index = f.next;
        else s.key = f.key;
        return s;
    }

    // For {"children":[{"name":"Lamp","x":1e400}]} the steps are children, then index 0 with the
    // name Lamp, then x.
    std::vector<JsonReader::Step> path() const {
        std::vector<JsonReader::Step> out;
        for (size_t i = 1; i < frames_.size(); ++i) {
            out.push_back(frames_[i].entered);
            out.back().name = frames_[i].name;
        }
        // An object with no key pending failed between members, so the path ends at the object
        // itself.
        if (!frames_.empty() && (frames_.back().node->is_array() || frames_.back().keyPending)) out.push_back(nextStep());
        return out;
    }

    // Returns the value's address inside the tree, which open() needs for its frame.
    json* place(json&& v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& f = frames_.back();
        if (f.node->is_array()) {
            ++f.next;
            f.node->push_back(std::move(v));
            return &f.node->back();
        }
        f.keyPending = false;
        if (f.key == "name" && v.is_string()) f.name = v.get<std::string>();
        // A repeated key reuses the same slot, so the last value wins.
        json& slot = (*f.node)[f.key];
        slot = std::move(v);
        return &slot;
    }

    bool add(json&& v) {
        place(std::move(v));
        return true;
    }

    bool open(json&& container) {
        // The check comes before anything is placed: 256 containers may be open and the 257th is
        // refused. The SAX callback gets no text position, so the text is scanned again to find
        // that bracket.
        if (frames_.size() >= JsonReader::kMaxDepth) {
            failure_.message = "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
            locate(text_, offsetBeyondDepth(text_, JsonReader::kMaxDepth), failure_);
            failure_.where = path();
            return false;
        }
        JsonReader::Step entered;
        // Must be read before place(), which advances the array index and clears the pending key.
        if (!frames_.empty()) entered = nextStep();
        json* node = place(std::move(container));
        frames_.push_back(Frame{node, std::move(entered), 0, {}, false, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    json& root_;
    std::string_view text_;
    JsonReader::Failure& failure_;
    std::vector<Frame> frames_;
};
}  // namespace

std::string JsonReader::Failure::describe() const {
    if (line == 0) return message;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

bool JsonReader::parse(std::string_view text, json& out, Failure& failure) {
    out = nullptr;
    failure = Failure{};
    TrackingBuilder builder(out, text, failure);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // Only allocation can throw here; the tree so far is dropped below.
        failure.message = e.what();
    }
    // Values were written into the caller's tree as they were read, so a failed parse has to clear
    // the partial result.
    if (!ok) {
        out = nullptr;
        if (failure.message.empty()) failure.message = "malformed JSON";
    }
    return ok;
}

}  // namespace engine
