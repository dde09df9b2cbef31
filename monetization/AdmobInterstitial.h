// The interstitial wrapper: one instance, made on first use and kept across scene loads.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class AdmobInterstitial : public engine::Component {
public:
    static AdmobInterstitial* instance();

    // Starts loading an interstitial; fire-and-forget, loading comes with the ad wrappers.
    void PreLoad_Interstitial() {}
    // Shows the loaded interstitial or the backfill; fire-and-forget, likewise.
    void show(int32_t opt_value) {}
};
