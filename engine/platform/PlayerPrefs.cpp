#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

PreferenceStore* g_current = nullptr;

PreferenceStore& fallbackStore() {
    static PreferenceStore s;
    return s;
}

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

constexpr const char* kMagic = "tendays-prefs 1";

bool writeAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

PreferenceStore& PreferenceStore::current() { return g_current ? *g_current : fallbackStore(); }
void PreferenceStore::setCurrent(PreferenceStore* store) { g_current = store; }

PreferenceStore::PreferenceStore(fs::path folder) : file_(folder / "prefs.dat") {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::exists(file_)) {
        // A crash between keeping the backup and the final rename leaves only the backup.
        fs::path bak = file_.string() + ".bak";
        std::string error;
        if (fs::exists(bak) && !loadFrom(bak, error)) values_.clear();
        return;
    }
    std::string error;
    if (loadFrom(file_, error)) return;
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    fs::path aside = file_.string() + ".damaged-" + std::to_string(stamp);
    fs::rename(file_, aside, ec);
    values_.clear();
    fs::path bak = file_.string() + ".bak";
    std::string bakError;
    bool restored = fs::exists(bak) && loadFrom(bak, bakError);
    if (!restored) values_.clear();
    Log::warning("preferences file " + file_.string() + " is damaged (" + error + "); set aside as " +
                 aside.filename().string() + (restored ? ", restored the last good copy" : ", starting empty"));
}

bool PreferenceStore::loadFrom(const fs::path& p, std::string& error) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return decode(ss.str(), values_, error);
}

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

std::optional<PreferenceStore::Stored> PreferenceStore::raw(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void PreferenceStore::clear() {
    values_.clear();
    dirty_ = true;
}

std::string PreferenceStore::encode(const std::map<std::string, Stored>& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) {
        if (auto* i = std::get_if<int32_t>(&v)) j[k] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[k] = {{"float", *f}};
        else j[k] = {{"string", std::get<std::string>(v)}};
    }
    std::string body = j.dump();
    char sum[32];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv1a(body)));
    return std::string(kMagic) + "\n" + body + "\n" + sum + "\n";
}

bool PreferenceStore::decode(const std::string& text, std::map<std::string, Stored>& out, std::string& error) {
    std::istringstream in(text);
    std::string magic, body, sum, extra;
    if (!std::getline(in, magic) || magic != kMagic) {
        error = "not a preferences file";
        return false;
    }
    if (!std::getline(in, body) || !std::getline(in, sum)) {
        error = "truncated";
        return false;
    }
    char expect[32];
    std::snprintf(expect, sizeof expect, "%016llx", static_cast<unsigned long long>(fnv1a(body)));
    if (sum != expect) {
        error = "checksum mismatch";
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "malformed contents";
        return false;
    }
    std::map<std::string, Stored> values;
    for (auto& [k, v] : j.items()) {
        if (!v.is_object() || v.size() != 1) {
            error = "bad entry for key '" + k + "'";
            return false;
        }
        if (v.contains("int") && v["int"].is_number_integer()) values[k] = v["int"].get<int32_t>();
        else if (v.contains("float") && v["float"].is_number()) values[k] = v["float"].get<float>();
        else if (v.contains("string") && v["string"].is_string()) values[k] = v["string"].get<std::string>();
        else {
            error = "bad entry for key '" + k + "'";
            return false;
        }
    }
    out = std::move(values);
    return true;
}

bool PreferenceStore::save() {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    const fs::path folder = file_.parent_path();
    const fs::path tmp = file_.string() + ".tmp";
    const fs::path bak = file_.string() + ".bak";
    const fs::path bakTmp = file_.string() + ".bak.tmp";
    std::string data = encode(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::error("cannot save preferences to " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::error("cannot save preferences to " + tmp.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Keep the current good file as the backup before replacing it.
    std::error_code ec;
    if (fs::exists(file_)) {
        fs::remove(bakTmp, ec);
        if (::link(file_.c_str(), bakTmp.c_str()) == 0) fs::rename(bakTmp, bak, ec);
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        Log::error("cannot save preferences to " + file_.string() + ": " + std::strerror(errno));
        return false;
    }
    syncFolder(folder);
    dirty_ = false;
    return true;
}

}  // namespace engine
