// Failure injection at the file layer. A full disk or a read-only data folder cannot always be
// made for real (root writes through any permission bits, and not every machine may mount a
// small file system), so tests arm a step of a save of the data folder's files (StoreWriter)
// to fail with an errno instead. A write armed to fail writes half its bytes first, as a disk
// filling up does.
//
// A crash can be placed as exactly: a save counts the points it passes, one after each change
// it makes to the folder (a temporary left by a killed saver removed, the temporary file made,
// half of it written, all of it, flushed, each backup renamed or linked, the new file renamed
// into place, the folder flushed), and at the point a test armed the process ends on the spot,
// as a kill there would leave it. Unarmed, every check is a load of one flag.
#pragma once

namespace engine {

class FileFaults {
public:
    enum class Step { CreateFolder, Lock, Open, Write, Sync, Rename, Count };

    // The step fails with `error` from now on, every time, until cleared.
    static void arm(Step step, int error);
    static void clear();
    // 0, or the errno the armed step fails with.
    [[nodiscard]] static int check(Step step);

    // The process ends with kStoppedStatus at the `point`-th point passed from now (1: the
    // first); 0 disarms.
    static constexpr int kStoppedStatus = 86;
    static void stopAt(int point);
    // Called by a save after each change it makes.
    static void passed();
};

}  // namespace engine
