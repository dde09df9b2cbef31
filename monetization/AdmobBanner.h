// The top banner wrapper: one instance, made on first use and kept across scene loads.
#pragma once

#include "engine/scene/Component.h"

class AdmobBanner : public engine::Component {
public:
    static AdmobBanner* instance();

    // Shows the top banner; fire-and-forget, requesting the banner comes with the ad wrappers.
    void show() {}
    // Hides the top banner; fire-and-forget, likewise.
    void hide() {}
};
