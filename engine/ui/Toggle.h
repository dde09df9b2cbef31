// Toggle: an on/off UI switch. A press flips it; every change runs the scene's
// onValueChanged bindings (a binding without an argument whose operation takes one is given
// the new state) and the listeners code added.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ButtonBinding.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Scene;

class Toggle : public Component, public PointerHandler {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Notifies on a change, except while the object is still being built by a loader.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // What a player's press does. False when the press was ignored.
    bool click();
    void addListener(std::function<void(bool)> fn);

    [[nodiscard]] std::vector<std::string> validate() const;
    static void validateScene(const Scene& scene, std::vector<std::string>& errors);

    [[nodiscard]] unsigned handledPointerEvents() const override { return kPointerPress; }
    void onPointerClick(const PointerEventData&) override { click(); }

private:
    [[nodiscard]] Value argumentFor(const ButtonBinding& b) const;
    void notify();

    bool isOn_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
