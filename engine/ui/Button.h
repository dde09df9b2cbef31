// Button: a pressable UI element. A press runs the scene's onClick bindings in order, then the
// listeners code added; a button that is not interactable or not shown ignores presses.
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

    // What a player's press does. False when the press was ignored.
    bool click();
    void addListener(std::function<void()> fn);
    void removeAllListeners();

    // Problems of this button's bindings, one "onClick[i]: message" each.
    [[nodiscard]] std::vector<std::string> validate() const;
    // Every button of a scene, as "object path: Button.onClick[i]: message" (scene loading).
    static void validateScene(const Scene& scene, std::vector<std::string>& errors);

    [[nodiscard]] unsigned handledPointerEvents() const override { return kPointerPress; }
    void onPointerClick(const PointerEventData&) override { click(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
