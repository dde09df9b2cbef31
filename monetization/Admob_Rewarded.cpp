/*
 * Drives the AdMob SDK's shared rewarded-video object from one persistent component. The set-up
 * step passed to persistentInstance starts the SDK, takes the ad object and subscribes the
 * handlers; until it has run, the pointer is null and the public operations do nothing. A video
 * must be requested and have finished loading before a show has any effect. The outcome of a
 * request comes back through the handlers, not through a return value.
 */
#include "monetization/Admob_Rewarded.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Settings.h"
#include "frontend/Catalogue.h"
#include "monetization/AdNetwork.h"
#include "monetization/PersistentInstance.h"

engine::Ref<Admob_Rewarded> Admob_Rewarded::_instance;

Admob_Rewarded* Admob_Rewarded::instance() {
    return persistentInstance(_instance, "_admob_rewarded", &Admob_Rewarded::instantiate_rewarded_admob);
}

void Admob_Rewarded::awake() { keepFirstInstance(_instance, this); }

// The order matters: the SDK is initialized before its ad object is taken, and the subscription
// comes last because it returns at once on a null pointer. The object belongs to the SDK, so this
// class must not delete it.
void Admob_Rewarded::instantiate_rewarded_admob() {
    engine::admob::MobileAds::Initialize(AdNetwork::ADMOB_APP_ID());
    rewardBasedVideo = &engine::admob::RewardBasedVideoAd::Instance();
    Admob_Rewarded_Events();
}

void Admob_Rewarded::Admob_Rewarded_Events() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->OnAdLoaded.add(this, &Admob_Rewarded::HandleRewardBasedVideoLoaded);
    rewardBasedVideo->OnAdFailedToLoad.add(this, &Admob_Rewarded::HandleRewardBasedVideoFailedToLoad);
    rewardBasedVideo->OnAdOpening.add(this, &Admob_Rewarded::HandleRewardBasedVideoOpened);
    rewardBasedVideo->OnAdStarted.add(this, &Admob_Rewarded::HandleRewardBasedVideoStarted);
    rewardBasedVideo->OnAdRewarded.add(this, &Admob_Rewarded::HandleRewardBasedVideoRewarded);
    rewardBasedVideo->OnAdClosed.add(this, &Admob_Rewarded::HandleRewardBasedVideoClosed);
    rewardBasedVideo->OnAdLeavingApplication.add(this, &Admob_Rewarded::HandleRewardBasedVideoLeftApplication);
}

// Devices listed as test devices receive test ads; here these are the simulator and one device id
// from the settings.
void Admob_Rewarded::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    engine::admob::AdRequest r;
    r.testDevices = {engine::admob::AdRequest::kSimulator,
                     engine::Settings::get(catalogue::settings::admob_test_device_a)};
    rewardBasedVideo->LoadAd(r, AdNetwork::AD_Rewarded_ID());
}

// Without a loaded video this returns silently: it neither waits nor starts a load, and the caller
// is not told.
void Admob_Rewarded::Show_Admob_Rewarded() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

void Admob_Rewarded::HandleRewardBasedVideoLoaded() {
    engine::trace("HandleRewardBasedVideoLoaded event received");
    engine::trace("HandleRewardBasedVideoLoaded loaaded");
}
void Admob_Rewarded::HandleRewardBasedVideoFailedToLoad(std::string message) {
    engine::trace("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void Admob_Rewarded::HandleRewardBasedVideoOpened() { engine::trace("HandleRewardBasedVideoOpened event received"); }
void Admob_Rewarded::HandleRewardBasedVideoStarted() { engine::trace("HandleRewardBasedVideoStarted event received"); }
void Admob_Rewarded::HandleRewardBasedVideoRewarded(engine::admob::Reward reward) {
    char amount[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end: an
    // amount of 10 gives the two characters "10". If the conversion fails, the trace shows "?"
    // instead.
    auto [end, ec] = std::to_chars(amount, amount + sizeof amount, reward.Amount);
    engine::trace("HandleRewardBasedVideoRewarded event received for " +
                  (ec == std::errc() ? std::string(amount, end) : std::string("?")) + " " + reward.Type);
    engine::trace("reward_admob_rew");
}
void Admob_Rewarded::HandleRewardBasedVideoClosed() { engine::trace("HandleRewardBasedVideoClosed event received"); }
void Admob_Rewarded::HandleRewardBasedVideoLeftApplication() {
    engine::trace("HandleRewardBasedVideoLeftApplication event received");
}

REGISTER_CLASS(Admob_Rewarded, engine::Component) {
    op("Admob_Rewarded_Events", &Admob_Rewarded::Admob_Rewarded_Events);
    op("RequestRewardBasedVideo", &Admob_Rewarded::RequestRewardBasedVideo);
    op("Show_Admob_Rewarded", &Admob_Rewarded::Show_Admob_Rewarded);
}
