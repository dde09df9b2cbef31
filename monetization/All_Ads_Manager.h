// The per-scene ad trigger: its flags say which ad work happens when the scene starts (show
// or hide the banner, preload interstitials, show the pause/game-over ad) and whether this
// scene pays out rewarded videos; its watch button asks the mediation manager for a
// rewarded video, and a payout unlocks the wallet's chosen item.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class CurrentCash;

class All_Ads_Manager : public engine::Component {
public:
    bool show_Banner = false;
    bool hide_Banner = false;
    bool is_Rewarded_Add = false;
    bool preload_Admob_Interstitial = false;
    bool preload_Iron_Interstitial = false;
    bool preload_fb_Interstitial = false;
    bool preload_fb_Rewarded = false;
    bool show_Pause_Gameover_Add = false;
    int32_t Rewarded_video_type = 0;
    engine::Ref<CurrentCash> rewarding_Object;  // optional

    void start() override;
    void onDisable() override;

    void Play_Rewarded_Videos(int32_t reward_type);
    void Recieve_Rewarded_Announcements(int32_t val, std::string name);
};
