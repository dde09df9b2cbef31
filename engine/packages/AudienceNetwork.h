// Stand-in for Facebook Audience Network's ready-made ad components: the banner, the
// interstitial and the rewarded video, each loaded and shown through its singleton.
// Loadedness comes from the ad simulator (fan banner / interstitial / rewarded).
#pragma once

namespace engine::fan {

class AudienceNetwork {
public:
    static void loadBanner();
    static void loadInterstitial();
    [[nodiscard]] static bool isInterstitialLoaded();
    static void showInterstitial();
    static void loadRewardedVideo();
    [[nodiscard]] static bool isRewardedVideoLoaded();
    static void showRewardedVideo();

    [[nodiscard]] static int loads();  // load requests of every format so far
};

}  // namespace engine::fan
