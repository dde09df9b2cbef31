/*
 * Turns a session recording into a line-based text and back, and moves that text to and from disk.
 * Saving goes through write(), loading through read(), and the helpers above them come in pairs
 * that must stay in step: hex with unhex, encodeStored with decodeStored, exact with number.
 * Reading is strict: the first line must be the magic line, input frames must not decrease, and an
 * end line is required. Failures come back as false with a message in the error argument.
 */
#include "engine/session/SessionRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Math.h"
#include "engine/core/Printable.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
// read() compares the whole first line with this text, so changing it makes files saved earlier
// unreadable.
const char* kMagic = "tendays-session 1";

const char* kindWord(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::Axis: return "axis";
        case InputEvent::Kind::Key: return "key";
        case InputEvent::Kind::Button: return "button";
        case InputEvent::Kind::Press: return "press";
        case InputEvent::Kind::Drag: return "drag";
        case InputEvent::Kind::Touch: return "touch";
        case InputEvent::Kind::Pointer: return "pointer";
    }
    // Reached only for a kind the switch does not name; read() refuses a line with this word as an
    // unknown input.
    return "?";
}

// The order must match the numeric values of PointerPhase: write() indexes this array by phase and
// read() casts the index found back to a phase. "click", for example, stands for the value 2.
constexpr const char* kPhaseWords[] = {"down", "up", "click", "begin", "drag", "end"};

// Shortest text that reads back as the same double.
std::string exact(double v) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code needs no check. Floats are widened on the way in: 0.1f is written as
    // 0.10000000149011612, which reads back as the same float.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Succeeds only if the whole text is one number in range: "", "12x" and " 5" all fail. For
// floating-point types from_chars also takes "inf" and "nan", so callers that need finite values
// must test for that themselves. On failure `out` may already have been changed, as "12x" stores
// 12 before the leftover is noticed.
template <class T>
bool number(std::string_view text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Keys and values are written as hex bytes: any byte string and any float (infinities, NaN
// payloads included) comes back exactly, and nothing in them can break a line.
std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2 + 1);
    // The byte has to be unsigned: a negative char would shift to a negative index into digits.
    // The byte 0x41 becomes "41".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;  // a word of its own even when empty
}

bool unhex(std::string_view text, std::string& out) {
    out.clear();
    // The dash is not a hex digit, so it cannot be mistaken for encoded bytes.
    if (text == "-") return true;
    // Two digits make one byte, so an odd length means a digit is missing. Only lowercase digits
    // are accepted below, which is what hex() writes.
    if (text.empty() || text.size() % 2) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Yields the type word and the value text as two words, the form decodeStored() takes apart. A
// float is stored as its raw bytes in the machine's own order: 1.0f becomes "float 0000803f" on a
// little-endian machine.
std::string encodeStored(const PreferenceStore::Stored& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) {
        uint32_t bits;
        std::memcpy(&bits, f, sizeof bits);
        std::string b(reinterpret_cast<const char*>(&bits), sizeof bits);
        return "float " + hex(b);
    }
    return "string " + hex(std::get<std::string>(v));
}

bool decodeStored(std::string_view type, std::string_view text, PreferenceStore::Stored& out) {
    // Integers are plain decimal and must be handled before unhex(), which would take the text
    // "12" for the single byte 0x12.
    if (type == "int") {
        int32_t i;
        if (!number(text, i)) return false;
        out = i;
        return true;
    }
    std::string bytes;
    if (!unhex(text, bytes)) return false;
    if (type == "string") {
        out = std::move(bytes);
        return true;
    }
    // An unknown type word ends here, as does a float whose text is not exactly eight hex digits.
    // The size check also keeps the memcpy below within bytes.
    if (type != "float" || bytes.size() != sizeof(float)) return false;
    float f;
    std::memcpy(&f, bytes.data(), sizeof f);
    out = f;
    return true;
}

// Splits off the next space-separated word of `rest`.
std::string_view word(std::string_view& rest) {
    // Leading spaces are skipped. When nothing else is left, the result is an empty word, which
    // number() and unhex() refuse, so a missing field shows up as a bad one.
    size_t b = rest.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(b);
    size_t e = rest.find(' ');
    std::string_view w = rest.substr(0, e);
    // Just one space after the word is dropped and the remainder is kept as it stands, so a path
    // with spaces survives: "press Canvas/Play Button" gives "press" and leaves "Canvas/Play
    // Button".
    rest = e == std::string_view::npos ? std::string_view{} : rest.substr(e + 1);
    return w;
}
}  // namespace

std::string SessionRecording::write() const {
    std::ostringstream out;
    out << kMagic << "\n";
    out << "seed " << seed << "\n";
    out << "platform " << Application::platformName(platform) << "\n";
    out << "dt " << exact(frameTime) << "\n";
    for (const auto& [key, value] : prefs) out << "pref " << hex(key) << " " << encodeStored(value) << "\n";
    for (const RecordedInput& r : inputs) {
        out << "frame " << r.frame << " ";
        if (r.frameTimeChange) {
            out << "dt " << exact(r.frameTime) << "\n";
            continue;
        }
        const InputEvent& e = r.input;
        // The place of the name depends on the kind and must match read(). Examples are "frame 12
        // pointer click 0.5 2 Canvas/Play", "frame 12 axis Mouse X 0.5" and "frame 12 key space
        // down".
        out << kindWord(e.kind) << " ";
        // A path may hold spaces, so it ends the line.
        if (e.kind == InputEvent::Kind::Pointer) out << kPhaseWords[static_cast<int>(e.phase)] << " ";
        if (e.kind == InputEvent::Kind::Drag || e.kind == InputEvent::Kind::Pointer)
            out << exact(e.value) << " " << exact(e.value2) << " ";
        if (e.kind == InputEvent::Kind::Touch) out << (e.held ? "down " : "up ");
        out << e.name;
        if (e.kind == InputEvent::Kind::Axis) out << " " << exact(e.value);
        if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::Button) out << (e.held ? " down" : " up");
        out << "\n";
    }
    out << "end " << endFrame << "\n";
    // An empty state gets no line at all, since read() accepts only a digest of 16 digits.
    if (!state.empty()) out << "state " << state << "\n";
    return out.str();
}

bool SessionRecording::read(const std::string& text, SessionRecording& out, std::string& error) {
    // Parsing fills this local object, and `out` is assigned only at the very end, so a failed
    // read leaves the caller's recording as it was.
    SessionRecording r;
    int lineNo = 0;
    // Returns false so that a caller can set the message and leave in one statement. lineNo is
    // captured by reference and therefore names the line being parsed at the time of the call.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    // Values that reach the game: a NaN held on an axis or a drag by infinity would spread
    // through every position it touches.
    auto finite = [](std::string_view w, float& v) { return number(w, v) && std::isfinite(v); };
    auto frameTime = [](std::string_view w, double& v) {
        // A NaN fails both comparisons and infinity fails the upper one, so the range test needs
        // no separate check for finite values.
        return number(w, v) && v >= Clock::kShortestFrameTime && v <= Clock::kLongestFrameTime;
    };
    const std::string dtUsage = "dt takes a number of seconds from " + exact(Clock::kShortestFrameTime) + " to " +
                                exact(Clock::kLongestFrameTime);
    bool sawEnd = false;
    int lastInputLine = 0;
    // Nearly every line is an input: one allocation of the right size, where growing by
    // doubling would hold up to twice the inputs' memory at the peak. The shortest input line
    // ("frame 0 dt 1") bounds it when the lines are blank.
    const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    // The 13 is the 12 characters of that shortest line plus its newline. For 1300 blank lines the
    // line count gives 1301 but the size gives 101, and the smaller is reserved. This only sets
    // capacity.
    r.inputs.reserve(std::min(lines, text.size() / 13 + 1));
    // The lines are views into `text`: a large recording is not copied again to be read.
    for (size_t at = 0; at < text.size();) {
        size_t eol = text.find('\n', at);
        if (eol == std::string::npos) eol = text.size();
        std::string_view line(text.data() + at, eol - at);
        // When the last line has no newline, this steps past the end of the text and the loop
        // stops. A newline at the very end does not produce an extra empty line.
        at = eol + 1;
        ++lineNo;
        // Lets a file with CRLF line ends parse the same way.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNo == 1) {
            if (line != kMagic) return fail("not a session recording (expected \"" + std::string(kMagic) + "\")");
            continue;
        }
        // Blank lines are skipped after being counted, so the line numbers in messages agree with
        // a text editor.
        if (line.empty()) continue;
        std::string_view rest = line;
        std::string_view head = word(rest);
        if (head == "seed") {
            if (!number(word(rest), r.seed)) return fail("seed takes a whole number");
        } else if (head == "platform") {
            if (!Application::parsePlatform(std::string(word(rest)), r.platform))
                return fail("platform must be android, ios or desktop");
        } else if (head == "dt") {
            if (!frameTime(word(rest), r.frameTime)) return fail(dtUsage);
        } else if (head == "pref") {
            std::string key;
            PreferenceStore::Stored value;
            std::string_view keyText = word(rest);
            std::string_view type = word(rest);
            std::string_view valueText = word(rest);
            if (!unhex(keyText, key) || !decodeStored(type, valueText, value))
                return fail("pref takes a hex key, a type (int, float, string) and a hex value");
            // A repeated key overwrites the earlier value, just as a second seed, platform or dt
            // line replaces the first; only frame lines accumulate.
            r.prefs[key] = std::move(value);
        } else if (head == "frame") {
            RecordedInput ri;
            if (!number(word(rest), ri.frame) || ri.frame < 0) return fail("frame takes a frame number");
            // Equal frames are allowed, since several inputs can arrive before the same frame.
            // Comparing with the last entry is enough to keep the whole list sorted, which
            // SessionPlayer::play() and the end check below depend on.
            if (!r.inputs.empty() && ri.frame < r.inputs.back().frame) return fail("frames must not go back");
            std::string_view kind = word(rest);
            if (kind == "dt") {
                ri.frameTimeChange = true;
                if (!frameTime(word(rest), ri.frameTime)) return fail(dtUsage);
            } else if (kind == "press") {
                ri.input.kind = InputEvent::Kind::Press;
                ri.input.name = std::string(rest);
                if (ri.input.name.empty()) return fail("press takes a button's path");
            } else if (kind == "drag") {
                ri.input.kind = InputEvent::Kind::Drag;
                const char* usage = "drag takes its x and y movement (finite numbers) and an object's path";
                // The || runs left to right, so the first word goes to value and the second to
                // value2. Both must be consumed before the remainder is taken as the path.
                if (!finite(word(rest), ri.input.value) || !finite(word(rest), ri.input.value2)) return fail(usage);
                ri.input.name = std::string(rest);
                if (ri.input.name.empty()) return fail(usage);
            } else if (kind == "touch") {
                ri.input.kind = InputEvent::Kind::Touch;
                std::string_view held = word(rest);
                if (held != "down" && held != "up") return fail("touch takes down or up and a button's path");
                ri.input.held = held == "down";
                ri.input.name = std::string(rest);
                if (ri.input.name.empty()) return fail("touch takes down or up and a button's path");
            } else if (kind == "pointer") {
                ri.input.kind = InputEvent::Kind::Pointer;
                const char* usage =
                    "pointer takes down, up, click, begin, drag or end, its x and y (finite numbers) and an object's path";
                std::string_view phase = word(rest);
                auto found = std::find(std::begin(kPhaseWords), std::end(kPhaseWords), phase);
                if (found == std::end(kPhaseWords)) return fail(usage);
                ri.input.phase = static_cast<PointerPhase>(found - std::begin(kPhaseWords));
                if (!finite(word(rest), ri.input.value) || !finite(word(rest), ri.input.value2)) return fail(usage);
                ri.input.name = std::string(rest);
                if (ri.input.name.empty()) return fail(usage);
            } else if (kind == "axis") {
                ri.input.kind = InputEvent::Kind::Axis;
                // An axis name may hold spaces ("Mouse X"): the value is the last word.
                size_t cut = rest.find_last_of(' ');
                // For "Mouse X 0.5" the last space is at index 7, which gives the name "Mouse X"
                // and the value 0.5.
                if (cut == std::string_view::npos) return fail("axis takes a name and a value");
                ri.input.name = std::string(rest.substr(0, cut));
                // find_first_not_of also returns npos for an empty string, so this refuses an
                // empty name as well as one made of spaces. A trailing space leaves an empty
                // value, which number() refuses.
                if (ri.input.name.find_first_not_of(' ') == std::string::npos || !number(rest.substr(cut + 1), ri.input.value))
                    return fail("axis takes a name and a value");
                if (!std::isfinite(ri.input.value)) return fail("an axis value must be a finite number");
            } else if (kind == "key" || kind == "button") {
                ri.input.kind = kind == "key" ? InputEvent::Kind::Key : InputEvent::Kind::Button;
                ri.input.name = std::string(word(rest));
                std::string_view held = word(rest);
                if (held != "down" && held != "up") return fail(std::string(kind) + " takes a name and down or up");
                ri.input.held = held == "down";
            } else {
                return fail("unknown input '" + printable(kind) + "'");
            }
            r.inputs.push_back(std::move(ri));
            // Remembered for the check after the loop, when lineNo has already moved on to the
            // last line.
            lastInputLine = lineNo;
        } else if (head == "end") {
            // The upper bound also limits how far a replay of this recording can run, because the
            // player's loop stops at endFrame.
            if (!number(word(rest), r.endFrame) || r.endFrame < 0 || r.endFrame > kMaxFrames)
                return fail("end takes a frame count from 0 to " + std::to_string(kMaxFrames));
            sawEnd = true;
        } else if (head == "state") {
            // It is printed beside the replay's own, so it holds only what a digest does.
            r.state = std::string(word(rest));
            if (r.state.size() != 16 || r.state.find_first_not_of("0123456789abcdef") != std::string::npos)
                return fail("state takes a digest of 16 hex digits");
        } else {
            return fail("unknown line '" + printable(head) + "'");
        }
    }
    // The loop never ran, so there is no line to name and the message is set without fail().
    if (lineNo == 0) {
        error = "the file is empty";
        return false;
    }
    if (!sawEnd) {
        error = "the recording has no end line (was the session cut short?)";
        return false;
    }
    // An input past the end would never be given: the file was not written by a session.
    if (!r.inputs.empty() && r.inputs.back().frame > r.endFrame) {
        // Points the message at the offending input instead of the last line of the file.
        lineNo = lastInputLine;
        return fail("frame " + std::to_string(r.inputs.back().frame) + " is past the session's end (frame " +
                    std::to_string(r.endFrame) + ")");
    }
    out = std::move(r);
    return true;
}

bool SessionRecording::save(const std::filesystem::path& file, std::string& error) const {
    // The text goes to a neighbouring file first, "run.txt.tmp" for "run.txt", and is then renamed
    // over the target. A write that fails partway leaves an existing recording untouched.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // Binary mode keeps newlines as written. The enclosing block closes the stream before the
        // rename, which some platforms refuse for an open file.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + printable(tmp.string());
            return false;
        }
        f << write();
        // Flushing here brings out a write error, such as a full disk, while the rename can still
        // be skipped; the stream's destructor would not report it.
        if (!f.flush()) {
            error = "cannot write " + printable(tmp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot replace " + printable(file.string()) + ": " + ec.message();
        return false;
    }
    return true;
}

bool SessionRecording::load(const std::filesystem::path& file, SessionRecording& out, std::string& error) {
    const std::string name = printable(file.string());
    std::error_code ec;
    // The error_code overloads report failure without throwing. The exists() call only picks the
    // message, telling a directory, say, from a path that is not there.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::filesystem::exists(file, ec) ? name + ": not a file" : "cannot read " + name;
        return false;
    }
    // The size before anything is read: a file of gigabytes is refused, not held in memory.
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        error = ec ? "cannot read " + name
                   : name + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                         " a recording may hold";
        return false;
    }
    std::ifstream f(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // read() must deliver all `size` bytes, so a file that became shorter since it was measured is
    // reported as unreadable. A zero-byte file gets through here and is refused by the parser as
    // empty.
    if (!f || !f.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read " + name;
        return false;
    }
    if (!read(text, out, error)) {
        error = name + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
