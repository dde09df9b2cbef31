/*
 * Plays a screen fade when the player enters the area, then shortens the bar on every stay
 * callback until it is spent. The bar's x scale is itself the stored energy, so areas that share a
 * bar also share what is left.
 */
#include "player/Life_Reduce.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "frontend/Catalogue.h"
#include "training/GameController.h"

namespace {
constexpr const char* kLostEnergy = "You Lost Enegry. \nMission Failed!!!";
constexpr float kFailDelay = 2;
constexpr float kEmpty = 0.1f;
// Steps of a float bar end a hair above 0 (0.15 less three steps of 0.05 leaves 7e-9); a bar
// that close to 0 is spent and drains no further.
constexpr float kSpent = 1e-6f;
}  // namespace

// Looked up once; without a controller the bar still drains, but no failure is raised.
void Life_Reduce::start() { game_controller = engine::findObjectOfType<GameController>(true); }

void Life_Reduce::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    engine::GameObject* fade = engine::findGameObject(catalogue::names::FadImage);
    engine::ClipPlayer* clips = fade ? fade->getComponent<engine::ClipPlayer>() : nullptr;
    if (clips) clips->play();
    else engine::Log::error(displayName() + std::string(": no active object named ") + catalogue::names::FadImage +
                            " with a clip player to fade");
}

void Life_Reduce::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    if (!Life_bar) {
        engine::Log::error(displayName() + ": Life_bar is not set");
        return;
    }
    engine::Transform* bar = Life_bar->transform();
    engine::Vector3 scale = bar->localScale();
    // Also stops on a scale that is not a number, since the comparison is then false.
    if (!(scale.x > kSpent)) return;
    // From 1 with a value of 0.25 the steps leave 0.75, 0.5, 0.25 and 0. The fourth falls below
    // kEmpty and fails the mission, and the next call returns at the test above.
    scale.x -= value;
    bar->setLocalScale(scale);
    if (scale.x < kEmpty) {
        if (game_controller) game_controller->PlayerDie(kLostEnergy, kFailDelay);
        engine::Log::info("over---");
    }
}

REGISTER_CLASS(Life_Reduce, engine::Component) {
    field("Life_bar", &Life_Reduce::Life_bar);
    field("value", &Life_Reduce::value);
    field("game_controller", &Life_Reduce::game_controller);
}
