// A shark on a navigation agent: the predator's wander-and-chase scheme with a shorter notice
// range and its own biting distance. It bites at once on reaching the swimmer and then every
// second, straight off the player's health slider, and reports the player's death itself,
// once. The sea trigger makes it give up for good.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class AudioSource;
class ClipPlayer;
class NavAgent;
class Slider;
}  // namespace engine

class GameController_sur;

class Object_Movement_Basic : public engine::Component {
public:
    engine::Ref<engine::Transform> Player;
    bool IsDie = false;
    engine::Ref<engine::Slider> player_HEalth;
    float Player_Health_Value = 0;
    std::vector<engine::Ref<engine::Transform>> points;
    int32_t destPoint = 0;
    engine::Ref<engine::NavAgent> agent;
    bool current_status = true;
    bool attack_Status = false;
    bool movement = true;
    engine::Ref<GameController_sur> Game_Controller;
    std::shared_ptr<engine::AudioClip> AttackSound;
    float scale = 0;
    float StopingDistance = 0;
    engine::Ref<engine::ClipPlayer> animtr;
    engine::Ref<engine::AudioSource> audio_;
    bool delayInHealth = true;

    static constexpr float kNotice = 10;
    static constexpr const char* kBiteClip = "PA_SharkBiteClip";

    void start() override;
    void update() override;

    void GotoNextPoint();
    void Attack_Animation();
    void GoToPlayerDestionation();
    // The shark gives up the hunt for good.
    void RecieveInfo();

private:
    engine::Sequence biteDelay();
    void playSwim();
};
