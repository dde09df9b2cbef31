// Stand-in for the ironSource client SDK: the agent (init, integration check, banner,
// interstitial, rewarded video, offer wall) and its event dispatcher. The SDK's events reach
// the game only while an IronSourceEvents component exists in a loaded scene (the boot
// scene instantiates one on phones); without one a delivered event is lost, as on a device.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine::ironsource {

struct IronSourceError {
    int code = 0;
    std::string description;
    [[nodiscard]] int getCode() const { return code; }
    [[nodiscard]] const std::string& getDescription() const { return description; }
};

struct IronSourcePlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
    [[nodiscard]] const std::string& getPlacementName() const { return placementName; }
    [[nodiscard]] const std::string& getRewardName() const { return rewardName; }
    [[nodiscard]] int getRewardAmount() const { return rewardAmount; }
};

enum class IronSourceBannerSize { BANNER, LARGE, RECTANGLE, SMART };
enum class IronSourceBannerPosition { TOP, BOTTOM };

class IronSource {
public:
    static IronSource& Agent();

    void init(const std::string& appKey);
    void validateIntegration();
    void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position);
    void displayBanner();
    void hideBanner();
    void loadInterstitial();
    [[nodiscard]] bool isInterstitialReady() const;
    void showInterstitial();
    [[nodiscard]] bool isRewardedVideoAvailable() const;
    // The default placement.
    void showRewardedVideo();
    void showRewardedVideo(const std::string& placementName);
    void showOfferwall();

    [[nodiscard]] const std::string& appKey() const { return appKey_; }
    [[nodiscard]] int interstitialLoads() const { return interstitialLoads_; }
    [[nodiscard]] int bannerLoads() const { return bannerLoads_; }
    [[nodiscard]] bool bannerShown() const { return bannerShown_; }
    void reset();

private:
    std::string appKey_;
    int interstitialLoads_ = 0;
    int bannerLoads_ = 0;
    bool bannerShown_ = false;
};

// The SDK's event dispatcher component.
class IronSourceEvents : public Component {
public:
    void awake() override;

    static Event<>& onInterstitialAdReadyEvent();
    static Event<IronSourceError>& onInterstitialAdLoadFailedEvent();
    static Event<>& onInterstitialAdShowSucceededEvent();
    static Event<IronSourceError>& onInterstitialAdShowFailedEvent();
    static Event<>& onInterstitialAdClickedEvent();
    static Event<>& onInterstitialAdOpenedEvent();
    static Event<>& onInterstitialAdClosedEvent();
    static Event<>& onRewardedVideoAdOpenedEvent();
    static Event<>& onRewardedVideoAdClosedEvent();
    static Event<bool>& onRewardedVideoAvailabilityChangedEvent();
    static Event<>& onRewardedVideoAdStartedEvent();
    static Event<>& onRewardedVideoAdEndedEvent();
    static Event<IronSourcePlacement>& onRewardedVideoAdRewardedEvent();
    static Event<IronSourceError>& onRewardedVideoAdShowFailedEvent();
    static Event<>& onBannerAdLoadedEvent();
    static Event<IronSourceError>& onBannerAdLoadFailedEvent();
    static Event<>& onBannerAdClickedEvent();

    // True while a dispatcher is in a loaded scene.
    [[nodiscard]] static bool present();
    static void clearAll();
};

}  // namespace engine::ironsource
