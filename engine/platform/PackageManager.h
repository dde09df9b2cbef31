// The Android package manager as far as the game asks it: is there a launch intent for a
// package, that is, is that app installed. The installed list is what the device reports;
// tests and the console's `installed` set it. Store links are built only from ids that pass
// isValidPackageId.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PackageManager {
public:
    [[nodiscard]] static bool hasLaunchIntentForPackage(const std::string& packageId);
    static void setInstalled(std::vector<std::string> packages);
    [[nodiscard]] static const std::vector<std::string>& installed();

    // Dot-separated segments of letters, digits and underscores, each starting with a
    // letter, at least two of them ("com.maker.game").
    [[nodiscard]] static bool isValidPackageId(std::string_view id);
};

}  // namespace engine
