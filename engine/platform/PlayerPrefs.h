// The preference store: int32, float and string values by key, kept in the data folder.
// Reads of an absent key give 0, 0.0 or "" (there is no delete and no presence test);
// writes are visible at once; save() makes every write so far durable.
//
// Durability: save writes a temporary file, flushes it, keeps the previous good files as
// backups (prefs.dat.bak, .bak2, .bak3, newest first), renames the new file over the old and
// flushes the folder, so a crash at any moment leaves either the old or the new contents.
// Several processes may share the folder: saves take turns under its StoreLock, each through a
// temporary of its own (StoreWriter), and a start reads whole files only; the last save wins.
// A save never writes what it cannot read back: every value round-trips exactly, infinities,
// NaNs and strings that are not UTF-8 included, and the encoded text is decoded and compared
// before it is written. A main file that does not read is set aside under a new name with a
// log line, and the store falls back to the newest backup that reads; when none reads whole,
// to the readable entries of the newest one whose envelope is intact; else to empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    using Stored = std::variant<int32_t, float, std::string>;

    // An in-memory store (no file): tests and tools.
    PreferenceStore() = default;
    // A store kept in `folder`/prefs.dat, loaded now.
    explicit PreferenceStore(std::filesystem::path folder);

    [[nodiscard]] int32_t getInt(const std::string& key) const;
    [[nodiscard]] float getFloat(const std::string& key) const;
    [[nodiscard]] std::string getString(const std::string& key) const;
    void setInt(const std::string& key, int32_t v) { values_[key] = v; dirty_ = true; }
    void setFloat(const std::string& key, float v) { values_[key] = v; dirty_ = true; }
    void setString(const std::string& key, std::string v) { values_[key] = std::move(v); dirty_ = true; }
    // Returns false (and logs) when the file could not be written; the values stay in memory
    // and the files saved before are untouched. Never throws: the host saves on its way out.
    bool save() noexcept;

    // Diagnostics and the console: the stored value with its type, and a fresh install.
    [[nodiscard]] std::optional<Stored> raw(const std::string& key) const;
    void clear();
    [[nodiscard]] const std::map<std::string, Stored>& values() const { return values_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // Serialisation, shared with tests that damage files on purpose. decode reads every
    // format a save has written; `error` names the key of a bad entry.
    [[nodiscard]] static std::string encode(const std::map<std::string, Stored>& values);
    [[nodiscard]] static bool decode(const std::string& text, std::map<std::string, Stored>& out, std::string& error);
    // Equal values, floats compared by their bits (so a NaN equals itself).
    [[nodiscard]] static bool same(const std::map<std::string, Stored>& a, const std::map<std::string, Stored>& b);
    static constexpr int kBackups = 3;
    [[nodiscard]] std::filesystem::path backup(int generation) const;  // 1: the newest

    static PreferenceStore& current();
    static void setCurrent(PreferenceStore* store);  // null: back to a process-wide in-memory store

private:
    void load();
    // One pass over the main file and the backups. Without `settle` it gives up (false) at the
    // first copy that does not read; with it, damage is set aside and reported.
    bool loadCopies(bool settle);
    bool saveFile();
    std::filesystem::path file_;
    std::map<std::string, Stored> values_;
    bool dirty_ = false;
};

// The game's view of the store.
class PlayerPrefs {
public:
    [[nodiscard]] static int32_t getInt(const std::string& key) { return PreferenceStore::current().getInt(key); }
    [[nodiscard]] static float getFloat(const std::string& key) { return PreferenceStore::current().getFloat(key); }
    [[nodiscard]] static std::string getString(const std::string& key) {
        return PreferenceStore::current().getString(key);
    }
    static void setInt(const std::string& key, int32_t v) { PreferenceStore::current().setInt(key, v); }
    static void setFloat(const std::string& key, float v) { PreferenceStore::current().setFloat(key, v); }
    static void setString(const std::string& key, const std::string& v) { PreferenceStore::current().setString(key, v); }
    static void save() { PreferenceStore::current().save(); }
};

}  // namespace engine
