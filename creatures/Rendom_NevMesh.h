// A land predator on a navigation agent. It wanders between random patrol points, hunts the
// player who comes within 20 units while inside its area (`movement`), bites once a second
// when close, shows its health bar when near, and calms down for good once the player dies.
// A decision taken from the distance in one frame is acted on in the next.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
}  // namespace engine

class GameController_sur;
class Health_Bar_Decreas;

class Rendom_NevMesh : public engine::Component {
public:
    engine::Ref<engine::Transform> PlayerPoint_;
    std::vector<engine::Ref<engine::Transform>> points;
    int32_t destPoint = 0;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::GameObject> player_;
    bool current_status = true;   // patrolling; false while hunting
    bool attack_Status = false;   // in biting range
    bool Bool_For_Courotine = true;  // no bite running
    // May hunt: written by the predator's area boundary, cleared for good by the player's death.
    bool movement = true;
    engine::Ref<engine::Animator> animtr;
    engine::Ref<engine::AudioSource> AttackSound;
    engine::Ref<engine::GameObject> player_Health_Slider;
    float value_Player_Health = 0;
    engine::Ref<GameController_sur> game_controller;
    engine::Ref<Health_Bar_Decreas> health_;

    // The distance bands, in units.
    static constexpr float kNotice = 20;
    static constexpr float kBiteFrom = 6.2f;
    static constexpr float kBiteUntil = 7.2f;
    static constexpr float kBarShown = 12;
    static constexpr float kBarHidden = 15;

    void start() override;
    void update() override;
    void onDisable() override;

    void GotoNextPoint();
    void Attack_Animation();
    void GoToPlayerDestionation();
    void RecieveInfo(bool val);

private:
    engine::Sequence Delay_For_HealthDeacrease();
    bool subscribed_ = false;
};
