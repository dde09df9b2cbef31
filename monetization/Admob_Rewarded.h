// The AdMob rewarded-video wrapper: one instance, made on first use and kept across scene
// loads. Its handlers only report; a video completed through it unlocks nothing.
#pragma once

#include <string>

#include "engine/packages/AdMob.h"
#include "engine/scene/Component.h"

class Admob_Rewarded : public engine::Component {
public:
    [[nodiscard]] static Admob_Rewarded* instance();

    void awake() override;

    void Admob_Rewarded_Events();
    void RequestRewardBasedVideo();
    void Show_Admob_Rewarded();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(std::string message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(engine::admob::Reward reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    void instantiate_rewarded_admob();

    engine::admob::RewardBasedVideoAd* rewardBasedVideo = nullptr;

    static engine::Ref<Admob_Rewarded> _instance;
};
