// What a window shows while a simulated ad plays: a full-screen panel with the ad's title,
// the seconds left and a close button. Headless, no panel opens and shows are only
// recorded. A backend that shows ads calls setEnabled(true) once; the panel is then a UI
// object of the persistent root (AdOverlayPanel) drawn and pressed like any other, and
// view()/close() serve a backend that draws it its own way. The panel closes by itself
// after kSeconds of unscaled time (the ad was watched to the end); closing it earlier skips
// the rest.
#pragma once

#include <functional>
#include <string>

namespace engine::ads {

struct AdOverlayView {
    bool visible = false;
    std::string title;       // "ironsource rewarded Rewarded"
    float secondsLeft = 0;
};

class AdOverlay {
public:
    static constexpr float kSeconds = 5.0f;

    static void setEnabled(bool on);
    [[nodiscard]] static bool enabled();

    // Replaces a panel still open (which counts as closed early).
    static void open(std::string title, std::function<void(bool watchedToEnd)> onClose);
    [[nodiscard]] static AdOverlayView view();
    // The close button.
    static void close();
    // Called once a frame: ends a panel whose time is up.
    static void tick();
    static void reset();
};

}  // namespace engine::ads
