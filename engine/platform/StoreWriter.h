// Replaces one file of a data folder whole, however many processes save into the folder at
// once. Under the folder's StoreLock the new bytes go to a temporary file beside the target,
// named FILE.tmp-XXXXXX with a part no other save uses, are flushed, and are renamed over the
// target; then the folder is flushed. A reader opens the old file or the new, never part of
// one, and a crash at any moment leaves one of them in place. What the caller does between
// write() and commit() (the preference store keeps its backups there) is under the lock too.
//
// A temporary that fails is removed at once, and one left by a saver that was killed is
// removed by the next save of that file: under the lock no other saver of it is alive.
// Failures are armed and crashes placed through FileFaults, at the same steps and points for
// every file saved this way.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/StoreLock.h"

namespace engine {

class StoreWriter {
public:
    // Takes the lock of `file`'s folder, waiting for another saver to finish. `mode`: the
    // permissions of the file written.
    StoreWriter(std::filesystem::path file, mode_t mode);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // The bytes written to a new temporary file and flushed to the disk.
    bool write(std::string_view bytes);
    // The temporary renamed over the file, then the folder flushed.
    bool commit();
    // The platform's step that makes a committed file durable where the flushes above do not
    // (a browser's file system is durable once its sync to the browser's storage reports
    // back); called after every commit, none by default.
    static void setDurableHook(std::function<void(const std::filesystem::path& file)> hook);

    // What failed, naming the file: "/data/prefs.dat.tmp-Ab12Cd: No space left on device".
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool fail(const std::string& what, int error);
    void removeLeftovers();

    std::filesystem::path file_;
    mode_t mode_;
    StoreLock lock_;
    std::string temporary_;
    std::string error_;
};

}  // namespace engine
