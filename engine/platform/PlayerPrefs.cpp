/*
 * Keeps typed preferences in memory and stores them as one checksummed text file with rotated
 * backups. Loading tries the main file and then the backups from newest to oldest, first without
 * the folder's lock; if a copy fails to read, it starts over under the lock, sets a damaged main
 * file aside and salvages what it can. Saving encodes the values, decodes them again as a check,
 * writes a temporary file, rotates the backups and then commits. The encoder and the decoder must
 * change together, since a save is refused when its own output does not read back equal.
 */
#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/StoreLock.h"
#include "engine/platform/StoreWriter.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Not owned: whoever sets a store must unset it before destroying it, as GameHost does.
PreferenceStore* g_current = nullptr;

// Stands in while no store is set, so that current() can return a reference at any time.
PreferenceStore& fallbackStore() {
    static PreferenceStore s;
    return s;
}

// Takes each byte by xor and then multiplies, wrapping at 64 bits. Both constants are part of the
// file format: with other values, existing files would fail with a checksum mismatch.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Format 1 kept entries as members of one object; format 2 lists them, so that a key may be
// any byte string. Both are read; format 2 is written.
constexpr const char* kMagic1 = "tendays-prefs 1";
constexpr const char* kMagic2 = "tendays-prefs 2";
using json = nlohmann::json;
using Values = std::map<std::string, PreferenceStore::Stored>;

// Strict UTF-8 as the JSON writer checks it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool validUtf8(const std::string& s) {
    // Walks one character at a time. For the bytes C3 A9 the lead gives length 2 and the bits 3,
    // and the next byte adds 0x29, so cp is 0xE9.
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so those
        // leads are refused at once.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1Fu;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0Fu;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07u;
        else return false;
        // The text ends in the middle of a character.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // The lead byte alone does not rule these out: E0 80 80 decodes to 0, which is overlong,
        // and F4 90 80 80 to 0x110000, which is past the end.
        if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        i += len;
    }
    return true;
}

const char* kHex = "0123456789abcdef";

// Text the JSON writer can hold is written as a string; any other bytes as {"bytes": HEX}.
json textValue(const std::string& s) {
    // The JSON writer throws on a string that is not valid UTF-8, so one such value would
    // otherwise stop the whole save.
    if (validUtf8(s)) return s;
    std::string hex;
    hex.reserve(s.size() * 2);
    for (unsigned char c : s) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return json{{"bytes", hex}};
}

// Undoes textValue: a string is taken as it is, and an object must hold "bytes" and nothing else.
// On failure out may hold part of the bytes, so callers must drop it.
bool readText(const json& j, std::string& out) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("bytes") || !j["bytes"].is_string()) return false;
    const std::string& hex = j["bytes"].get_ref<const std::string&>();
    if (hex.size() % 2) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "ff" gives 15 * 16 + 15 = 255.
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Copies the bits instead of casting a pointer, which the aliasing rules forbid. Bits tell apart
// NaNs and the two zeros, which a comparison of floats cannot.
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

float floatOfBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// Finite floats are written as numbers (the double of the float, which reads back exactly);
// the others by name, a NaN with its bits unless it is the usual one.
json floatValue(float f) {
    if (std::isfinite(f)) return static_cast<double>(f);
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    if (bitsOf(f) == 0x7fc00000u) return "nan";
    // Four characters of prefix, eight hex digits and the terminator take 13 bytes. The NaN
    // 0x7fc00001 becomes "nan:7fc00001".
    char text[16];
    std::snprintf(text, sizeof text, "nan:%08x", bitsOf(f));
    return text;
}

bool readFloat(const json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Checked before the cast, because converting a double outside the float range is
        // undefined. 1e39 is refused here, and the negated form would refuse a NaN as well.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "inf" || s == "-inf") {
        out = s[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (s == "nan") {
        out = floatOfBits(0x7fc00000u);
        return true;
    }
    // Exactly the prefix and eight digits, as floatValue writes them.
    if (s.size() != 12 || s.compare(0, 4, "nan:") != 0) return false;
    uint32_t bits = 0;
    auto [ptr, ec] = std::from_chars(s.data() + 4, s.data() + s.size(), bits, 16);
    // Parsing must use up all the digits, so "nan:7fc0zzzz" fails although its first half reads.
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = floatOfBits(bits);
    // Bits that spell an ordinary number are refused: "nan:3f800000" would be 1.0.
    return std::isnan(out);
}

bool readInt(const json& j, int32_t& out) {
    // Unsigned numbers come first because a huge one turns negative when read as int64:
    // 18446744073709551615 would become -1 and pass the range check below. A number with a
    // fraction part, even 1.0, is not an integer here.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(j.get<uint64_t>());
        return true;
    }
    if (!j.is_number_integer()) return false;
    int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// A key as a message shows it: the key itself, or its bytes when it is not text.
std::string shownKey(const std::string& key) {
    json t = textValue(key);
    return t.is_string() ? "'" + key + "'" : "(bytes " + t["bytes"].get<std::string>() + ")";
}

// The value of one entry: its one typed member besides `skip` (the key member of format 2).
bool readEntry(const json& e, const char* skip, PreferenceStore::Stored& out, std::string& why) {
    // Format 2 entries have two members, such as {"key": "a", "int": 5}; format 1 entries have the
    // typed one alone, such as {"int": 5}.
    if (!e.is_object() || e.size() != (skip ? 2u : 1u)) {
        why = "expected one typed value";
        return false;
    }
    for (auto& [type, v] : e.items()) {
        if (skip && type == skip) continue;
        if (type == "int") {
            int32_t i = 0;
            if (!readInt(v, i)) return (why = "not an int32: " + v.dump()), false;
            out = i;
        } else if (type == "float") {
            float f = 0;
            if (!readFloat(v, f)) return (why = "not a float: " + v.dump()), false;
            out = f;
        } else if (type == "string") {
            std::string t;
            if (!readText(v, t)) return (why = "not a string: " + v.dump()), false;
            out = std::move(t);
        } else {
            return (why = "unknown type '" + type + "'"), false;
        }
        // The size check leaves one member besides the key, so the first typed one is the answer.
        return true;
    }
    why = "expected one typed value";
    return false;
}

// Reads the envelope (magic, body, checksum) and the entries. With `dropped`, a bad entry is
// skipped and its key recorded instead of failing the whole file.
bool decodeEntries(const std::string& text, Values& out, std::string& error, std::vector<std::string>* dropped) {
    std::istringstream in(text);
    std::string magic, body, sum;
    // The whole first line must match, and it also decides which shape of body is expected below.
    if (!std::getline(in, magic) || (magic != kMagic1 && magic != kMagic2)) {
        error = "not a preferences file";
        return false;
    }
    if (!std::getline(in, body) || !std::getline(in, sum)) {
        error = "truncated";
        return false;
    }
    char expect[32];
    // Sixteen hex digits, padded with zeros. The sum covers the body line alone, without its
    // newline.
    std::snprintf(expect, sizeof expect, "%016llx", static_cast<unsigned long long>(fnv1a(body)));
    if (sum != expect) {
        error = "checksum mismatch";
        return false;
    }
    json j;
    JsonReader::Failure failure;
    const bool list = magic == kMagic2;
    if (!JsonReader::parse(body, j, failure) || (list ? !j.is_array() : !j.is_object())) {
        error = "malformed contents";
        return false;
    }
    Values values;
    // Decides what a bad entry costs. With a dropped list it records the key and returns true, so
    // reading goes on; without one it sets the error and returns false, which fails the file.
    auto bad = [&](const std::string& key, const std::string& why) {
        if (dropped) {
            dropped->push_back(key);
            return true;
        }
        error = "bad entry for key " + key + ": " + why;
        return false;
    };
    auto take = [&](const std::string& key, const json& e, const char* skip) {
        PreferenceStore::Stored v;
        std::string why;
        if (!readEntry(e, skip, v, why)) return bad(shownKey(key), why);
        // emplace leaves an existing key alone, so when bad entries are being dropped the first
        // value of a repeated key stays.
        if (!values.emplace(key, std::move(v)).second) return bad(shownKey(key), "the key appears twice");
        return true;
    };
    if (list) {
        for (size_t i = 0; i < j.size(); ++i) {
            const json& e = j[i];
            std::string key;
            if (!e.is_object() || !e.contains("key") || !readText(e["key"], key)) {
                // The key itself did not read, so the entry is named by its place, counted from 1.
                if (!bad("#" + std::to_string(i + 1), "expected {\"key\": ..., TYPE: VALUE}")) return false;
                continue;
            }
            if (!take(key, e, "key")) return false;
        }
    } else {
        for (auto& [key, e] : j.items())
            if (!take(key, e, nullptr)) return false;
    }
    // Assigned at the very end, so a failed decode leaves the caller's values as they were.
    out = std::move(values);
    return true;
}

bool readWholeFile(const fs::path& p, std::string& out, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        // loadCopies looks for the word "folder" in this text to choose its wording, so keep the
        // word here.
        error = "it is a folder, not a preferences file";
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    // Inserting a stream buffer that gives no characters sets the fail bit, so an empty file lands
    // in this branch as well.
    if (!in || !(ss << in.rdbuf())) {
        // An empty file reads nothing, which the decoder calls what it is.
        if (in && fs::file_size(p, ec) == 0 && !ec) {
            out.clear();
            return true;
        }
        error = "cannot be read";
        return false;
    }
    out = ss.str();
    return true;
}

// Names the copy by the time in seconds. A second one in the same second gets "-2", the next "-3",
// so an earlier damaged file is not overwritten.
fs::path asideName(const fs::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                     .count();
    fs::path aside = file.string() + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file.string() + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    return aside;
}

}  // namespace

PreferenceStore& PreferenceStore::current() { return g_current ? *g_current : fallbackStore(); }
void PreferenceStore::setCurrent(PreferenceStore* store) { g_current = store; }

// Generation 1, the newest, is "prefs.dat.bak" and generation 2 is "prefs.dat.bak2".
fs::path PreferenceStore::backup(int generation) const {
    return file_.string() + ".bak" + (generation > 1 ? std::to_string(generation) : "");
}

// file_ is set even when the folder cannot be made. The store then starts empty, and saveFile()
// tries to make the folder again.
PreferenceStore::PreferenceStore(fs::path folder) : file_(folder / "prefs.dat") {
    std::error_code ec;
    if (int e = FileFaults::check(FileFaults::Step::CreateFolder)) ec.assign(e, std::generic_category());
    else fs::create_directories(folder, ec);
    if (ec) {
        Log::error("the data folder " + folder.string() + " could not be created: " + ec.message() +
                   "; preferences cannot be saved");
        return;
    }
    load();
}

void PreferenceStore::load() {
    // The usual case ends here, without taking the lock.
    if (loadCopies(false)) return;
    // Something did not read. Another process may be saving, so the copies are read again
    // under the folder's lock before anything is set aside: what is damaged then stays damaged.
    // Where the lock cannot be had (a read-only folder) nothing can be set aside either, and
    // the copies are read as they are.
    StoreLock lock(file_.parent_path());
    loadCopies(true);
}

// Fills values_ from the first copy that decodes in full. With settle false it changes nothing on
// disk and returns false as soon as any tried copy failed, even if a later one read; with settle
// true it deals with the failures and returns true.
bool PreferenceStore::loadCopies(bool settle) {
    values_.clear();
    struct Tried {
        fs::path path;
        std::string text, error;
    };
    std::vector<Tried> tried;
    std::error_code ec;
    // Looks at the entry itself without following links, so a link to a missing file counts as
    // there and can be set aside.
    const bool mainThere = fs::symlink_status(file_, ec).type() != fs::file_type::not_found;
    bool loaded = false;
    fs::path from;
    for (int g = 0; g <= kBackups && !loaded; ++g) {
        fs::path p = g == 0 ? file_ : backup(g);
        if (g > 0 && !fs::exists(p, ec)) continue;
        if (g == 0 && !mainThere) continue;
        Tried t{p, {}, {}};
        Values v;
        // The strict decode, with no dropped list: one bad entry is enough to move on to the next
        // copy.
        if (readWholeFile(p, t.text, t.error) && decodeEntries(t.text, v, t.error, nullptr)) {
            values_ = std::move(v);
            loaded = true;
            from = p;
        } else {
            tried.push_back(std::move(t));
        }
    }
    // A missing main file is not a failure either: if the newest backup present reads, its values
    // are used without a warning.
    if (tried.empty()) return true;  // the main file read, or a fresh install
    if (!settle) return false;

    // Something did not read: the main file is set aside (a backup that fails stays where it
    // is; the next saves rotate it out).
    std::string report;
    for (size_t i = 0; i < tried.size(); ++i) {
        const Tried& t = tried[i];
        // The main file is tried before the backups, so it can only be the first in the list.
        if (i == 0 && t.path == file_) {
            fs::path aside = asideName(file_);
            fs::rename(file_, aside, ec);
            const bool folder = t.error.find("folder") != std::string::npos;
            report = "preferences file " + file_.string() + (folder ? " cannot be used (" : " is damaged (") + t.error +
                     "); set aside as " + aside.filename().string();
        } else {
            report += (report.empty() ? "" : "; ") + t.path.filename().string() + " is damaged too (" + t.error + ")";
        }
    }
    if (loaded) {
        Log::warning(report + "; restored the last good copy, " + from.filename().string());
        return true;
    }
    // No copy reads whole: keep what the newest intact one holds, dropping only its bad entries.
    for (const Tried& t : tried) {
        Values v;
        std::vector<std::string> dropped;
        std::string error;
        // A copy that fails its checksum or does not parse is passed over even now; dropping
        // covers bad entries inside a sound envelope.
        if (t.text.empty() || !decodeEntries(t.text, v, error, &dropped)) continue;
        values_ = std::move(v);
        std::string keys;
        // The strict decode refused this copy, so at least one key is listed here.
        for (const auto& k : dropped) keys += (keys.empty() ? "" : ", ") + k;
        Log::warning(report + "; kept the readable entries of " + t.path.filename().string() + ", dropped " + keys);
        return true;
    }
    Log::warning(report + "; starting empty");
    return true;
}

// Returns 0 for a missing key and also for one stored as another type: a float 3.0 is not
// converted. The float and string getters work the same way.
int32_t PreferenceStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return 0;
}

float PreferenceStore::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return 0.0f;
}

std::string PreferenceStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

// Unlike the getters, tells a missing key from a stored zero or empty string, and keeps the type.
std::optional<PreferenceStore::Stored> PreferenceStore::raw(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Empties the memory only; the file keeps its entries until the next save.
void PreferenceStore::clear() {
    values_.clear();
    dirty_ = true;
}

// Builds the three lines that decodeEntries reads: magic, body, checksum. One int "score" of 5
// gives the body [{"int":5,"key":"score"}].
std::string PreferenceStore::encode(const Values& values) {
    json entries = json::array();
    for (const auto& [k, v] : values) {
        json e = {{"key", textValue(k)}};
        if (auto* i = std::get_if<int32_t>(&v)) e["int"] = *i;
        else if (auto* f = std::get_if<float>(&v)) e["float"] = floatValue(*f);
        else e["string"] = textValue(std::get<std::string>(v));
        entries.push_back(std::move(e));
    }
    // Without an indent the writer puts out no raw newline and escapes those inside strings, so
    // the body stays on one line as the reader needs.
    std::string body = entries.dump();
    char sum[32];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv1a(body)));
    return std::string(kMagic2) + "\n" + body + "\n" + sum + "\n";
}

bool PreferenceStore::decode(const std::string& text, Values& out, std::string& error) {
    return decodeEntries(text, out, error, nullptr);
}

// Both maps are sorted by key, so walking them side by side compares matching entries.
bool PreferenceStore::same(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (auto* f = std::get_if<float>(&ia->second)) {
            // By value, a NaN would differ from itself and block the save, while -0.0 and 0.0
            // would pass as equal.
            if (bitsOf(*f) != bitsOf(std::get<float>(ib->second))) return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

// Turns exceptions into a log line and false, because GameHost's destructor calls this and an
// exception leaving it would end the process.
bool PreferenceStore::save() noexcept {
    try {
        return saveFile();
    } catch (const std::exception& e) {
        Log::error(std::string("cannot save preferences: ") + e.what());
    } catch (...) {
        Log::error("cannot save preferences: unknown error");
    }
    return false;
}

bool PreferenceStore::saveFile() {
    // A store without a file has nothing to write, which counts as saved.
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    const fs::path folder = file_.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // Never made (see the constructor's log line), or gone since.
        if (int e = FileFaults::check(FileFaults::Step::CreateFolder)) ec.assign(e, std::generic_category());
        else fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder)) {
            Log::error("cannot save preferences: the data folder " + folder.string() + " could not be created: " +
                       (ec ? ec.message() : "it is not a folder"));
            return false;
        }
    }
    // Checked before anything is written or rotated, as the final rename cannot replace a folder
    // with a file.
    if (fs::is_directory(file_, ec)) {
        Log::error("cannot save preferences: " + file_.string() + " is a folder");
        return false;
    }
    const std::string data = encode(values_);
    Values check;
    std::string error;
    // Reads the new text back before the disk is touched, so an encoding fault cannot replace a
    // good file.
    if (!decode(data, check, error) || !same(check, values_)) {
        Log::error("cannot save preferences: the encoded file would not read back (" +
                   (error.empty() ? "values differ" : error) + ")");
        return false;
    }
    StoreWriter out(file_, 0600);
    // The data goes to the temporary file before any backup moves, so a full disk leaves the
    // backups where they were.
    if (!out.write(data)) {
        Log::error("cannot save preferences: " + out.error() + "; the last saved copy is kept");
        return false;
    }
    // Keep the current good file as the newest backup before replacing it; each step is one
    // rename, so a crash leaves every file whole. The writer holds the folder's lock, so no
    // other process rotates the backups at the same time.
    if (fs::exists(file_, ec)) {
        // Goes from the oldest down, since the other way round would overwrite copies still to be
        // moved. With three generations, bak2 becomes bak3 and then bak becomes bak2. A missing
        // generation just fails its rename, and that error is ignored.
        for (int g = kBackups; g > 1; --g) {
            fs::rename(backup(g - 1), backup(g), ec);
            // Tests stop the process at a numbered point, so adding or removing one of these calls
            // shifts the later numbers.
            FileFaults::passed();
        }
        const fs::path bakTmp = backup(1).string() + ".tmp";
        // A save killed between the link and the rename leaves this name behind, and link()
        // refuses a name that exists.
        fs::remove(bakTmp, ec);
        FileFaults::passed();
        // A hard link gives the current file a second name while it keeps its own, so prefs.dat
        // stays in place until the commit replaces it. Where linking fails, the save goes on
        // without a new first backup.
        if (::link(file_.c_str(), bakTmp.c_str()) == 0) {
            FileFaults::passed();
            fs::rename(bakTmp, backup(1), ec);
        }
        FileFaults::passed();
    }
    if (!out.commit()) {
        Log::error("cannot save preferences: " + out.error() + "; the last saved copy is kept");
        return false;
    }
    // Cleared only after the commit; the failure returns above leave dirty_ as it was.
    dirty_ = false;
    return true;
}

}  // namespace engine
