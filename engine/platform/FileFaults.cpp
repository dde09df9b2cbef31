#include "engine/platform/FileFaults.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {
std::array<int, static_cast<std::size_t>(FileFaults::Step::Count)> g_armed{};
bool g_any = false;
}  // namespace

void FileFaults::arm(Step step, int error) {
    g_armed[static_cast<std::size_t>(step)] = error;
    g_any = true;
}

void FileFaults::clear() {
    g_armed.fill(0);
    g_any = false;
}

int FileFaults::check(Step step) { return g_any ? g_armed[static_cast<std::size_t>(step)] : 0; }

}  // namespace engine
