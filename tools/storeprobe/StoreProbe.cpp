// tendays_storeprobe [PROCESSES] [SAVES] [FOLDER]: several games sharing one data folder.
// PROCESSES writer processes (default 2) each save the preferences SAVES times (default 2,000),
// starting afresh from the folder every 20 saves as a new launch does, and write a promo file
// between saves; as many reader processes read prefs.dat and the promo file as they are until
// the writers are done. Prints what went wrong: saves and writes that failed, reads that met a
// file empty or half-written, and starts that fell back to a backup or set a file aside.
// Exits 0 when nothing did. FOLDER defaults to a fresh one under /dev/shm, where a flush waits
// for no disk and the processes meet each other most often.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::FileStore;
using engine::Log;
using engine::PreferenceStore;

namespace {

struct Counts {
    long saves = 0, savesFailed = 0, starts = 0, rollbacks = 0;
    long promoWrites = 0, promoFailed = 0;
    long reads = 0, tornReads = 0, promoReads = 0, tornPromoReads = 0;
};

constexpr int kSavesPerStart = 20;
const char* kPromoName = "promo.json";

// Sizes that vary from save to save, so a reader meeting a file cut short can tell.
std::string padOf(long n) { return std::string(static_cast<size_t>(200 + (n * 7919) % 6000), static_cast<char>('a' + n % 26)); }
std::string promoOf(long n) {
    const std::string body = padOf(n * 31 + 7);
    return std::to_string(body.size()) + "\n" + body;
}
bool promoWhole(const std::string& text) {
    const size_t nl = text.find('\n');
    if (nl == std::string::npos) return false;
    return std::to_string(text.size() - nl - 1) == text.substr(0, nl);
}

bool startRolledBack() {
    for (const auto& l : Log::lines())
        if (l.find("damaged") != std::string::npos || l.find("restored") != std::string::npos ||
            l.find("kept the readable") != std::string::npos)
            return true;
    return false;
}

Counts writer(const fs::path& dir, int id, long saves) {
    Counts c;
    for (long done = 0; done < saves;) {
        Log::clearLines();
        PreferenceStore store(dir);
        ++c.starts;
        if (startRolledBack()) ++c.rollbacks;
        for (int k = 0; k < kSavesPerStart && done < saves; ++k, ++done) {
            const long n = id * 1000003L + done;
            store.setInt("gen", static_cast<int32_t>(n));
            store.setString("pad", padOf(n));
            ++c.saves;
            if (!store.save()) ++c.savesFailed;
            std::string error;
            ++c.promoWrites;
            if (!FileStore::writeAtomically(dir / kPromoName, promoOf(n), error)) ++c.promoFailed;
        }
    }
    return c;
}

// Reads until `writersRunning` ends (every writer holds its write end open).
Counts reader(const fs::path& dir, int writersRunning) {
    Counts c;
    pollfd p{writersRunning, POLLIN, 0};
    while (poll(&p, 1, 0) == 0) {
        std::string text;
        if (FileStore::read(dir / "prefs.dat", text)) {
            ++c.reads;
            std::map<std::string, PreferenceStore::Stored> values;
            std::string error;
            if (!PreferenceStore::decode(text, values, error)) ++c.tornReads;
        }
        if (FileStore::read(dir / kPromoName, text)) {
            ++c.promoReads;
            if (!promoWhole(text)) ++c.tornPromoReads;
        }
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const int processes = argc > 1 ? std::atoi(argv[1]) : 2;
    const long saves = argc > 2 ? std::atol(argv[2]) : 2000;
    if (processes < 1 || processes > 64 || saves < 1) {
        std::fprintf(stderr, "usage: tendays_storeprobe [PROCESSES 1..64] [SAVES >= 1] [FOLDER]\n");
        return 2;
    }
    const fs::path dir = argc > 3 ? fs::path(argv[3])
                                  : fs::path(fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                                        ("tendays-storeprobe-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::setEchoEnabled(false);

    int results[2], running[2];
    if (pipe(results) != 0 || pipe(running) != 0) return 2;
    std::vector<pid_t> children;
    for (int i = 0; i < 2 * processes; ++i) {
        const bool isWriter = i < processes;
        pid_t pid = fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            close(results[0]);
            if (!isWriter) close(running[1]);
            const Counts c = isWriter ? writer(dir, i, saves) : reader(dir, running[0]);
            char line[256];
            const int n = std::snprintf(line, sizeof line, "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", c.saves,
                                        c.savesFailed, c.starts, c.rollbacks, c.promoWrites, c.promoFailed, c.reads,
                                        c.tornReads, c.promoReads, c.tornPromoReads);
            if (write(results[1], line, static_cast<size_t>(n)) != n) _exit(3);
            _exit(0);
        }
        children.push_back(pid);
    }
    close(running[0]);
    close(running[1]);
    close(results[1]);
    Counts total;
    FILE* in = fdopen(results[0], "r");
    Counts c;
    while (std::fscanf(in, "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld", &c.saves, &c.savesFailed, &c.starts,
                       &c.rollbacks, &c.promoWrites, &c.promoFailed, &c.reads, &c.tornReads, &c.promoReads,
                       &c.tornPromoReads) == 10) {
        total.saves += c.saves, total.savesFailed += c.savesFailed, total.starts += c.starts;
        total.rollbacks += c.rollbacks, total.promoWrites += c.promoWrites, total.promoFailed += c.promoFailed;
        total.reads += c.reads, total.tornReads += c.tornReads, total.promoReads += c.promoReads;
        total.tornPromoReads += c.tornPromoReads;
    }
    bool childFailed = false;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        childFailed = childFailed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (argc <= 3) fs::remove_all(dir);
    std::printf("%d writers, %d readers: saves failed %ld of %ld; torn reads of prefs.dat %ld of %ld; starts rolled "
                "back %ld of %ld; promo writes failed %ld of %ld; torn promo reads %ld of %ld\n",
                processes, processes, total.savesFailed, total.saves, total.tornReads, total.reads, total.rollbacks,
                total.starts, total.promoFailed, total.promoWrites, total.tornPromoReads, total.promoReads);
    if (childFailed) std::printf("a probe process did not end normally\n");
    const bool clean = !childFailed && total.savesFailed + total.tornReads + total.rollbacks + total.promoFailed +
                                               total.tornPromoReads ==
                                           0;
    return clean ? 0 : 1;
}
