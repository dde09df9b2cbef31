// The top banner wrapper: one instance, made on first use and kept across scene loads. The
// first access creates the banner view, loads it and subscribes its handlers; show() before
// the first load has completed asks for an ad again.
#pragma once

#include <memory>
#include <string>

#include "engine/packages/AdMob.h"
#include "engine/scene/Component.h"

class AdmobBanner : public engine::Component {
public:
    [[nodiscard]] static AdmobBanner* instance();

    void awake() override;

    void show();
    void hide();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string message);
    void HandleAdOpened();
    void HandleAdClosing();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    [[nodiscard]] bool isLoaded() const { return adLoaded; }
    [[nodiscard]] engine::admob::BannerView* view() const { return bannerView.get(); }

private:
    void InstentiateBanner();

    std::unique_ptr<engine::admob::BannerView> bannerView;
    bool adLoaded = false;

    static engine::Ref<AdmobBanner> _instance;
};
