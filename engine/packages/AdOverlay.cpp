/*
 * Keeps the state of the one simulated ad that can be on screen and reports how it ended. Opening
 * stores a deadline and a callback, the end-of-frame system checks the deadline, and both timeout
 * and early close go through `finish`, which hides the panel and then runs the callback. The UI
 * panel holds no state of its own about the ad; it reads a view from here.
 */
#include "engine/packages/AdOverlay.h"

#include <algorithm>

#include "engine/packages/AdOverlayPanel.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/System.h"

namespace engine::ads {
namespace {
struct Panel {
    bool enabled = false;
    bool open = false;
    std::string title;
    double endsAt = 0;
    std::function<void(bool)> onClose;
};
Panel& panel() {
    static Panel p;
    return p;
}
double now() { return Runtime::exists() ? Runtime::current().clock().unscaledTime : 0.0; }

// The panel on screen follows the overlay at once, not a frame later.
void showPanel(bool create) {
    if (!Runtime::exists()) return;
    AdOverlayPanel* panel = create ? AdOverlayPanel::ensure()
                                   : Runtime::current().persistentScene().findObjectOfType<AdOverlayPanel>(true);
    if (panel) panel->refresh();
}

// The state is cleared and the callback moved out before it runs, so a callback may open the next
// ad without this call wiping it, and a repeated finish does nothing.
void finish(bool watchedToEnd) {
    Panel& p = panel();
    if (!p.open) return;
    p.open = false;
    auto onClose = std::move(p.onClose);
    p.onClose = nullptr;
    showPanel(false);
    if (onClose) onClose(watchedToEnd);
}

// Ads play in unscaled time: a paused game still counts the seconds down.
class AdOverlaySystem : public System {
public:
    void endFrame() override { AdOverlay::tick(); }
};
REGISTER_SYSTEM(AdOverlaySystem);
}  // namespace

void AdOverlay::setEnabled(bool on) { panel().enabled = on; }
bool AdOverlay::enabled() { return panel().enabled; }

void AdOverlay::open(std::string title, std::function<void(bool)> onClose) {
    // The old ad's callback gets false before its title, deadline and callback are overwritten.
    finish(false);
    Panel& p = panel();
    p.open = true;
    p.title = std::move(title);
    // Opened at 12.0, the ad ends on the first tick at or after 17.0.
    p.endsAt = now() + kSeconds;
    p.onClose = std::move(onClose);
    showPanel(true);
}

AdOverlayView AdOverlay::view() {
    const Panel& p = panel();
    AdOverlayView v;
    v.visible = p.open;
    if (p.open) {
        v.title = p.title;
        v.secondsLeft = static_cast<float>(std::max(0.0, p.endsAt - now()));
    }
    return v;
}

void AdOverlay::close() { finish(false); }

void AdOverlay::tick() {
    if (panel().open && now() >= panel().endsAt) finish(true);
}

// Drops the callback without running it, and leaves `enabled` as the backend set it.
void AdOverlay::reset() {
    Panel& p = panel();
    p.open = false;
    p.onClose = nullptr;
    p.title.clear();
}

}  // namespace engine::ads
