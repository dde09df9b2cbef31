// The on-screen form of a playing simulated ad: a full-screen UI panel on top of every other
// canvas, with the ad's title, the seconds left and a close button. It is made in the
// persistent root the first time an ad plays while overlays are enabled (AdOverlay.h), so a
// backend draws it and routes its button like any other UI.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine::ads {

class AdOverlayPanel : public Component {
public:
    static constexpr int32_t kSortingOrder = 32000;

    Ref<Text> title;
    Ref<Text> countdown;

    // The panel of the running game, made on first use.
    static AdOverlayPanel* ensure();

    void update() override;
    // The close button.
    void Close();

    // Matches the panel to the overlay's state now.
    void refresh();
};

}  // namespace engine::ads
