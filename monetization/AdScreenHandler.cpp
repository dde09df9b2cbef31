/*
 * Shows and hides dialogs from an indexed list of animators. Everything is switched off at start,
 * showDialog activates one entry and remembers its index, and hideDialog uses that index to begin
 * the closing animation.
 */
#include "monetization/AdScreenHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "frontend/Catalogue.h"

namespace {
constexpr const char* kOpen = catalogue::names::dialogOpen;
}

void AdScreenHandler::start() {
    for (auto& dialog : dialogAnimator)
        if (dialog) dialog->gameObject()->setActive(false);
}

void AdScreenHandler::showDialog(int32_t index) {
    // Empty slots are refused like bad indexes: with two dialogs, -1 and 2 are logged and
    // selectedDialogIndex stays unchanged.
    if (index < 0 || static_cast<size_t>(index) >= dialogAnimator.size() || !dialogAnimator[static_cast<size_t>(index)]) {
        engine::Log::error(displayName() + ": no dialog " + std::to_string(index) + " to show");
        return;
    }
    engine::Animator& dialog = *dialogAnimator[static_cast<size_t>(index)];
    dialog.gameObject()->setActive(true);
    selectedDialogIndex = index;
    dialog.setBool(kOpen, true);
}

void AdScreenHandler::hideDialog() {
    const auto i = static_cast<size_t>(selectedDialogIndex);
    // Only the parameter is cleared, as deactivating the object here would cut off its closing
    // animation.
    if (i < dialogAnimator.size() && dialogAnimator[i]) dialogAnimator[i]->setBool(kOpen, false);
}

REGISTER_CLASS(AdScreenHandler, engine::Component) {
    field("dialogAnimator", &AdScreenHandler::dialogAnimator);
    op("showDialog", &AdScreenHandler::showDialog);
    op("hideDialog", &AdScreenHandler::hideDialog);
}
