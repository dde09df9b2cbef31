// A developer shortcut: the number keys 0, 9, 8, 7, 6 and 5 load the scenes at build
// indices 0 to 5.
#pragma once

#include "engine/scene/Component.h"

class ReloadLvl : public engine::Component {
public:
    void update() override;
};
