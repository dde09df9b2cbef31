// Stand-in for Vidnet, the engine vendor's video-ad service: a default placement and the
// placement "rewardedVideo". A show with a result callback hears how it ended (Failed,
// Skipped, Finished) when the result is delivered (or, in a window, when the panel closes).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine::vidnet {

enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // The default placement when `placement` is empty.
    [[nodiscard]] static bool IsReady(const std::string& placement = {});
    static void Show(const std::string& placement = {}, ShowOptions options = {});
};

}  // namespace engine::vidnet
