// The survivor on foot, in the water and getting on and off the horse. The stick feeds the
// animation state machine, whose clips carry the character by root motion through its
// character mover; the heading follows the camera. Doorways teleport into and out of caves,
// under-water volumes switch to swimming (moved here, root motion off), and two 1.6 s
// sequences seat the rider on the horse's back and put them down again.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CharacterMover;
class Collider;
}  // namespace engine

class LocomotionPlayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> currentHorse;  // the horse last seen by the 3-unit ray
    engine::Ref<engine::GameObject> currentDoor;   // the doorway the player stands in
    bool atDoor = false;
    engine::Ref<engine::Transform> mountPoint;  // the horse's child "horseMountPoint"
    engine::Vector3 moveDirection;               // swim velocity, world space
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CharacterMover> _charCtrl;
    std::vector<std::shared_ptr<engine::AudioClip>> m_FootstepSoundsGround;
    std::vector<std::shared_ptr<engine::AudioClip>> m_FootstepSoundsWater;
    // Steps on dry ground below `sandBelow` (world height: the beach along the water; the sea
    // lies at -0.6) take these where set; otherwise the ground clips.
    std::vector<std::shared_ptr<engine::AudioClip>> m_FootstepSoundsSand;
    float sandBelow = -0.2f;
    std::shared_ptr<engine::AudioClip> landingSound;
    engine::Ref<engine::AudioSource> m_AudioSource;
    bool _getOnHorse = false;
    bool _jumpOverObstcle = false;
    bool _attack = false;  // raised by the axe and the attacker
    bool swimming = false;
    bool _run = false;
    bool ridingHorse = false;
    bool canRotate = true;
    bool holding = false;
    bool waterWalk = false;  // wading; written by the water surfaces
    float _speed = 0;
    float _strafe = 0;
    float gravity = 0;  // how fast the swimmer rises and sinks
    float _mouseX = 0;
    int32_t tapCount = 0;
    engine::Ref<engine::GameObject> DoorBtn;
    engine::Ref<engine::GameObject> HorseBtn;  // optional
    engine::Ref<engine::GameObject> SwimUpBtn;
    // Drawn only: the drops shed as the survivor comes out of the water (none: no drops).
    engine::Ref<engine::ParticleSystem> waterDrops;
    bool IsDoorEntrance = false;
    bool Run_Status = false;
    bool Horse_Rifde_Bool = false;
    bool swimUp = false;
    // The swimmer's height at the surface, where rising stops: taken from the water entered
    // last (its UnderWaterVolume), 8 for water that does not say.
    float swimSurfaceHeight = 8;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Bound to the run, ride, swim-up and door buttons.
    void Run_();
    void Horse_Ride_();
    void SwimUp_(bool val);
    void EnterExitCave(bool val);

    // Animation events of the player's clips.
    void footStep();
    void landing();
    void TurnOffCollider();
    void TurnOnCollider();

private:
    // The frame update's steps. A pending door entrance without a doorway ends the update.
    bool doorEntrance();
    void wallVault(engine::Vector3 origin, engine::Vector3 direction);
    void horseAndDogRay(engine::Vector3 origin, engine::Vector3 direction);
    void dismount();
    void swim();
    // An unset button is skipped (the ride button may be left out; the others are reported
    // on the first frame).
    void showButton(const engine::Ref<engine::GameObject>& button, bool on);
    void setRootMotion(bool on);
    engine::Sequence mountRoutine();
    engine::Sequence dismountRoutine();
};
