// Opens and closes the game's own dialogs (the cross-promotion pop-up is entry 0) through
// their animation state machines' "Open" parameter; the closing state switches a dialog off.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

class AdScreenHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> dialogAnimator;

    void start() override;

    void showDialog(int32_t index);
    void hideDialog();

private:
    int32_t selectedDialogIndex = 0;
};
