/*
 * Turns input, trigger volumes and button requests into the player's movement state. Each update()
 * reads the axes, turns the player toward the camera's view, settles a pending doorway request,
 * then looks ahead for walls, horses and dogs and handles dismounting and swimming. The button
 * operations only set flags, which update() acts on later, and fixedUpdate() hands the resulting
 * state to the animator. Mounting and dismounting finish in sequences after a wait, with the
 * character mover off from the start of the one to the end of the other.
 */
#include "player/LocomotionPlayer.h"

#include "creatures/AnimalSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/packages/DogController.h"
#include "engine/packages/MapMarker.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"
#include "player/DoorControl.h"
#include "player/HorseControl.h"
#include "player/TriggerChecking.h"
#include "player/UnderWaterVolume.h"

using engine::Vector3;
namespace input = catalogue::input;

namespace {
// Waited both when getting on and when getting off, before the player is attached to the horse or
// gets the mover back.
constexpr float kMountSeconds = 1.6f;
constexpr float kVaultReach = 1.0f;
constexpr float kHorseReach = 3.0f;
constexpr int kWaterDrops = 40;  // shed on coming out of the water
}  // namespace

void LocomotionPlayer::start() {
    _animator = getComponent<engine::Animator>();
    _charCtrl = getComponent<engine::CharacterMover>();
    m_AudioSource = getComponent<engine::AudioSource>();
    if (!_animator) engine::Log::error(displayName() + ": no Animator on the player");
    if (!_charCtrl) engine::Log::error(displayName() + ": no CharacterMover on the player");
    if (!m_AudioSource) engine::Log::error(displayName() + ": no AudioSource on the player");
    // Said once here: the buttons are shown and hidden every frame.
    if (!DoorBtn) engine::Log::error(displayName() + ": DoorBtn is not set");
    if (!SwimUpBtn) engine::Log::error(displayName() + ": SwimUpBtn is not set");
}

void LocomotionPlayer::update() {
    const float dt = engine::Time::deltaTime();
    _mouseX = engine::Input::getAxis(input::h1);
    _speed = engine::Input::getAxis(input::Vertical);
    _strafe = engine::Input::getAxis(input::Horizontal);

    // _run drops when both axes fall below 0.1, but Run_Status stays, so pushing the stick again
    // resumes the run without another press.
    if (_strafe < 0.1f && _speed < 0.1f) _run = false;
    else if (Run_Status) _run = true;

    engine::Transform* self = transform();
    if (canRotate) {
        if (engine::Camera* cam = engine::Camera::main()) {
            const engine::Quaternion view = engine::Quaternion::lookRotation(cam->transform()->forward());
            // Covers a share of the remaining angle each frame: at dt 0.02 that is 0.02 * 4 = 8
            // percent, so the turn is quick at first and eases out.
            const engine::Quaternion turned = engine::Quaternion::slerp(self->rotation(), view, dt * 4);
            // Only the yaw is kept; otherwise looking up or down would tilt the whole body.
            self->setRotation(engine::Quaternion::euler(0, turned.eulerAngles().y, 0));
        }
    }

    // While a request waits for a doorway the frame ends here, so the rays, dismounting and
    // swimming below are skipped. The axes and the turn above are still updated.
    if (IsDoorEntrance && !doorEntrance()) return;

    // Cast from one unit above the player's position, so the rays do not start at its base.
    const Vector3 origin = self->position() + Vector3::up();
    const Vector3 direction = self->forward();
    wallVault(origin, direction);
    horseAndDogRay(origin, direction);
    dismount();
    if (swimming) swim();
    showButton(SwimUpBtn, swimming);
}

// Returns false only while there is no doorway to pass; true means the request is settled, by a
// teleport or by dropping it, and the frame may go on.
bool LocomotionPlayer::doorEntrance() {
    if (!atDoor || !currentDoor) return false;
    engine::GameObject* doorway = currentDoor.get();
    auto* door = doorway->getComponent<DoorControl>();
    if (!door || !door->teleportTo) {
        // A doorway that leads nowhere must not freeze the player behind a pending request.
        engine::Log::error(doorway->path() + ": a doorway needs a DoorControl with teleportTo");
        IsDoorEntrance = false;
        return true;
    }
    engine::Transform* to = door->teleportTo.get();
    if (_charCtrl) _charCtrl->warp(to->position());
    else transform()->setPosition(to->position());
    transform()->setRotation(to->rotation());
    engine::RenderState& render = engine::RenderState::current();
    // The far side has its own light, so both intensities are replaced in the global render state
    // and stay until something sets them again.
    render.ambientIntensity = door->AmbIntens;
    render.reflectionIntensity = door->ReflIntens;
    if (door->NExtObj) door->NExtObj->setActive(true);
    // The used doorway is switched off. Clearing currentDoor as well matters because atDoor is not
    // reset here: the empty reference is what makes a later request wait for a new doorway.
    doorway->setActive(false);
    currentDoor = nullptr;
    IsDoorEntrance = false;
    return true;
}

void LocomotionPlayer::wallVault(Vector3 origin, Vector3 direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(origin, direction, kVaultReach, hit)) return;
    if (!hit.gameObject()->compareTag(catalogue::tags::wall)) return;
    // With a wall in reach the flag lasts one frame per press: the press raises it, and the next
    // frame lowers it because the button is no longer newly down. With no wall in reach it is left
    // as it is.
    _jumpOverObstcle = engine::Input::getButtonDown(input::Jump) && !_jumpOverObstcle;
}

// Looks up to 3 units ahead and reacts to the first object hit, matched by its exact name. A ride
// request is carried out here, on the first frame a horse is in view, so it may have been made
// earlier.
void LocomotionPlayer::horseAndDogRay(Vector3 origin, Vector3 direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(origin, direction, kHorseReach, hit)) {
        showButton(HorseBtn, false);
        return;
    }
    engine::GameObject* seen = hit.gameObject();
    if (seen->name == catalogue::names::horse) {
        // Both are kept after the horse leaves the view, since dismount() and dismountRoutine()
        // need them later.
        currentHorse = seen;
        engine::Transform* point = seen->transform()->find(catalogue::names::horseMountPoint);
        mountPoint = point;
        showButton(HorseBtn, true);
        if (Horse_Rifde_Bool && !point) {
            // Nowhere to get on: the request is dropped rather than kept for every frame.
            engine::Log::error(seen->path() + ": a horse needs a child named horseMountPoint");
            Horse_Rifde_Bool = false;
        }
        if (Horse_Rifde_Bool) {
            // The player is put exactly on the mount point first, so the mounting animation starts
            // from the same pose whatever side they came from. TurnOffCollider() then also stops
            // the turn toward the camera, which would spoil that pose.
            transform()->setPosition(point->position());
            transform()->setRotation(point->rotation());
            ridingHorse = true;
            TurnOffCollider();
            startSequence(mountRoutine());
            Horse_Rifde_Bool = false;
            // Reaches the animator as OnHorse at the next physics step, while ridingHorse is what
            // the code here tests.
            _getOnHorse = true;
            showButton(HorseBtn, false);
        }
    } else if (seen->name == catalogue::names::dog && engine::Input::getKey(engine::KeyCode::E)) {
        if (auto* dog = seen->getComponent<engine::DogController>()) dog->idling = false;
        if (auto* sounds = seen->getComponent<AnimalSounds>()) sounds->PlaySound();
    }
}

void LocomotionPlayer::dismount() {
    // The key is read as held, not as newly pressed; clearing ridingHorse below keeps a held key
    // from starting a second dismount.
    if (!ridingHorse || !engine::Input::getKey(engine::KeyCode::F)) return;
    _getOnHorse = false;
    ridingHorse = false;
    setRootMotion(true);
    // Taken away at once, so the horse stops following the stick while the rider is still getting
    // off.
    if (auto* horse = currentHorse ? currentHorse->getComponent<HorseControl>() : nullptr) horse->canControll = false;
    transform()->setParent(nullptr, true);
    startSequence(dismountRoutine());
}

void LocomotionPlayer::swim() {
    const float dt = engine::Time::deltaTime();
    if (swimUp) {
        if (_charCtrl) _charCtrl->move(Vector3::up() * (gravity / 2) * dt);
        Vector3 p = transform()->position();
        // Holds the swimmer at the surface: with a surface of 12, a height of 12.05 is set back to
        // 12.
        if (p.y >= swimSurfaceHeight) transform()->setPosition({p.x, swimSurfaceHeight, p.z});
    }
    moveDirection = Vector3(0, 0, 2 * engine::Input::getAxis(input::Vertical));
    if (!swimUp) moveDirection.y = -20 * gravity * dt;
    // The vector is built in the player's own axes, and the mover is given it in world axes, so
    // forward means where the player faces.
    moveDirection = transform()->transformDirection(moveDirection);
    if (_charCtrl) _charCtrl->move(moveDirection * dt);
}

// The animator's parameter names differ from some fields: OnHorse is _getOnHorse and SwingCount is
// tapCount. A rename on either side has to be matched here.
void LocomotionPlayer::fixedUpdate() {
    if (!_animator) return;
    engine::Animator& a = *_animator;
    a.setFloat("mouseX", _mouseX);
    a.setFloat("Speed", _speed);
    a.setFloat("Strafe", _strafe);
    a.setBool("Run", _run);
    a.setBool("JumpOverObstcle", _jumpOverObstcle);
    a.setBool("OnHorse", _getOnHorse);
    a.setBool("holding", holding);
    a.setInteger("SwingCount", tapCount);
    a.setBool("swimming", swimming);
    a.setBool("attack", _attack);
}

void LocomotionPlayer::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (go->compareTag(catalogue::tags::doorway)) {
        atDoor = true;
        currentDoor = go;
        showButton(DoorBtn, true);
    } else if (go->compareTag(catalogue::tags::underWater)) {
        swimming = true;
        // Root motion goes off in water because swim() moves the player itself; leaving the water
        // turns it back on.
        setRootMotion(false);
        const auto* water = go->getComponent<UnderWaterVolume>();
        // A volume without an UnderWaterVolume component still works, with the default surface
        // height.
        swimSurfaceHeight = water ? water->surfaceHeight : UnderWaterVolume::kDefaultSurface;
    }
}

void LocomotionPlayer::onTriggerExit(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (go->compareTag(catalogue::tags::doorway)) {
        atDoor = false;
        currentDoor = nullptr;
        showButton(DoorBtn, false);
    } else if (go->compareTag(catalogue::tags::underWater)) {
        swimming = false;
        setRootMotion(true);
        if (auto* drops = waterDrops.get()) drops->Emit(kWaterDrops);
    }
}

void LocomotionPlayer::Run_() { Run_Status = !Run_Status; }

// The request stays raised until horseAndDogRay() meets a horse, then is cleared whether or not
// mounting succeeds.
void LocomotionPlayer::Horse_Ride_() { Horse_Rifde_Bool = true; }

// The value holds until the next call, so the caller must send false to end the rise.
void LocomotionPlayer::SwimUp_(bool val) { swimUp = val; }

// Passing false withdraws a request that is still waiting. The button is hidden either way and
// shows again when a doorway trigger is next entered.
void LocomotionPlayer::EnterExitCave(bool val) {
    IsDoorEntrance = val;
    showButton(DoorBtn, false);
}

// Water comes first, then sand, then ground. Sand needs both clips and a low position: with
// sandBelow 5, a step at height 4.2 sounds like sand and one at 6 like ground. A rider makes no
// steps.
void LocomotionPlayer::footStep() {
    if (ridingHorse) return;
    const bool sand = !m_FootstepSoundsSand.empty() && transform()->position().y < sandBelow;
    auto& clips = waterWalk ? m_FootstepSoundsWater : sand ? m_FootstepSoundsSand : m_FootstepSoundsGround;
    // A rig without footstep clips walks silently.
    if (clips.empty() || !m_AudioSource) return;
    const int n = engine::Random::range(0, static_cast<int>(clips.size()));
    const size_t chosen = static_cast<size_t>(n);
    m_AudioSource->clip = clips[chosen];
    m_AudioSource->playOneShot(clips[chosen]);
    // clips refers to the member list itself, so the swap reorders the stored clips.
    std::swap(clips[chosen], clips[0]);
}

void LocomotionPlayer::landing() {
    if (!m_AudioSource) return;
    m_AudioSource->clip = landingSound;
    m_AudioSource->playOneShot(landingSound);
}

// Pairs with TurnOnCollider(): mounting calls this one, and the other follows at the end of
// dismountRoutine(). Until then the player neither collides through the mover nor turns with the
// camera, and a swing under way is dropped.
void LocomotionPlayer::TurnOffCollider() {
    if (_charCtrl) _charCtrl->setEnabled(false);
    _attack = false;
    canRotate = false;
}

void LocomotionPlayer::TurnOnCollider() {
    if (_charCtrl) _charCtrl->setEnabled(true);
    canRotate = true;
    // A vault request left over from before must not play once the player can move again.
    _jumpOverObstcle = false;
}

engine::Sequence LocomotionPlayer::mountRoutine() {
    // Copied before the wait, because update() keeps casting rays meanwhile and may point
    // currentHorse at another horse.
    const engine::Ref<engine::GameObject> horseObject = currentHorse;
    co_await engine::wait(kMountSeconds);
    if (!horseObject) co_return;
    setRootMotion(false);
    auto* horse = horseObject->getComponent<HorseControl>();
    if (!horse) {
        engine::Log::error(horseObject->path() + ": the horse carries no HorseControl");
        // ridingHorse is still set at this point, so the player can get off with the dismount key,
        // which also restores root motion.
        co_return;
    }
    horse->canControll = true;
    engine::Transform* self = transform();
    if (horse->backBone) {
        engine::Transform* back = horse->backBone->transform();
        self->setParent(back, true);
        // Seated 0.2 units under the bone: a bone at height 1.7 puts the player at 1.5. Being its
        // child, the player then moves with it.
        self->setPosition(back->position() - Vector3(0, 0.2f, 0));
    } else {
        engine::Log::error(horse->displayName() + ": backBone is not set");
    }
    if (horse->horseSaddle) self->setRotation(horse->horseSaddle->transform()->rotation());
    // A horse may double as a checkpoint. Mounting completes it: the next target appears, the
    // component is switched off, and the first map marker that belongs to the horse is hidden.
    if (auto* checkpoint = horseObject->getComponent<TriggerChecking>()) {
        if (checkpoint->NextTarget) checkpoint->NextTarget->setActive(true);
        checkpoint->setEnabled(false);
        // The rider now sits in the horse's hierarchy too; their own marker must stay on the map.
        for (engine::MapMarker* marker : horseObject->getComponentsInChildren<engine::MapMarker>(true)) {
            if (marker->transform()->isChildOf(self)) continue;
            marker->gameObject()->setActive(false);
            break;
        }
    }
}

engine::Sequence LocomotionPlayer::dismountRoutine() {
    co_await engine::wait(kMountSeconds);
    const float dt = engine::Time::deltaTime();
    if (mountPoint) {
        engine::Transform* self = transform();
        self->setPosition(Vector3::slerp(self->position(), mountPoint->position(), dt * 10));
        self->setRotation(engine::Quaternion::slerp(self->rotation(), mountPoint->rotation(), dt * 10));
    }
    // Comes last, so the mover and the camera turn stay off until the player has been placed.
    TurnOnCollider();
}

// An unset button is skipped silently, since this runs every frame; start() has already reported
// DoorBtn and SwimUpBtn.
void LocomotionPlayer::showButton(const engine::Ref<engine::GameObject>& button, bool on) {
    if (button) button->setActive(on);
}

void LocomotionPlayer::setRootMotion(bool on) {
    if (_animator) _animator->applyRootMotion = on;
}

// The readOnly entries are the components found by start() and the surface height taken from the
// water volume; they can be looked at through the registration but not set.
REGISTER_CLASS(LocomotionPlayer, engine::Component) {
    field("currentHorse", &LocomotionPlayer::currentHorse);
    field("currentDoor", &LocomotionPlayer::currentDoor);
    field("atDoor", &LocomotionPlayer::atDoor);
    field("mountPoint", &LocomotionPlayer::mountPoint);
    field("moveDirection", &LocomotionPlayer::moveDirection);
    readOnly("_animator", [](const LocomotionPlayer& p) { return p._animator; });
    readOnly("_charCtrl", [](const LocomotionPlayer& p) { return p._charCtrl; });
    field("m_FootstepSoundsGround", &LocomotionPlayer::m_FootstepSoundsGround);
    field("m_FootstepSoundsWater", &LocomotionPlayer::m_FootstepSoundsWater);
    field("m_FootstepSoundsSand", &LocomotionPlayer::m_FootstepSoundsSand);
    field("sandBelow", &LocomotionPlayer::sandBelow);
    field("landingSound", &LocomotionPlayer::landingSound);
    readOnly("m_AudioSource", [](const LocomotionPlayer& p) { return p.m_AudioSource; });
    field("_getOnHorse", &LocomotionPlayer::_getOnHorse);
    field("_jumpOverObstcle", &LocomotionPlayer::_jumpOverObstcle);
    field("_attack", &LocomotionPlayer::_attack);
    field("swimming", &LocomotionPlayer::swimming);
    field("_run", &LocomotionPlayer::_run);
    field("ridingHorse", &LocomotionPlayer::ridingHorse);
    field("canRotate", &LocomotionPlayer::canRotate);
    field("holding", &LocomotionPlayer::holding);
    field("waterWalk", &LocomotionPlayer::waterWalk);
    field("_speed", &LocomotionPlayer::_speed);
    field("_strafe", &LocomotionPlayer::_strafe);
    field("gravity", &LocomotionPlayer::gravity);
    field("_mouseX", &LocomotionPlayer::_mouseX);
    field("tapCount", &LocomotionPlayer::tapCount);
    field("DoorBtn", &LocomotionPlayer::DoorBtn);
    field("HorseBtn", &LocomotionPlayer::HorseBtn);
    field("SwimUpBtn", &LocomotionPlayer::SwimUpBtn);
    field("waterDrops", &LocomotionPlayer::waterDrops);
    field("IsDoorEntrance", &LocomotionPlayer::IsDoorEntrance);
    field("Run_Status", &LocomotionPlayer::Run_Status);
    field("Horse_Rifde_Bool", &LocomotionPlayer::Horse_Rifde_Bool);
    field("swimUp", &LocomotionPlayer::swimUp);
    readOnly("swimSurfaceHeight", [](const LocomotionPlayer& p) { return p.swimSurfaceHeight; });

    op("Run_", &LocomotionPlayer::Run_);
    op("Horse_Ride_", &LocomotionPlayer::Horse_Ride_);
    op("SwimUp_", &LocomotionPlayer::SwimUp_);
    op("EnterExitCave", &LocomotionPlayer::EnterExitCave);
    op("footStep", &LocomotionPlayer::footStep);
    op("landing", &LocomotionPlayer::landing);
    op("TurnOffCollider", &LocomotionPlayer::TurnOffCollider);
    op("TurnOnCollider", &LocomotionPlayer::TurnOnCollider);
}
