// Animal calls.
#pragma once

#include "engine/scene/Component.h"

class AnimalSounds : public engine::Component {
public:
    // The animal answers with a call; fire-and-forget, the calls come with ambient creatures.
    void PlaySound() {}
};
