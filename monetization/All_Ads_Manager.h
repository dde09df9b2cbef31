// The per-scene ad trigger, as far as rewarded videos go: its watch button asks the mediation
// manager for a rewarded video, and a scene that pays out rewards listens to the reward
// announcement and unlocks the wallet's chosen item. The scene-start banner and interstitial
// flags belong with the ad services and are not part of this component yet.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class CurrentCash;

class All_Ads_Manager : public engine::Component {
public:
    bool is_Rewarded_Add = false;
    int32_t Rewarded_video_type = 0;
    engine::Ref<CurrentCash> rewarding_Object;  // optional

    void start() override;
    void onDisable() override;

    void Play_Rewarded_Videos(int32_t reward_type);
    void Recieve_Rewarded_Announcements(int32_t val, std::string name);
};
