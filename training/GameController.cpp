#include "training/GameController.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(GameController, engine::Component) {
    op("LevelCompleted", &GameController::LevelCompleted);
    op("PlayerDie", &GameController::PlayerDie);
}
