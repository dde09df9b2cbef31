// Button: a pressable UI element. A press runs the scene's onClick bindings in order, then the
// listeners code added; a button that is not interactable or not shown ignores presses.
// Buttons that act while held (rise while the finger stays on it) also bind onDown (the
// finger comes down on the button) and onUp (it is lifted again). A held button that is
// hidden or disabled lets go: its onUp runs then, so nothing stays held by a finger that
// can no longer lift off it; one that turns non-interactable while held still hears the lift.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ButtonBinding.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Scene;

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    std::vector<ButtonBinding> onDown;
    std::vector<ButtonBinding> onUp;

    // What a player's press does. False when the press was ignored.
    bool click();
    // The finger comes down on the button, or is lifted; false when ignored, as a press is.
    bool pointerDown();
    bool pointerUp();
    [[nodiscard]] bool isHeld() const { return held_; }
    void onDisable() override;
    void addListener(std::function<void()> fn);
    void removeAllListeners();

    // Problems of this button's bindings, one "onClick[i]: message" each.
    [[nodiscard]] std::vector<std::string> validate() const;
    // Every button of a scene, as "object path: Button.onClick[i]: message" (scene loading).
    static void validateScene(const Scene& scene, std::vector<std::string>& errors);

    [[nodiscard]] unsigned handledPointerEvents() const override { return kPointerPress; }
    void onPointerClick(const PointerEventData&) override { click(); }
    void onPointerDown(const PointerEventData&) override { pointerDown(); }
    void onPointerUp(const PointerEventData&) override { pointerUp(); }

private:
    bool run(const std::vector<ButtonBinding>& list, const char* name, bool withListeners);
    void invoke(const std::vector<ButtonBinding>& list, const char* name);

    bool held_ = false;

    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
