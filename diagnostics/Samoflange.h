// A spinning part: turns about its own x axis at 30 degrees a second.
#pragma once

#include "engine/scene/Component.h"

class Samoflange : public engine::Component {
public:
    void update() override;
};
