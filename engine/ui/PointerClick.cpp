/*
 * Finds which object takes a click and sends the click through PlayerInput, as a press or a
 * pointer event.
 */
#include "engine/ui/PointerClick.h"

#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Toggle.h"

namespace engine {

GameObject* clickHandlerOf(GameObject* go) {
    // A null `go` skips the loop. Components handling only drags, such as ScrollView, are passed
    // over on the way up.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                h && c->isActiveAndEnabled() && (h->handledPointerEvents() & kPointerClick))
                return t->gameObject();
    return nullptr;
}

void clickOn(GameObject* target, Vector2 at) {
    GameObject* handler = clickHandlerOf(target);
    if (handler && (handler->getComponent<Button>() || handler->getComponent<Toggle>())) {
        // Presses the handler, not the hit object, so a hit on a button's child presses the
        // button.
        static_cast<void>(PlayerInput::press(*handler));
        return;
    }
    if (target) PlayerInput::pointer(*target, PointerPhase::Click, at);
}

}  // namespace engine
