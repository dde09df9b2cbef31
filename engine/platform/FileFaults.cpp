/*
 * Holds one errno per save step and a countdown of crash points, both plain globals that the save
 * code queries as it runs.
 */
#include "engine/platform/FileFaults.h"

#include <unistd.h>

#include <array>
#include <cstddef>

namespace engine {
namespace {
std::array<int, static_cast<std::size_t>(FileFaults::Step::Count)> g_armed{};
bool g_any = false;
int g_stopAt = 0;
int g_passed = 0;
}  // namespace

void FileFaults::arm(Step step, int error) {
    g_armed[static_cast<std::size_t>(step)] = error;
    g_any = true;
}

void FileFaults::clear() {
    g_armed.fill(0);
    g_any = false;
    g_stopAt = 0;
}

int FileFaults::check(Step step) { return g_any ? g_armed[static_cast<std::size_t>(step)] : 0; }

void FileFaults::stopAt(int point) {
    g_stopAt = point;
    // Counting restarts here, so stopAt(3) means the third point from this call.
    g_passed = 0;
}

void FileFaults::passed() {
    // _exit skips destructors and stream flushing, as a kill would.
    if (g_stopAt > 0 && ++g_passed == g_stopAt) ::_exit(kStoppedStatus);
}

}  // namespace engine
