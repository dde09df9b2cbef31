// Failure injection at the file layer. A full disk or a read-only data folder cannot always be
// made for real (root writes through any permission bits, and not every machine may mount a
// small file system), so tests arm a step of the preference store's save to fail with an
// errno instead. A write armed to fail writes half its bytes first, as a disk filling up does.
// Unarmed, every check is a load of one flag.
#pragma once

namespace engine {

class FileFaults {
public:
    enum class Step { CreateFolder, Open, Write, Sync, Rename, Count };

    // The step fails with `error` from now on, every time, until cleared.
    static void arm(Step step, int error);
    static void clear();
    // 0, or the errno the armed step fails with.
    [[nodiscard]] static int check(Step step);
};

}  // namespace engine
