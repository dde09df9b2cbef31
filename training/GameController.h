// The training scene's controller.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class GameController : public engine::Component {
public:
    // Ends a training mission as completed; fire-and-forget, the ending comes with training.
    void LevelCompleted() {}
    // Ends a training mission as failed; fire-and-forget, the ending comes with training.
    void PlayerDie(std::string msg, float time_) {}
};
