// The interstitial wrapper: one instance, made on first use and kept across scene loads.
// Each preload loads the one interstitial object again and subscribes its handlers once
// more; show() plays a loaded interstitial or hands over to the backfill its option names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/packages/AdMob.h"
#include "engine/scene/Component.h"

class AdmobInterstitial : public engine::Component {
public:
    [[nodiscard]] static AdmobInterstitial* instance();

    void awake() override;

    void PreLoad_Interstitial();
    void PreLoad_Interstitial_IOS_Only();
    void requestInterstitial();
    void show(int32_t opt_value);
    void show_simple();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string message);
    void HandleAdOpened();
    void HandleAdClosing();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    [[nodiscard]] engine::admob::InterstitialAd* ad() const { return interstitial.get(); }

private:
    void instantiateInterstitital();
    [[nodiscard]] static engine::admob::AdRequest createAdRequest();
    void loadAndSubscribe(const engine::admob::AdRequest& request);

    std::unique_ptr<engine::admob::InterstitialAd> interstitial;

    static engine::Ref<AdmobInterstitial> _instance;
};
