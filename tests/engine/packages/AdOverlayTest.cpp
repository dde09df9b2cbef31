/*
 * Shows a simulated rewarded ad twice through the overlay: the one that runs out announces its
 * reward, the one closed by its button does not. SetUp turns on the overlay and the simulator's
 * fill, then opens the scene with the events object before it loads the ad network. Announcements
 * are collected in heard, while ad events are counted from the log over the whole test.
 */
#include "engine/packages/AdOverlay.h"

#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "tests/monetization/AdFixture.h"
#include "monetization/AdNetwork.h"

using engine::ads::AdOverlay;
using engine::ads::Format;
using engine::ads::Service;

namespace {
class AdOverlayTest : public AdFixture {
protected:
    std::vector<std::string> heard;
    void SetUp() override {
        AdFixture::SetUp();
        AdOverlay::setEnabled(true);
        engine::ads::AdSimulator::setFillAll(true);
        open(R"([{"name": "IronSourceEvents", "components": [{"class": "IronSourceEvents"}]}])");
        AdNetwork::loadAdNetwork();
        AdNetwork::Rewarded_ad_Announcements().add(this, [this](int32_t, std::string n) { heard.push_back(n); });
    }
    void TearDown() override {
        AdOverlay::setEnabled(false);
        AdFixture::TearDown();
    }
};
}  // namespace

TEST_F(AdOverlayTest, AVideoWatchedToTheEndPaysOutAndOneClosedEarlyDoesNot) {
    rt.frame();
    EXPECT_EQ(logged("RewardedVideoAvailabilityChangedEvent, value = True"), 1);  // reported once after start
    AdNetwork::Show_Rewarded_Ads_All_Option_2();
    auto view = AdOverlay::view();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.title, "ironsource rewarded Rewarded");
    EXPECT_FLOAT_EQ(view.secondsLeft, AdOverlay::kSeconds);
    engine::Time::setTimeScale(0);  // a paused game still counts the ad down
    // One frame more than the ad's length at 60 frames a second, so that rounding can't leave it
    // open.
    rt.frames(static_cast<int>(AdOverlay::kSeconds * 60) + 1);
    EXPECT_FALSE(AdOverlay::view().visible);
    EXPECT_EQ(heard, (std::vector<std::string>{"Rewarded"}));
    EXPECT_EQ(logged("RewardedVideoAdClosedEvent"), 1);

    AdNetwork::Show_Rewarded_Ads_All_Option_2();
    // One second of the second ad passes, which leaves the 4 s on the label.
    rt.frames(60);
    engine::GameObject* panel = rt.persistentScene().findByPath("AdOverlay");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rt.persistentScene().findByPath("AdOverlay/Countdown")->getComponent<engine::Text>()->text, "4 s");
    EXPECT_TRUE(rt.persistentScene().findByPath("AdOverlay/CloseButton")->getComponent<engine::Button>()->click());
    EXPECT_FALSE(AdOverlay::view().visible);
    EXPECT_FALSE(panel->activeSelf());
    // The close event is logged again, but the list still holds just the first ad's reward.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(logged("RewardedVideoAdClosedEvent"), 2);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1);
}
