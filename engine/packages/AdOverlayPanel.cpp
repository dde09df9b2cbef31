/*
 * Builds the ad panel out of ordinary UI objects and keeps it in step with the overlay's state.
 * `ensure` creates the object tree once; after that `refresh` copies the current view into the
 * texts and shows or hides the root. The close button reaches `Close` by name through reflection,
 * which ends the ad in AdOverlay.
 */
#include "engine/packages/AdOverlayPanel.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/packages/AdOverlay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ads {
namespace {
constexpr const char* kName = "AdOverlay";

GameObject* child(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* go = Runtime::current().persistentScene().createObject(name, parent->transform());
    auto* rect = go->addComponent<RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return go;
}

Text* label(GameObject* go, int32_t size) {
    auto* text = go->addComponent<Text>();
    text->fontSize = size;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{1, 1, 1, 1};
    return text;
}
}  // namespace

AdOverlayPanel* AdOverlayPanel::ensure() {
    if (!Runtime::exists()) return nullptr;
    // The panel is hidden by deactivating its object, so the lookup has to find a hidden one as
    // well; otherwise each ad would build another panel.
    if (auto* existing = Runtime::current().persistentScene().findObjectOfType<AdOverlayPanel>(true)) return existing;
    GameObject* root = Runtime::current().persistentScene().createObject(kName);
    root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* rect = root->addComponent<RectTransform>();
    rect->sizeDelta = {1280, 720};
    root->addComponent<Image>()->color = Color{0, 0, 0, 0.94f};
    auto* panel = root->addComponent<AdOverlayPanel>();
    panel->title = label(child(root, "Title", {0, 40}, {1000, 80}), 40);
    panel->countdown = label(child(root, "Countdown", {0, -60}, {600, 60}), 28);
    GameObject* close = child(root, "CloseButton", {580, 300}, {70, 70});
    close->addComponent<Image>()->color = Color{0.3f, 0.3f, 0.3f, 1};
    auto* button = close->addComponent<Button>();
    // The class and op are matched as text, so they must agree with the names registered at the
    // end of the file.
    ButtonBinding binding;
    binding.target = root;
    binding.className = "AdOverlayPanel";
    binding.op = "Close";
    button->onClick.push_back(binding);
    label(child(close, "Label", {0, 0}, {70, 70}), 36)->text = "X";
    return panel;
}

void AdOverlayPanel::update() { refresh(); }

// Closing may run a callback that opens another ad. The refresh reads the state afresh, so the
// panel then stays up for the new ad.
void AdOverlayPanel::Close() {
    AdOverlay::close();
    refresh();
}

void AdOverlayPanel::refresh() {
    const AdOverlayView view = AdOverlay::view();
    if (view.visible) {
        if (title) title->text = "AD: " + view.title;
        // Rounding up shows 4.2 seconds as "5 s" and 0.3 as "1 s", so zero does not appear while
        // time remains.
        if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(view.secondsLeft))) + " s";
    }
    // Calls setActive only on a change, since this runs on each update.
    if (gameObject()->activeSelf() != view.visible) gameObject()->setActive(view.visible);
}

}  // namespace engine::ads

REGISTER_CLASS_AS(engine::ads::AdOverlayPanel, engine::Component, "AdOverlayPanel") {
    field("title", &engine::ads::AdOverlayPanel::title);
    field("countdown", &engine::ads::AdOverlayPanel::countdown);
    op("Close", &engine::ads::AdOverlayPanel::Close);
}
