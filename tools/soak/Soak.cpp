// tendays_soak [MISSIONS] [LAST_DAY]: the mission bot plays MISSIONS missions (default 1,000)
// in one process, as runs from a fresh install through days 1 to LAST_DAY (default 10, so the
// first ten missions have been through every day once), and the resident memory after the
// first ten missions is compared with the memory at the end. Prints one line per hundred
// missions (resident memory and the heap in use) and a summary; exits 0 when every mission
// was won and the memory grew by at most 1 %. Built with AddressSanitizer, the leak check runs
// at exit and judges instead: the sanitizer's own allocator and quarantine make the resident
// figure say nothing about the game, so it is printed but not held to the bound.
//
// It measures the allocator as players run it. The allocator's per-thread cache of freed
// blocks is out of malloc_trim's reach, and where the last frees of a round land keeps a few
// hundred kB of pages resident that the game no longer holds; to see the game's own figure
// without it, run `GLIBC_TUNABLES=glibc.malloc.tcache_count=0 tendays_soak`.
#include <malloc.h>

// gcc says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TENDAYS_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TENDAYS_SOAK_SANITIZED 1
#endif
#endif
#ifdef TENDAYS_SOAK_SANITIZED
#include <cstddef>
// The sanitizer runtime's own count (its header does not ship with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bot/Autoplay.h"

namespace {
#ifdef TENDAYS_SOAK_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Sampled after the allocator hands its free pages back, so the figure is what the game
// holds rather than how much slack the heap kept from its busiest moment.
long residentKb() {
    malloc_trim(0);
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// What the game holds in the allocator's hands: when the resident figure moves and this
// does not, the change is the allocator's layout, not something the game keeps.
long heapInUseKb() {
#ifdef TENDAYS_SOAK_SANITIZED
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}
}  // namespace

int main(int argc, char** argv) {
    const int missions = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int lastDay = argc > 2 ? std::atoi(argv[2]) : 10;
    if (missions < 10 || lastDay < 1 || lastDay > 10) {
        std::cerr << "usage: tendays_soak [MISSIONS >= 10] [LAST_DAY 1-10]\n";
        return 2;
    }
    if (const char* tunables = std::getenv("GLIBC_TUNABLES"); tunables && !kSanitized)
        std::cout << "allocator tunables: \"" << tunables << "\"" << std::endl;
    bot::AutoplayOptions options;
    options.lastMission = lastDay;
    int played = 0, won = 0;
    long afterTen = 0, heapAfterTen = 0;
    while (played < missions) {
        std::ostringstream out, err;
        if (bot::Autoplay::run(options, out, err) == 2) {
            std::cerr << "the game could not run: " << err.str();
            return 2;
        }
        std::istringstream rows(out.str());
        for (std::string line; std::getline(rows, line);) {
            int day = 0;
            char result[8] = {};
            if (std::sscanf(line.c_str(), "%d %7s", &day, result) != 2) continue;
            const std::string r = result;
            if (r != "won" && r != "lost") continue;
            ++played;
            won += r == "won";
            if (played == 10) {
                afterTen = residentKb();
                heapAfterTen = heapInUseKb();
            }
            if (played % 100 == 0)
                std::cout << played << " missions, " << won << " won, " << residentKb() << " kB resident, "
                          << heapInUseKb() << " kB heap in use" << std::endl;
        }
    }
    const long atEnd = residentKb();
    const double growth = afterTen > 0 ? 100.0 * static_cast<double>(atEnd - afterTen) / static_cast<double>(afterTen) : 0;
    std::printf("%d missions, %d won; resident after 10: %ld kB, at the end: %ld kB (%+.2f %%); heap in use after 10: "
                "%ld kB, at the end: %ld kB\n",
                played, won, afterTen, atEnd, growth, heapAfterTen, heapInUseKb());
    if (kSanitized) std::printf("resident memory not judged in a sanitized build; the leak check follows at exit\n");
    return won == played && (kSanitized || growth <= 1.0) ? 0 : 1;
}
