/*
 * Keeps the installed packages in one process-wide list and checks ids by their spelling alone.
 * The two are independent: setting the list validates nothing.
 */
#include "engine/platform/PackageManager.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& list() {
    static std::vector<std::string> l;
    return l;
}
// Plain ASCII ranges, so the result does not depend on the locale.
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool PackageManager::hasLaunchIntentForPackage(const std::string& packageId) {
    const auto& l = list();
    return std::find(l.begin(), l.end(), packageId) != l.end();
}

void PackageManager::setInstalled(std::vector<std::string> packages) { list() = std::move(packages); }
const std::vector<std::string>& PackageManager::installed() { return list(); }

bool PackageManager::isValidPackageId(std::string_view id) {
    int segments = 0;
    size_t start = 0;
    while (true) {
        // Without a further dot, find gives npos and min turns it into the end of the id. For
        // "com.ab" the segments are 0 to 3 and 4 to 6.
        const size_t end = std::min(id.find('.', start), id.size());
        const std::string_view seg = id.substr(start, end - start);
        // Also catches a leading, doubled or trailing dot, each of which yields an empty segment.
        if (seg.empty() || !letter(seg.front())) return false;
        for (char c : seg)
            if (!letter(c) && !digit(c) && c != '_') return false;
        ++segments;
        if (end == id.size()) break;
        start = end + 1;
    }
    return segments >= 2;
}

}  // namespace engine
