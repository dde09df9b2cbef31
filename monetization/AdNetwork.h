// The ad mediation manager: every ad the game shows goes through these static operations.
// All state is process-wide; no instance is needed. The ad services themselves arrive with
// the ad layer; until then the operations that need a service have nothing ready and fall
// through to what the game does without one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class AdNetwork : public engine::Component {
public:
    // Reward announcement: (value, name) to every listener.
    static engine::Event<int32_t, std::string>& Rewarded_ad_Announcements();

    static void loadAdNetwork();
    [[nodiscard]] static std::string rateUsLink();
    [[nodiscard]] static std::string moreAppsLink();
    static void Show_Cross_Promo();
    static void Game_Over_Pause_Ads_opt_3();
    // The rewarded-video unlock of the skin shop: ironSource "Rewarded", then Vidnet.
    static void Show_Rewarded_Ads_All_Option_2();
    static void Rewarded_Ad_Event_Announcements(int32_t value, std::string vals);

    // Gate of Game_Over_Pause_Ads_opt_3: it shows only while this is 0.
    static int32_t _is_AlternateAd_counter;
};
