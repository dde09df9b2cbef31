/*
 * Turns button presses into static AdNetwork calls, and Load_ into a scene change. The component
 * keeps no state and checks nothing first, so any order between loading an ad and showing it is
 * left to whoever presses the buttons. The registration at the end exposes the public methods by
 * name.
 */
#include "monetization/Test1.h"

#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "monetization/AdNetwork.h"

void Test1::admbr() { AdNetwork::Show_Rewarded_Ads_All_Option_2(); }
void Test1::Request_Interstitial() { AdNetwork::PreLoad_AdMobInterstitial(); }
void Test1::pause_over() { AdNetwork::Game_Over_Pause_Ads(); }
void Test1::Show_Banner() { AdNetwork::showAdMob(); }
void Test1::Hide_Banner() { AdNetwork::hideAdmob(); }
void Test1::admob_rewa() { AdNetwork::Admob_Rewarded_Show_Video(); }
void Test1::iron_banner() { AdNetwork::IronSource_Banner_Load(); }
// Load and show are separate presses: this one only asks for the load, and iron_inter only for the
// show.
void Test1::iron_inter_load() { AdNetwork::IronSource_Interstitial_Load(); }
void Test1::iron_inter() { AdNetwork::IronSource_Interstitial_Show(); }
void Test1::firewalll() { AdNetwork::IronSource_FireWall_Show(); }
void Test1::show_vidnet_vid() { AdNetwork::Vidnet_Ad_Show(); }
void Test1::Load_(std::string namel) { engine::SceneManager::loadScene(namel); }
// Buttons of services this game no longer carries.
void Test1::Show_Interstitial() {}
void Test1::Show_cb() {}
void Test1::Show_cb_Rewarded() {}
void Test1::Show_Adcolony() {}
void Test1::iron_rewar() {}

// Nothing starts it; kept for the panel's scene-change button variant.
engine::Sequence Test1::delay(std::string name) {
    // The name parameter is taken by value, so the coroutine keeps its own copy across the wait; a
    // reference could dangle once the caller has returned.
    co_await engine::wait(0.5f);
    engine::SceneManager::loadScene(name);
}

REGISTER_CLASS(Test1, engine::Component) {
    op("admbr", &Test1::admbr);
    op("Request_Interstitial", &Test1::Request_Interstitial);
    op("pause_over", &Test1::pause_over);
    op("Show_Banner", &Test1::Show_Banner);
    op("Hide_Banner", &Test1::Hide_Banner);
    op("admob_rewa", &Test1::admob_rewa);
    op("iron_banner", &Test1::iron_banner);
    op("iron_inter_load", &Test1::iron_inter_load);
    op("iron_inter", &Test1::iron_inter);
    op("firewalll", &Test1::firewalll);
    op("show_vidnet_vid", &Test1::show_vidnet_vid);
    op("Load_", &Test1::Load_);
    // The methods with empty bodies are registered too, so a button bound to one of these names
    // still finds its operation.
    op("Show_Interstitial", &Test1::Show_Interstitial);
    op("Show_cb", &Test1::Show_cb);
    op("Show_cb_Rewarded", &Test1::Show_cb_Rewarded);
    op("Show_Adcolony", &Test1::Show_Adcolony);
    op("iron_rewar", &Test1::iron_rewar);
}
