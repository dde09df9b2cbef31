// The player's action trigger: a trigger volume on a child of the player. What stands in it
// decides what the axe button does - break the stones of a rock, fight a wild animal or
// strike a hunted one - and the button's three timed sequences (stone press, cool-down,
// hiding the stone slider) run here, sharing one flag so that no two overlap.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

class SurvivalLevelsManager;

class PlayerTrigger : public engine::Component {
public:
    bool is_Rocks_Cutting = false;        // at a rock: the press breaks stones
    bool is_wild_Animals_Combat = false;  // at a wild animal
    bool is_Animals_attack = false;       // at a hunted animal
    engine::Ref<engine::GameObject> AttackingObject;  // the animal being fought
    engine::Ref<engine::Slider> Slider_Stones;
    engine::Ref<engine::Button> AxeBtn;
    bool exit = false;      // a hide of the stone slider is pending
    bool BtnState = false;  // one of the axe button's sequences is running
    engine::Ref<SurvivalLevelsManager> levels_manager;  // found on the first frame; absent in training

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDisable() override;

    void WildAnimals_Health(float time);
    void HealthBtnDelay(float time);
    void Manage_StonesSlider();
    void Disable_Btn();

private:
    void engage(engine::GameObject& animal, const char* line);
    void setButtonInteractable(bool on);
    engine::Sequence hideSliderRoutine();
    engine::Sequence stonesRoutine();
    engine::Sequence ButtonDisableState(float time);
};
