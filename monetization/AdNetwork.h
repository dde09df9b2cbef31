// The ad mediation manager: every ad the game shows goes through these static operations.
// For each show it asks the four ad services in a fixed order (the backfill) and takes the
// first that has an ad ready; some orders end in the game's own cross-promotion pop-up. It
// starts ironSource at boot on phones, keeps the ad ids (settings), builds the store links
// and announces paid-out rewarded videos. All state is process-wide; no instance is needed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/packages/AdMob.h"
#include "engine/packages/IronSource.h"
#include "engine/packages/Vidnet.h"
#include "engine/scene/Component.h"

class AdNetwork : public engine::Component {
public:
    // Reward announcement: (value, name) to every listener.
    static engine::Event<int32_t, std::string>& Rewarded_ad_Announcements();

    // Ids and keys, read from the settings.
    [[nodiscard]] static std::string ADMOB_APP_ID();
    [[nodiscard]] static std::string AD_MOB_ID();
    [[nodiscard]] static std::string AD_MOB_INTERSTITIAL_ID();
    [[nodiscard]] static std::string AD_Rewarded_ID();
    [[nodiscard]] static std::string appKey();
    [[nodiscard]] static std::string PACKAGE_NAME();
    [[nodiscard]] static std::string MORE_APPS_URL();

    // Set-up and links.
    static void loadAdNetwork();
    [[nodiscard]] static std::string rateUsLink();
    [[nodiscard]] static std::string moreAppsLink();
    static void Rewarded_Ad_Event_Announcements(int32_t value, std::string vals);

    // Banners.
    static void showAdMob();
    static void hideAdmob();
    static void IronSource_Banner_Load();
    static void IronSource_Banner_Display();
    static void IronSource_Banner_Hide();
    static void LoadBanner_fb();

    // Interstitials and full-screen videos.
    static void PreLoad_AdMobInterstitial();
    static void showAdMobInterstitial(int32_t option);
    static void IronSource_Interstitial_Load();
    static void IronSource_Interstitial_Show();
    static void LoadInterstitialButtonClicked();
    static void ShowInterstitialButtonClicked();
    static void LoadDemandOnlyInterstitial();
    static void ShowDemandOnlyInterstitial();
    static void fb_LoadInterstitial();
    static void fb_ShowInterstitial(int32_t option);
    static void Vidnet_Ad_Show();
    static void IronSource_FireWall_Show();

    // Rewarded videos.
    static void Admob_Rewarded_Request_RewardVideo();
    static void Admob_Rewarded_Show_Video();
    static void fb_LoadRewardedVideo();
    static void fb_ShowRewardedVideo();
    void Show_RewardedVideo_Vidnet();
    static void Show_Rewarded_Ads_All_Option_1();
    static void Show_Rewarded_Ads_All_Option_2();
    static void Show_Rewarded_Ads_All_Option_3();
    static void IronSource_Rewarded_Show(int32_t option);
    static void AdCallbackhandler_Vidnet(engine::vidnet::ShowResult result);

    // Pause and game-over ads.
    static void Game_Over_Pause_Ads();
    static void Game_Over_Pause_Ads_opt_2();
    static void Game_Over_Pause_Ads_opt_3();

    static void Show_Cross_Promo();

    // ironSource events.
    static void InterstitialAdReadyEvent();
    static void InterstitialAdLoadFailedEvent(engine::ironsource::IronSourceError error);
    static void InterstitialAdShowSucceededEvent();
    static void InterstitialAdShowFailedEvent(engine::ironsource::IronSourceError error);
    static void InterstitialAdClickedEvent();
    static void InterstitialAdOpenedEvent();
    static void InterstitialAdClosedEvent();
    static void InterstitialAdRewardedEvent();
    static void InterstitialAdReadyDemandOnlyEvent(std::string instanceId);
    static void RewardedVideoAdOpenedEvent();
    static void RewardedVideoAdClosedEvent();
    static void RewardedVideoAvailabilityChangedEvent(bool available);
    static void RewardedVideoAdStartedEvent();
    static void RewardedVideoAdEndedEvent();
    static void RewardedVideoAdRewardedEvent(engine::ironsource::IronSourcePlacement placement);
    static void RewardedVideoAdShowFailedEvent(engine::ironsource::IronSourceError error);

    // AdMob rewarded-video events (this manager's own handlers).
    static void HandleRewardBasedVideoLoaded();
    static void HandleRewardBasedVideoFailedToLoad(std::string message);
    static void HandleRewardBasedVideoOpened();
    static void HandleRewardBasedVideoStarted();
    static void HandleRewardBasedVideoClosed();
    static void HandleRewardBasedVideoRewarded(engine::admob::Reward reward);
    static void HandleVideoLeftApplication();

    // Alternation state of Game_Over_Pause_Ads_opt_2 and the gate of _opt_3 (shows only at 0).
    static bool _is_AlternateAd_custome;
    static int32_t _is_AlternateAd_counter;

    // The process-wide state back to a fresh launch.
    static void resetProcessState();
    [[nodiscard]] static bool alternateAd() { return _is_AlternateAd; }

private:
    static void showVidnetRewarded();

    static engine::admob::RewardBasedVideoAd* rewardBasedVideo;
    static bool rewardBasedEventHandlersSet;
    static bool _is_AlternateAd;
};
