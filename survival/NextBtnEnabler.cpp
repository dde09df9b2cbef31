/*
 * Switches the button's object, its image and its press handling back on, half a second after
 * being asked.
 */
#include "survival/NextBtnEnabler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kDelay = 0.5f;
}

void NextBtnEnabler::Next_Btn_Enabler() {
    engine::trace("enable");
    // The delayed call holds its own reference to the button, so it needs nothing from this
    // component and can test the button when it runs.
    engine::Ref<engine::GameObject> button = NextBtn;
    invoke(
        [button] {
            if (!button) return;
            button->setActive(true);
            if (auto* image = button->getComponent<engine::Image>()) image->setEnabled(true);
            if (auto* press = button->getComponent<engine::Button>()) press->setEnabled(true);
        },
        kDelay);
}

REGISTER_CLASS(NextBtnEnabler, engine::Component) {
    field("NextBtn", &NextBtnEnabler::NextBtn);
    op("Next_Btn_Enabler", &NextBtnEnabler::Next_Btn_Enabler);
}
