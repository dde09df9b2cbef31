/*
 * Turns a scene's flags into calls on AdNetwork and links the payout announcement to the wallet.
 * On start each set flag triggers its call, and is_Rewarded_Add also subscribes to the
 * announcements. A video request leaves through Play_Rewarded_Videos; the payout comes back
 * separately as an announcement, which is passed on to rewarding_Object.
 */
#include "monetization/All_Ads_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "monetization/AdNetwork.h"
#include "monetization/CurrentCash.h"

// The subscription is made once, here; a component disabled and enabled again stays deaf.
void All_Ads_Manager::start() {
    // The flags are independent and tested in this order: with both banner flags set, the hide
    // request follows the show request.
    if (show_Banner) AdNetwork::showAdMob();
    if (hide_Banner) AdNetwork::hideAdmob();
    if (preload_Admob_Interstitial) AdNetwork::PreLoad_AdMobInterstitial();
    if (show_Pause_Gameover_Add) AdNetwork::Game_Over_Pause_Ads_opt_3();
    if (is_Rewarded_Add)
        AdNetwork::Rewarded_ad_Announcements().add(this, &All_Ads_Manager::Recieve_Rewarded_Announcements);
    if (preload_Iron_Interstitial) AdNetwork::IronSource_Interstitial_Load();
    if (preload_fb_Interstitial) AdNetwork::fb_LoadInterstitial();
    if (preload_fb_Rewarded) AdNetwork::fb_LoadRewardedVideo();
}

// Tests the same flag as start(), so the flag must keep its value in between; cleared at run time,
// it would leave the handler subscribed.
void All_Ads_Manager::onDisable() {
    if (is_Rewarded_Add)
        AdNetwork::Rewarded_ad_Announcements().remove(this, &All_Ads_Manager::Recieve_Rewarded_Announcements);
}

void All_Ads_Manager::Play_Rewarded_Videos(int32_t reward_type) {
    engine::trace("Play_Rewarded_Videos ");
    AdNetwork::Show_Rewarded_Ads_All_Option_2();
    // Only a record of the caller's choice: the payout below does not read it.
    Rewarded_video_type = reward_type;
}

// The value and the name are informational only.
void All_Ads_Manager::Recieve_Rewarded_Announcements(int32_t, std::string) {
    // With no wallet bound, the announcement is dropped.
    if (rewarding_Object) rewarding_Object->Rewarding_Player();
}

REGISTER_CLASS(All_Ads_Manager, engine::Component) {
    field("show_Banner", &All_Ads_Manager::show_Banner);
    field("hide_Banner", &All_Ads_Manager::hide_Banner);
    field("is_Rewarded_Add", &All_Ads_Manager::is_Rewarded_Add);
    field("preload_Admob_Interstitial", &All_Ads_Manager::preload_Admob_Interstitial);
    field("preload_Iron_Interstitial", &All_Ads_Manager::preload_Iron_Interstitial);
    field("preload_fb_Interstitial", &All_Ads_Manager::preload_fb_Interstitial);
    field("preload_fb_Rewarded", &All_Ads_Manager::preload_fb_Rewarded);
    field("show_Pause_Gameover_Add", &All_Ads_Manager::show_Pause_Gameover_Add);
    field("Rewarded_video_type", &All_Ads_Manager::Rewarded_video_type);
    field("rewarding_Object", &All_Ads_Manager::rewarding_Object);
    op("Play_Rewarded_Videos", &All_Ads_Manager::Play_Rewarded_Videos);
    op("Recieve_Rewarded_Announcements", &All_Ads_Manager::Recieve_Rewarded_Announcements);
}
