/*
 * Runs a button's bindings and listeners for clicks, downs and lifts. Each normally passes through
 * run, which refuses unless the button is interactable and active, then invoke, which calls the
 * bindings in order. held_ ties a down to its lift, letting a lift or a disable reach onUp past
 * the interactable check. A validator checks the bindings of a whole scene.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Button::click() { return run(onClick, "onClick", true); }

bool Button::pointerDown() {
    if (!run(onDown, "onDown", false)) return false;
    held_ = true;
    return true;
}

bool Button::pointerUp() {
    // A finger lifts off a button that turned non-interactable while it was held (the cut
    // button rests as soon as it is pressed): the release still belongs to that press.
    if (held_ && isActiveAndEnabled()) {
        // Cleared before the handlers run, so an onUp that disables this button does not run onUp
        // again through onDisable.
        held_ = false;
        invoke(onUp, "onUp");
        return true;
    }
    if (!run(onUp, "onUp", false)) return false;
    held_ = false;
    return true;
}

void Button::onDisable() {
    if (!held_) return;
    held_ = false;
    // Calls invoke directly, since run would refuse a button that is no longer interactable or
    // active.
    invoke(onUp, "onUp");
}

bool Button::run(const std::vector<ButtonBinding>& list, const char* name, bool withListeners) {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Copied before the bindings run, as they may change the listeners; one added during a click
    // is first heard on the next.
    const auto listeners = withListeners ? listeners_ : std::vector<std::function<void()>>{};
    invoke(list, name);
    for (const auto& fn : listeners) fn();
    return true;
}

void Button::invoke(const std::vector<ButtonBinding>& list, const char* name) {
    // Copies: a handler may change the bindings, or destroy this very button.
    const std::vector<ButtonBinding> bindings = list;
    // Taken before any handler runs, while the object is still there to name in an error.
    const std::string path = gameObject()->path();
    for (size_t i = 0; i < bindings.size(); ++i) {
        std::string error;
        // A failed binding is only logged; the ones after it still run.
        if (!bindings[i].invoke(error))
            Log::error("Button " + path + ": " + name + "[" + std::to_string(i) + "] " +
                       (bindings[i].className.empty() ? std::string("GameObject") : bindings[i].className) + "." +
                       bindings[i].op + ": " + error);
    }
}

void Button::addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
void Button::removeAllListeners() { listeners_.clear(); }

std::vector<std::string> Button::validate() const {
    std::vector<std::string> out;
    auto check = [&](const std::vector<ButtonBinding>& list, const char* name) {
        for (size_t i = 0; i < list.size(); ++i)
            if (std::string e = list[i].check(); !e.empty()) out.push_back(name + ("[" + std::to_string(i) + "]: ") + e);
    };
    check(onClick, "onClick");
    check(onDown, "onDown");
    check(onUp, "onUp");
    return out;
}

void Button::validateScene(const Scene& scene, std::vector<std::string>& errors) {
    for (Button* b : scene.findObjectsOfType<Button>(true))
        for (const std::string& e : b->validate()) errors.push_back(b->gameObject()->path() + ": Button." + e);
}

namespace {
// Registers the check during static initialization; the comma expression gives the constant its
// value.
const bool buttonValidator = (ContentLibrary::addValidator(&Button::validateScene), true);
}

REGISTER_CLASS_AS(Button, Component, "Button") {
    field("interactable", &Button::interactable);
    field("onClick", &Button::onClick);
    field("onDown", &Button::onDown);
    field("onUp", &Button::onUp);
    op("click", &Button::click);
}

}  // namespace engine
