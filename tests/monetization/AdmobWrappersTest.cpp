/*
 * Checks the three AdMob wrappers (banner, interstitial and rewarded video) through their shared
 * instances. Asking for an instance creates it or adopts one found in the scene, and the tests
 * then count load requests, deliver events and read the log. The counts show which calls add
 * handlers, which replace the ad object and which ask for another ad.
 */
#include "AdFixture.h"
#include "monetization/AdNetwork.h"
#include "monetization/Admob_Rewarded.h"
#include "monetization/AdmobBanner.h"
#include "monetization/AdmobInterstitial.h"

using engine::ads::Format;
using engine::ads::Service;

namespace {
class AdmobWrappers : public AdFixture {};
}  // namespace

TEST_F(AdmobWrappers, TheBannerAsksAgainUntilItHasLoadedThenToggles) {
    AdmobBanner* banner = AdmobBanner::instance();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->gameObject()->name, "_admobbanner");
    // Lives in the persistent scene rather than in the screen that happened to ask for it.
    EXPECT_EQ(banner->gameObject()->scene(), &rt.persistentScene());
    EXPECT_EQ(banner->view()->adUnitId(), "ca-app-pub-1111111111111111/3333333333");
    AdNetwork::showAdMob();  // before the first load completed
    // One request came from creating the banner and one from this early show, which asks again
    // instead of showing.
    EXPECT_EQ(banner->view()->loadRequests(), 2);
    EXPECT_EQ(adsShown(), "");
    deliver(Service::AdMob, Format::Banner, "loaded");
    AdNetwork::showAdMob();
    EXPECT_TRUE(banner->view()->isVisible());
    EXPECT_EQ(adsShown(), "admob banner");
    AdNetwork::hideAdmob();
    EXPECT_FALSE(banner->view()->isVisible());
    deliver(Service::AdMob, Format::Banner, "closed");
    // A single closed event writes both the closing and the closed line.
    EXPECT_EQ(logged("HandleAdClosing event received."), 1);
    EXPECT_EQ(logged("HandleAdClosed event received."), 1);
    EXPECT_EQ(AdmobBanner::instance(), banner);
}

TEST_F(AdmobWrappers, AnUnknownOptionShowsNothingAndSaysNothing) {
    AdmobInterstitial* ads = AdmobInterstitial::instance();
    engine::Log::clearLines();
    ready(Service::IronSource, Format::Rewarded);
    ready(Service::Vidnet, Format::Default);
    // Option 5 has no fallback, so the two services made ready above must stay unused.
    ads->show(5);
    EXPECT_TRUE(engine::Log::lines().empty());
    EXPECT_EQ(adsShown(), "");
}

TEST_F(AdmobWrappers, EveryPreloadSubscribesTheHandlersOnceMore) {
    AdmobInterstitial* ads = AdmobInterstitial::instance();
    ads->PreLoad_Interstitial();
    ads->PreLoad_Interstitial();
    // Two preloads reuse one ad object: two requests, and two sets of handlers, which is why one
    // loaded event is logged twice below. Code added to these handlers would run once for each
    // preload.
    EXPECT_EQ(ads->ad()->loadRequests(), 2);
    EXPECT_EQ(ads->ad()->lastRequest().keywords, (std::vector<std::string>{"k1"}));
    EXPECT_TRUE(ads->ad()->lastRequest().testDevices.empty());
    deliver(Service::AdMob, Format::Interstitial, "loaded");
    EXPECT_EQ(logged("[AdmobInterstitial]->HandleAdLoaded event received."), 2);
    ready(Service::AdMob, Format::Interstitial);
    ads->show(1);
    EXPECT_EQ(adsShown(), "admob interstitial");  // no reload follows
    EXPECT_EQ(ads->ad()->loadRequests(), 2);
}

TEST_F(AdmobWrappers, ASecondInterstitialComponentRemovesItsOwnObject) {
    open(R"([{"name": "Ads", "components": [{"class": "AdmobInterstitial"}]}])", "First");
    // Asking here, before the second scene opens, makes this component the shared instance; it
    // then outlives the change of scene.
    AdmobInterstitial* first = AdmobInterstitial::instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject()->name, "Ads");  // found in the scene, taken without its set-up
    EXPECT_EQ(first->ad(), nullptr);
    EXPECT_EQ(logged("[AdmobInterstitial]-> instantiateInterstitital ()"), 0);
    open(R"([{"name": "MoreAds", "components": [{"class": "AdmobInterstitial"}]}])", "Second");
    rt.frame();
    // The whole object of the second component is gone, not just the component, so anything else
    // placed on it would go too.
    EXPECT_EQ(obj("MoreAds"), nullptr);
    EXPECT_EQ(AdmobInterstitial::instance(), first);
    EXPECT_EQ(rt.findObjectsOfType<AdmobInterstitial>(true).size(), 1u);
}

TEST_F(AdmobWrappers, ARewardThroughTheWrapperUnlocksNothing) {
    std::vector<std::string> heard;
    // Listens for the announcement that the mediation layer makes on an AdMob reward; the wrapper
    // logs the reward but announces nothing.
    AdNetwork::Rewarded_ad_Announcements().add(this, [&](int32_t, std::string n) { heard.push_back(n); });
    Admob_Rewarded* wrapper = Admob_Rewarded::instance();
    wrapper->RequestRewardBasedVideo();
    EXPECT_EQ(engine::admob::MobileAds::appId(), "ca-app-pub-1111111111111111~2222222222");
    EXPECT_EQ(engine::admob::RewardBasedVideoAd::Instance().adUnitId(), "ca-app-pub-1111111111111111/5555555555");
    deliver(Service::AdMob, Format::Rewarded, "rewarded", {"2.5", "gems"});
    EXPECT_EQ(logged("HandleRewardBasedVideoRewarded event received for 2.5 gems"), 1);
    EXPECT_EQ(logged("reward_admob_rew"), 1);
    deliver(Service::AdMob, Format::Rewarded, "closed");
    // Unlike the mediation layer's own request, the wrapper does not ask for a new video after a
    // close.
    EXPECT_EQ(engine::admob::RewardBasedVideoAd::Instance().loadRequests(), 1);  // no new request
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdmobWrappers, TheTestRequestAndTheReplacedObject) {
    AdmobInterstitial* ads = AdmobInterstitial::instance();
    // This request carries test devices and keyword k2, where PreLoad_Interstitial sends k1 and no
    // devices.
    ads->requestInterstitial();
    EXPECT_EQ(ads->ad()->lastRequest().testDevices,
              (std::vector<std::string>{"SIMULATOR", "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"}));
    EXPECT_EQ(ads->ad()->lastRequest().keywords, (std::vector<std::string>{"k2"}));
    const engine::admob::InterstitialAd* before = ads->ad();
    // Makes a new ad object with its own count, so loadRequests starts over and reads 1. The
    // handlers that requestInterstitial added stay with the old object.
    ads->PreLoad_Interstitial_IOS_Only();
    EXPECT_NE(ads->ad(), before);
    EXPECT_EQ(ads->ad()->loadRequests(), 1);
    deliver(Service::AdMob, Format::Interstitial, "closed");  // only the new object's handlers are left
    EXPECT_EQ(logged("[AdmobInterstitial]->HandleAdClosed event received."), 1);
}
