// The health of an animal the player fights: its health bar's slider. Each hit takes a fixed
// step off it, at once or, for animals that react to hits, after a delay followed by a
// reaction and a short walk. At 0.1 or below the animal stops, stops being a target, plays
// its death, reports the kill by the kind its name shows and disappears.
#pragma once

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class NavAgent;
class Slider;
class Sprite;
}  // namespace engine

class PlayerTrigger;
class Rendom_NevMesh;
class SimpleEnemy;
class SurvivalLevelsManager;

class Health_Bar_Decreas : public engine::Component {
public:
    engine::Ref<SurvivalLevelsManager> Level_Objective_Manager;
    // The health bar: a slider somewhere below it, the animal's picture on its second child.
    engine::Ref<engine::GameObject> CommonHealth;
    std::shared_ptr<engine::Sprite> AnimalImage;
    float Healthbarvalue = 0;
    std::shared_ptr<engine::AudioClip> deathSound;
    bool IsGetHit = false;
    engine::Ref<engine::Animator> anim;
    engine::Ref<PlayerTrigger> player_Inform;
    engine::Ref<Rendom_NevMesh> random_nav_script;
    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<SimpleEnemy> simple_;
    engine::Ref<engine::AudioSource> self_audio;
    // Drawn only: a flash of particles each time a hit takes health (none: no flash).
    engine::Ref<engine::ParticleSystem> hitFlash;
    // What the last direct hit left; showing the bar writes it back into the slider.
    float TotalHealthValue = 1;
    engine::Ref<engine::Slider> CommonHealth_Slider;

    void start() override;

    void CommonHealth_Enable_Dis(bool val);
    void Common_Health_by_WildAnimals();
    void Check_HealthStatus();

    // The alive threshold: health at or below it is death.
    static constexpr float kDeadAt = 0.1f;

private:
    engine::Sequence GetHit_();
    void flashHit();
    engine::Sequence deathRoutine();
    void reportKill();
    void setWalk(bool walk, bool idle, bool attack);
};
