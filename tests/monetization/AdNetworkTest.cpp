/*
 * Checks the ad mediation: which service shows when several or none are ready, what the SDK events
 * lead to, and that nothing starts on a desktop. A table of cases covers the fallback orders, each
 * row naming the ready services, the call, the one ad expected and a log line. The other tests
 * boot the ad layer first, then deliver simulated events and watch the reward announcements, the
 * log and the ads shown. The simulator, log and mediation flags are shared by the whole process,
 * so the order of reset, boot and log clearing matters.
 */
#include "monetization/AdNetwork.h"

#include <functional>

#include "AdFixture.h"
#include "engine/packages/IronSource.h"
#include "monetization/AdmobInterstitial.h"
#include "monetization/Cross_Promo_Handler.h"

using engine::ads::Format;
using engine::ads::Service;

namespace {
struct Readiness {
    Service service;
    Format format;
};

// One row of the table. When no ad is expected, the trace is what tells one silent ending from
// another, for example reaching the cross promotion from giving up.
struct BackfillCase {
    const char* name;
    std::function<void()> call;
    std::vector<Readiness> ready;
    const char* shown;  // the one show expected, or "" for none
    const char* trace;  // a trace line expected, or null
};

constexpr Readiness kIron{Service::IronSource, Format::Rewarded};
// Vidnet has two placements that become ready separately: the default one used by the pause ads
// and the rewarded one. Rows for rewarded videos mark both as ready.
constexpr Readiness kVidnet{Service::Vidnet, Format::Default};
constexpr Readiness kVidnetRewarded{Service::Vidnet, Format::Rewarded};
constexpr Readiness kAdmobInterstitial{Service::AdMob, Format::Interstitial};
constexpr Readiness kAdmobRewarded{Service::AdMob, Format::Rewarded};
constexpr Readiness kFan{Service::Fan, Format::Interstitial};
// Logged when the cross promotion is reached while the scene holds no handler for it, as in these
// tests, so the line marks the end of a fallback chain.
constexpr const char* kNoPromo = "no instance found-cross promo-";

// Many rows also ready a service that must not be chosen. In opt2_nothing ironSource is ready but
// nothing shows, as that option does not turn to it; in pause_promo Vidnet is ready but the first
// pause call is ironSource's turn and falls to the cross promotion. In the numbered calls the
// option picks the fallback: showAdMobInterstitial(3) with AdMob not ready goes to the Facebook
// interstitial.
const std::vector<BackfillCase>& backfillCases() {
    static const std::vector<BackfillCase> cases = {
        {"pause_iron", &AdNetwork::Game_Over_Pause_Ads, {kIron}, "ironsource rewarded DefaultRewardedVideo", nullptr},
        {"pause_promo", &AdNetwork::Game_Over_Pause_Ads, {kVidnet}, "", kNoPromo},
        {"opt2_vidnet", &AdNetwork::Game_Over_Pause_Ads_opt_2, {kVidnet}, "vidnet default", nullptr},
        {"opt2_nothing", &AdNetwork::Game_Over_Pause_Ads_opt_2, {kIron}, "", "_is_AlternateAd--False"},
        {"opt3_iron", &AdNetwork::Game_Over_Pause_Ads_opt_3, {kIron, kVidnet}, "ironsource rewarded DefaultRewardedVideo",
         "_is_AlternateAd_counter 0"},
        {"opt3_vidnet", &AdNetwork::Game_Over_Pause_Ads_opt_3, {kVidnet}, "vidnet default", nullptr},
        {"opt3_promo", &AdNetwork::Game_Over_Pause_Ads_opt_3, {}, "", kNoPromo},
        {"iron_0", [] { AdNetwork::IronSource_Rewarded_Show(0); }, {kVidnet}, "", "no video; nothing else"},
        {"iron_1", [] { AdNetwork::IronSource_Rewarded_Show(1); }, {kAdmobInterstitial}, "admob interstitial", nullptr},
        {"iron_1_none", [] { AdNetwork::IronSource_Rewarded_Show(1); }, {}, "", "Interstitial is not ready yet."},
        {"iron_2", [] { AdNetwork::IronSource_Rewarded_Show(2); }, {kFan}, "fan interstitial", nullptr},
        {"iron_3", [] { AdNetwork::IronSource_Rewarded_Show(3); }, {kVidnet}, "vidnet default", nullptr},
        {"iron_3_promo", [] { AdNetwork::IronSource_Rewarded_Show(3); }, {}, "", kNoPromo},
        {"iron_ready", [] { AdNetwork::IronSource_Rewarded_Show(7); }, {kIron}, "ironsource rewarded DefaultRewardedVideo",
         nullptr},
        {"admob_ready", [] { AdNetwork::showAdMobInterstitial(1); }, {kAdmobInterstitial, kIron}, "admob interstitial",
         nullptr},
        {"admob_0", [] { AdNetwork::showAdMobInterstitial(0); }, {kIron}, "", "Interstitial is not ready yet."},
        {"admob_1", [] { AdNetwork::showAdMobInterstitial(1); }, {kIron}, "", "Interstitial is not ready yet.Show_Cross_Promo"},
        {"admob_2", [] { AdNetwork::showAdMobInterstitial(2); }, {kIron}, "ironsource rewarded DefaultRewardedVideo",
         "Interstitial is not ready yet.IronSource_Rewarded_Show"},
        {"admob_3", [] { AdNetwork::showAdMobInterstitial(3); }, {kFan}, "fan interstitial",
         "Interstitial is not ready yet.fb_ShowInterstitial"},
        {"admob_4", [] { AdNetwork::showAdMobInterstitial(4); }, {kVidnet}, "vidnet default", "Interstitial is not ready yet.mix"},
        {"fb_ready", [] { AdNetwork::fb_ShowInterstitial(1); }, {kFan, kIron}, "fan interstitial", nullptr},
        {"fb_1", [] { AdNetwork::fb_ShowInterstitial(1); }, {kIron}, "ironsource rewarded DefaultRewardedVideo", nullptr},
        {"fb_0", [] { AdNetwork::fb_ShowInterstitial(0); }, {kIron}, "", "fb_ShowInterstitial: the interstitial is not loaded"},
        {"vidnet_ready", &AdNetwork::Vidnet_Ad_Show, {kVidnet}, "vidnet default", nullptr},
        {"vidnet_promo", &AdNetwork::Vidnet_Ad_Show, {kIron}, "", kNoPromo},
        {"instance_vidnet", [] { AdNetwork().Show_RewardedVideo_Vidnet(); }, {kVidnet, kVidnetRewarded},
         "vidnet rewarded rewardedVideo", "Show_RewardedVideo_Vidnet"},
        {"instance_none", [] { AdNetwork().Show_RewardedVideo_Vidnet(); }, {kIron}, "",
         "Show_RewardedVideo_Vidnet: the video is not ready"},
        {"opt1_vidnet", &AdNetwork::Show_Rewarded_Ads_All_Option_1, {kVidnet, kVidnetRewarded, kAdmobRewarded},
         "vidnet rewarded rewardedVideo", "Show_Rewarded_Ads_All_Option_1"},
        {"opt1_admob",
         [] {
             // AdMob's rewarded video is requested before it is shown. The test body has already
             // set the readiness by the time this runs.
             AdNetwork::Admob_Rewarded_Request_RewardVideo();
             AdNetwork::Show_Rewarded_Ads_All_Option_1();
         },
         {kAdmobRewarded}, "admob rewarded", nullptr},
        {"opt2_iron", &AdNetwork::Show_Rewarded_Ads_All_Option_2, {kIron, kVidnet, kVidnetRewarded},
         "ironsource rewarded Rewarded", "Show_Rewarded_Ads_All_Option_2"},
        {"opt2_vidnet_rewarded", &AdNetwork::Show_Rewarded_Ads_All_Option_2, {kVidnet, kVidnetRewarded},
         "vidnet rewarded rewardedVideo", nullptr},
        {"opt2_none", &AdNetwork::Show_Rewarded_Ads_All_Option_2, {kAdmobRewarded, kFan}, "",
         "Show_Rewarded_Ads_All_Option_2"},
        {"opt3_rewarded_iron", &AdNetwork::Show_Rewarded_Ads_All_Option_3, {kIron, kAdmobRewarded},
         "ironsource rewarded Rewarded", "Show_Rewarded_Ads_All_Option_3"},
        {"opt3_rewarded_admob",
         [] {
             // Vidnet is ready in this row too, so it proves that option 3 takes AdMob once
             // ironSource has nothing.
             AdNetwork::Admob_Rewarded_Request_RewardVideo();
             AdNetwork::Show_Rewarded_Ads_All_Option_3();
         },
         {kAdmobRewarded, kVidnet}, "admob rewarded", nullptr},
    };
    return cases;
}

// Built on AdFixture directly, so the rows run without the boot call that AdNetworkTest makes.
class Backfill : public AdFixture, public ::testing::WithParamInterface<BackfillCase> {};

class AdNetworkTest : public AdFixture {
protected:
    // The value and name of each reward announcement, in order of arrival, from the moment
    // listen() was called.
    std::vector<std::pair<int32_t, std::string>> heard;
    // Called by the tests that care about rewards, before they deliver an event, since nothing
    // announced earlier is recorded.
    void listen() {
        AdNetwork::Rewarded_ad_Announcements().add(this, [this](int32_t v, std::string n) { heard.emplace_back(v, n); });
    }
    void SetUp() override {
        AdFixture::SetUp();
        // ironSource events reach the game through its dispatcher, as after the boot scene.
        open(R"([{"name": "IronSourceEvents", "components": [{"class": "IronSourceEvents"}]}])");
        // Needs the settings from AdFixture::SetUp and the dispatcher object from the scene above,
        // so it comes after both.
        AdNetwork::loadAdNetwork();
        // Drops what booting logged, so the tests can count their own lines from zero.
        engine::Log::clearLines();
    }
};
}  // namespace

TEST_P(Backfill, TheFirstReadyServiceShowsAlongTheOrder) {
    const BackfillCase& c = GetParam();
    for (const Readiness& r : c.ready) ready(r.service, r.format);
    c.call();
    // Equality with the whole list means the expected ad and no second one after it.
    EXPECT_EQ(adsShown(), c.shown);
    // The trace is matched as part of a line and may occur more than once, because a chain can log
    // at several steps.
    if (c.trace) {
        EXPECT_GE(containing(c.trace), 1) << "no trace line \"" << c.trace << "\"";
    }
}

// Uses the row's name as the test name, so names must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryRow, Backfill, ::testing::ValuesIn(backfillCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, UnknownOptionsEndInSilence) {
    ASSERT_TRUE(AdmobInterstitial::instance());  // its creation writes a line of its own
    engine::Log::clearLines();
    // Options past those in the table, with no service ready: no fallback, no ad and no log line.
    // The option counts only when the service itself has nothing, since row iron_ready passes the
    // same 7 and still shows its ad.
    AdNetwork::IronSource_Rewarded_Show(7);
    AdNetwork::showAdMobInterstitial(5);
    AdNetwork::fb_ShowInterstitial(2);
    EXPECT_EQ(adsShown(), "");
    EXPECT_TRUE(engine::Log::lines().empty());
}

// Calls one and three try ironSource first and call two Vidnet. The first logs the flag as False,
// and the next two add one True and one False. Having both services ready from the second call on
// proves that the turn decides, not readiness.
TEST_F(AdNetworkTest, PauseAdsAlternateOverThreeCalls) {
    AdNetwork::Game_Over_Pause_Ads();  // ironSource first: none, so the cross promotion
    EXPECT_EQ(logged(kNoPromo), 1);
    EXPECT_EQ(logged("_is_AlternateAd--False"), 1);
    ready(Service::Vidnet, Format::Default);
    ready(Service::IronSource, Format::Rewarded);
    AdNetwork::Game_Over_Pause_Ads();  // Vidnet's turn, even with ironSource ready
    EXPECT_EQ(adsShown(), "vidnet default");
    AdNetwork::Game_Over_Pause_Ads();  // ironSource again
    EXPECT_EQ(adsShown(), "vidnet default\nironsource rewarded DefaultRewardedVideo");
    EXPECT_EQ(logged("_is_AlternateAd--True"), 1);
    EXPECT_EQ(logged("_is_AlternateAd--False"), 2);
}

TEST_F(AdNetworkTest, TheGateStopsThePauseAd) {
    ready(Service::IronSource, Format::Rewarded);
    // With the counter at 1 the call returns without a show or a log line, although ironSource is
    // ready. Row opt3_iron makes the same call with the counter at 0 and gets its ad.
    AdNetwork::_is_AlternateAd_counter = 1;
    AdNetwork::Game_Over_Pause_Ads_opt_3();
    EXPECT_EQ(adsShown(), "");
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(AdNetworkTest, OnlyTheExactRewardNamePaysOut) {
    listen();
    // The name is compared with case, so neither of these two spellings is announced.
    deliver(Service::IronSource, Format::Rewarded, "rewarded", {"rewarded", "1"});
    deliver(Service::IronSource, Format::Rewarded, "rewarded", {"REWARDED", "1"});
    EXPECT_TRUE(heard.empty());
    deliver(Service::IronSource, Format::Rewarded, "rewarded", {"Rewarded", "3"});
    ASSERT_EQ(heard.size(), 1u);
    // The announced value is 1 although the event carried 3; the amount appears only in the log
    // line.
    EXPECT_EQ(heard[0], (std::pair<int32_t, std::string>{1, "Rewarded"}));
    EXPECT_EQ(logged("RewardedVideoAdRewardedEvent, amount = 3 name = Rewarded"), 1);
}

// Set-up has already booted the layer once, so this is the second time. Handlers subscribed twice
// would give two announcements and two log lines for one event.
TEST_F(AdNetworkTest, BootingAgainInTheSameProcessPaysARewardOnce) {
    AdNetwork::loadAdNetwork();  // the boot scene of a second game host
    listen();
    deliver(Service::IronSource, Format::Rewarded, "rewarded", {"Rewarded", "3"});
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(logged("RewardedVideoAdRewardedEvent, amount = 3 name = Rewarded"), 1);
}

TEST_F(AdNetworkTest, VidnetSkippedEndsButFailedTriesAgain) {
    listen();
    ready(Service::Vidnet, Format::Default);
    ready(Service::Vidnet, Format::Rewarded);
    AdNetwork::Show_Rewarded_Ads_All_Option_2();
    // A skipped video neither pays nor leads to another show, so the list stays at one line.
    deliver(Service::Vidnet, Format::Rewarded, "result", {"Skipped"});
    EXPECT_EQ(adsShown(), "vidnet rewarded rewardedVideo");
    EXPECT_TRUE(heard.empty());

    AdNetwork::Show_Rewarded_Ads_All_Option_2();
    // The second line comes from the call above and the third from the retry that the failure sets
    // off. A failure pays nothing either.
    deliver(Service::Vidnet, Format::Rewarded, "result", {"Failed"});
    EXPECT_EQ(adsShown(), "vidnet rewarded rewardedVideo\nvidnet rewarded rewardedVideo\nvidnet rewarded rewardedVideo");
    EXPECT_TRUE(heard.empty());

    deliver(Service::Vidnet, Format::Rewarded, "result", {"Finished"});
    EXPECT_EQ(logged("Ad Finished. Rewarding player..."), 1);
    ASSERT_EQ(heard.size(), 1u);
    // The Vidnet reward is announced under the literal text "name", which listeners receive as it
    // stands.
    EXPECT_EQ(heard[0].second, "name");
}

TEST_F(AdNetworkTest, AFailedIronSourceShowFallsBackOnce) {
    ready(Service::Vidnet, Format::Default);
    ready(Service::Vidnet, Format::Rewarded);
    // The first argument is the error code, and the remaining words are joined with a space into
    // the description "no fill".
    deliver(Service::IronSource, Format::Rewarded, "showfailed", {"520", "no", "fill"});
    EXPECT_EQ(logged("RewardedVideoAdShowFailedEvent, code: 520, description : no fill"), 1);
    // A single line: the failed ironSource show leads to one Vidnet rewarded video and no further.
    EXPECT_EQ(adsShown(), "vidnet rewarded rewardedVideo");
}

// The ironSource availability event drives the cross promotion's start flag both ways. The log
// spells the value "False" although the event argument is "false".
TEST_F(AdNetworkTest, AvailabilityGatesTheCrossPromotion) {
    deliver(Service::IronSource, Format::Rewarded, "availability", {"true"});
    EXPECT_TRUE(Cross_Promo_Handler::_start_My_cp);
    deliver(Service::IronSource, Format::Rewarded, "availability", {"false"});
    EXPECT_FALSE(Cross_Promo_Handler::_start_My_cp);
    EXPECT_EQ(logged("RewardedVideoAvailabilityChangedEvent, value = False"), 1);
}

TEST_F(AdNetworkTest, AdMobRewardAnnouncesAndAClosedVideoIsRequestedAgain) {
    listen();
    AdNetwork::Admob_Rewarded_Request_RewardVideo();
    AdNetwork::Admob_Rewarded_Request_RewardVideo();  // the handlers are subscribed once
    auto& video = engine::admob::RewardBasedVideoAd::Instance();
    // Each call sends a new load request, yet the reward below is logged and announced once.
    EXPECT_EQ(video.loadRequests(), 2);
    // Carries test device a; the interstitial's test request uses device b.
    EXPECT_EQ(video.lastRequest().testDevices,
              (std::vector<std::string>{"SIMULATOR", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}));
    deliver(Service::AdMob, Format::Rewarded, "rewarded", {"10", "coins"});
    EXPECT_EQ(logged("HandleRewardBasedVideoRewarded event received for 10 coins"), 1);
    ASSERT_EQ(heard.size(), 1u);
    // The announced name is a whole sentence, and its dashes set it apart from the log line
    // checked above.
    EXPECT_EQ(heard[0].second, "HandleRewardBasedVideoRewarded---- event received for 10 coins");
    deliver(Service::AdMob, Format::Rewarded, "closed");
    // Closing the video asks for the next one, which takes the count from 2 to 3.
    EXPECT_EQ(video.loadRequests(), 3);
}

// A plain test without the fixture, because the fixture would select Android. It therefore makes
// its own runtime and does its own resets.
TEST(AdNetworkPlatforms, OffPhonesNothingStarts) {
    engine::ConsoleRegistry::resetAll();
    engine::Runtime rt;
    engine::Application::setPlatform(engine::RuntimePlatform::Desktop);
    engine::Log::clearLines();
    AdNetwork::loadAdNetwork();
    AdNetwork::Admob_Rewarded_Request_RewardVideo();
    // Readiness is forced so that the show below is held back by the platform and not by a missing
    // video.
    engine::ads::AdSimulator::setReady(Service::AdMob, Format::Rewarded, true);
    AdNetwork::Admob_Rewarded_Show_Video();
    EXPECT_TRUE(engine::Log::lines().empty());
    EXPECT_TRUE(engine::ironsource::IronSource::Agent().appKey().empty());
    EXPECT_EQ(engine::admob::RewardBasedVideoAd::Instance().loadRequests(), 0);
    EXPECT_TRUE(engine::ads::AdSimulator::shown().empty());
    // The platform is shared by the whole process, so it is not left at Desktop for the tests that
    // follow.
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    engine::ConsoleRegistry::resetAll();
}
