// Stand-in for the AdMob client SDK: the app-id initialisation, banner views, interstitial
// ads and the one rewarded-video object, each raising the SDK's events. Readiness comes from
// the ad simulator (admob banner / interstitial / rewarded); events come from its delivery.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::admob {

struct AdRequest {
    static constexpr const char* kSimulator = "SIMULATOR";
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
};

enum class AdSize { Banner, SmartBanner };
enum class AdPosition { Top, Bottom };

struct Reward {
    std::string Type;
    double Amount = 0;
};

// The events every ad object raises; the rewarded video adds its own.
struct AdEvents {
    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

class MobileAds {
public:
    static void Initialize(const std::string& appId);
    [[nodiscard]] static const std::string& appId();
};

class BannerView : public AdEvents {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();

    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    [[nodiscard]] int loadRequests() const { return loads_; }

private:
    std::string adUnitId_;
    bool visible_ = false;
    int loads_ = 0;
};

class InterstitialAd : public AdEvents {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    [[nodiscard]] bool IsLoaded() const;
    void Show();

    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] int loadRequests() const { return loads_; }
    [[nodiscard]] const AdRequest& lastRequest() const { return last_; }

private:
    std::string adUnitId_;
    int loads_ = 0;
    AdRequest last_;
};

class RewardBasedVideoAd : public AdEvents {
public:
    static RewardBasedVideoAd& Instance();

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    [[nodiscard]] bool IsLoaded() const;
    void Show();

    [[nodiscard]] int loadRequests() const { return loads_; }
    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] const AdRequest& lastRequest() const { return last_; }
    void reset();

    Event<> OnAdStarted;
    Event<Reward> OnAdRewarded;

private:
    int loads_ = 0;
    std::string adUnitId_;
    AdRequest last_;
};

}  // namespace engine::admob
