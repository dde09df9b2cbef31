#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Copies: a handler may change the bindings, or destroy this very button.
    const std::vector<ButtonBinding> bindings = onClick;
    const auto listeners = listeners_;
    const std::string path = gameObject()->path();
    for (size_t i = 0; i < bindings.size(); ++i) {
        std::string error;
        if (!bindings[i].invoke(error))
            Log::error("Button " + path + ": onClick[" + std::to_string(i) + "] " +
                       (bindings[i].className.empty() ? std::string("GameObject") : bindings[i].className) + "." +
                       bindings[i].op + ": " + error);
    }
    for (const auto& fn : listeners) fn();
    return true;
}

void Button::addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
void Button::removeAllListeners() { listeners_.clear(); }

std::vector<std::string> Button::validate() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < onClick.size(); ++i)
        if (std::string e = onClick[i].check(); !e.empty()) out.push_back("onClick[" + std::to_string(i) + "]: " + e);
    return out;
}

void Button::validateScene(const Scene& scene, std::vector<std::string>& errors) {
    for (Button* b : scene.findObjectsOfType<Button>(true))
        for (const std::string& e : b->validate()) errors.push_back(b->gameObject()->path() + ": Button." + e);
}

namespace {
const bool buttonValidator = (ContentLibrary::addValidator(&Button::validateScene), true);
}

REGISTER_CLASS_AS(Button, Component, "Button") {
    field("interactable", &Button::interactable);
    field("onClick", &Button::onClick);
    op("click", &Button::click);
}

}  // namespace engine
