/*
 * Flips a switch and tells the scene's bindings, then the listeners added by code. A click passes
 * through setIsOn, which ignores a write of the same state and calls notify only for an object
 * that is not dormant. Validation prepares each binding just as notify does, so it checks the call
 * that would really be made.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/OperationCall.h"
#include "engine/scene/Scene.h"

namespace engine {

Value Toggle::argumentFor(const ButtonBinding& b) const {
    // An argument written in the scene wins over the toggle's state.
    if (!b.arg.isNull()) return b.arg;
    // The new state goes to an operation that takes an argument; others are called bare.
    const ClassInfo* cls = b.className.empty() ? (b.target ? b.target->classInfo() : nullptr) : Registry::find(b.className);
    // The lookup tries a sample boolean; either boolean would do, since the question is whether
    // the operation accepts one.
    if (cls && OperationCall::find(*cls, b.op, Value(true))) return isOn_;
    return {};
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (gameObject() && !gameObject()->isDormant()) notify();
}

bool Toggle::click() {
    // An ignored press changes nothing and notifies nobody.
    if (!interactable || !isActiveAndEnabled()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::addListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

void Toggle::notify() {
    // Both lists are copied because a binding or listener may add to or clear them while they are
    // being walked.
    const std::vector<ButtonBinding> bindings = onValueChanged;
    const auto listeners = listeners_;
    const bool state = isOn_;
    const std::string path = gameObject()->path();
    for (size_t i = 0; i < bindings.size(); ++i) {
        ButtonBinding b = bindings[i];
        b.arg = argumentFor(bindings[i]);
        std::string error;
        // A failing binding is logged and the remaining ones still run.
        if (!b.invoke(error))
            Log::error("Toggle " + path + ": onValueChanged[" + std::to_string(i) + "] " +
                       (b.className.empty() ? std::string("GameObject") : b.className) + "." + b.op + ": " + error);
    }
    // Each listener gets the state as it was when the notification began, even if an earlier one
    // flips the toggle again.
    for (const auto& fn : listeners) fn(state);
}

std::vector<std::string> Toggle::validate() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < onValueChanged.size(); ++i) {
        ButtonBinding b = onValueChanged[i];
        b.arg = argumentFor(onValueChanged[i]);
        if (std::string e = b.check(); !e.empty()) out.push_back("onValueChanged[" + std::to_string(i) + "]: " + e);
    }
    return out;
}

void Toggle::validateScene(const Scene& scene, std::vector<std::string>& errors) {
    for (Toggle* t : scene.findObjectsOfType<Toggle>(true))
        for (const std::string& e : t->validate()) errors.push_back(t->gameObject()->path() + ": Toggle." + e);
}

namespace {
// The comma expression adds the validator as a side effect of initialising this constant.
const bool toggleValidator = (ContentLibrary::addValidator(&Toggle::validateScene), true);
}

REGISTER_CLASS_AS(Toggle, Component, "Toggle") {
    field("interactable", &Toggle::interactable);
    field("onValueChanged", &Toggle::onValueChanged);
    property("isOn", &Toggle::isOn, &Toggle::setIsOn);
    info_.fields.back().serialized = true;
    op("click", &Toggle::click);
}

}  // namespace engine
