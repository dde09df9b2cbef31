/*
 * Opens scenes of All_Ads_Manager components and judges them by what they leave behind: log lines,
 * load counters of the ad packages, and the listener list that AdNetwork keeps statically. The
 * first test covers the order in which the flags act, the second how long a listener stays in that
 * shared list.
 */
#include "monetization/All_Ads_Manager.h"

#include "AdFixture.h"
#include "engine/packages/AudienceNetwork.h"
#include "engine/packages/IronSource.h"
#include "monetization/AdNetwork.h"
#include "monetization/AdmobInterstitial.h"

namespace {
class All_Ads_ManagerTest : public AdFixture {};
}  // namespace

TEST_F(All_Ads_ManagerTest, TheFlagsRunInTheirOrderOnTheFirstFrame) {
    open(R"([{"name": "Ads", "components": [{"class": "All_Ads_Manager", "show_Banner": true, "hide_Banner": true,
        "preload_Admob_Interstitial": true, "show_Pause_Gameover_Add": true, "preload_Iron_Interstitial": true,
        "preload_fb_Interstitial": true, "preload_fb_Rewarded": true}]}])");
    // The log is compared whole, so an extra line fails as surely as a swapped one. The banner
    // ends up hidden because hide comes after show.
    const std::vector<std::string> expected = {"[AdmobBanner]-> InstentiateBanner ()", "[AdmobBanner]-> show ()",
                                               "[AdmobBanner]-> hide ()",
                                               "[AdmobInterstitial]-> instantiateInterstitital ()",
                                               "IronSource_Rewarded_Show: no video; Vidnet_Ad_Show",
                                               "no instance found-cross promo-", "_is_AlternateAd_counter 0"};
    EXPECT_EQ(engine::Log::lines(), expected);
    EXPECT_EQ(AdmobInterstitial::instance()->ad()->loadRequests(), 1);
    EXPECT_EQ(engine::ironsource::IronSource::Agent().interstitialLoads(), 1);
    EXPECT_EQ(engine::fan::AudienceNetwork::loads(), 2);
}

TEST_F(All_Ads_ManagerTest, ListenersHearThePayoutUntilTheirSceneGoes) {
    open(R"([{"name": "A", "components": [{"class": "All_Ads_Manager", "is_Rewarded_Add": true}]},
             {"name": "B", "components": [{"class": "All_Ads_Manager", "is_Rewarded_Add": true}]},
             {"name": "C", "components": [{"class": "All_Ads_Manager"}]}])");
    // Only A and B set is_Rewarded_Add; C adds no listener, hence two.
    EXPECT_EQ(AdNetwork::Rewarded_ad_Announcements().size(), 2u);
    AdNetwork::Rewarded_Ad_Event_Announcements(1, "name");  // no wallet set: heard, nothing happens
    obj("A")->setActive(false);
    obj("A")->setActive(true);
    EXPECT_EQ(AdNetwork::Rewarded_ad_Announcements().size(), 1u);  // enabled again, it stays deaf
    open(R"([{"name": "Empty"}])", "Next");
    // B was never disabled by hand, so its listener goes with the scene.
    EXPECT_EQ(AdNetwork::Rewarded_ad_Announcements().size(), 0u);
}
