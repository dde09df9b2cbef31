#include "monetization/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Settings.h"
#include "frontend/Catalogue.h"

int32_t AdNetwork::_is_AlternateAd_counter = 0;

engine::Event<int32_t, std::string>& AdNetwork::Rewarded_ad_Announcements() {
    static engine::Event<int32_t, std::string> e;
    return e;
}

void AdNetwork::loadAdNetwork() {
    engine::trace("AdNetwork: no ad service is built into this version; ads stay off");
}

std::string AdNetwork::rateUsLink() {
    return "https://" + engine::Settings::get(catalogue::settings::store_web_host) +
           "/store/apps/details?id=" + engine::Settings::get(catalogue::settings::package_name) + "&hl=en";
}

std::string AdNetwork::moreAppsLink() { return engine::Settings::get(catalogue::settings::more_apps_url); }

void AdNetwork::Show_Cross_Promo() {
    // The cross-promotion handler arrives with the promotion feature.
    engine::trace("no instance found-cross promo-");
}

void AdNetwork::Game_Over_Pause_Ads_opt_3() {
    if (_is_AlternateAd_counter != 0) return;
    // No rewarded-video service is ready without the ad layer; the counter line follows as usual.
    engine::trace("Game_Over_Pause_Ads_opt_3 counter " + std::to_string(_is_AlternateAd_counter));
}

void AdNetwork::Show_Rewarded_Ads_All_Option_2() {
    engine::trace("Show_Rewarded_Ads_All_Option_2");
    // Neither ironSource nor Vidnet has a rewarded video ready without the ad layer, so the
    // order ends in nothing and no reward is announced.
}

void AdNetwork::Rewarded_Ad_Event_Announcements(int32_t value, std::string vals) {
    Rewarded_ad_Announcements().raise(value, vals);
}

REGISTER_CLASS(AdNetwork, engine::Component) {
    staticClass();
    op("loadAdNetwork", &AdNetwork::loadAdNetwork);
    op("rateUsLink", &AdNetwork::rateUsLink);
    op("moreAppsLink", &AdNetwork::moreAppsLink);
    op("Show_Cross_Promo", &AdNetwork::Show_Cross_Promo);
    op("Game_Over_Pause_Ads_opt_3", &AdNetwork::Game_Over_Pause_Ads_opt_3);
    op("Show_Rewarded_Ads_All_Option_2", &AdNetwork::Show_Rewarded_Ads_All_Option_2);
    op("Rewarded_Ad_Event_Announcements", &AdNetwork::Rewarded_Ad_Event_Announcements);
}
