/*
 * Runs a character's working day as a state machine inside one coroutine, one state step a frame.
 * Follow walks to the current place, DoAction picks the action and the working time for it, and
 * Idle waits that time out before drawing the next place. Talk is a side state that leads back
 * into DoAction. The states share speed and the action flags, which fixedUpdate copies to the
 * animator.
 */
#include "creatures/NPC.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"

// The first place is always occupationC, whatever occupationCurrent held before. The references
// are set before the sequence starts because its states use them.
void NPC::start() {
    occupationCurrent = occupationC;
    animator = getComponent<engine::Animator>();
    charContrl = getComponent<engine::CharacterMover>();
    Player = engine::findWithTag(catalogue::tags::Player);
    state = State::Follow;
    running_ = kSequenceName;
    startSequence(FSMach());
}

// Clearing alive ends the loop at its next check. Setting it again does not revive the routine, as
// only start launches it.
engine::Sequence NPC::FSMach() {
    while (alive) {
        switch (state) {
            case State::Idle: Idle(); break;
            case State::Follow: Follow(); break;
            case State::DoAction: DoAction(); break;
            case State::Talk: Talk(); break;
            default: break;  // an unknown state runs nothing, and the routine keeps going
        }
        co_await engine::nextFrame();
    }
    running_.clear();
}

// Idle is also the working time: the flags set by DoAction stay up while idlingTime runs down. A
// and B are dropped here when it ends, C and D only in Follow.
void NPC::Idle() {
    idling = true;
    speed = 0;
    if (idlingTime > 0) {
        idlingTime -= engine::Time::deltaTime();
        if (idlingTime < 0) idlingTime = 0;
    }
    if (idlingTime > 0) return;
    doingActionA = false;
    doingActionB = false;
    if (occupationArr.empty()) {
        // Nowhere to draw from: the character stays idle rather than failing the draw.
        if (!emptyLogged_) engine::Log::error(displayName() + ": occupationArr is empty, so the NPC stays idle");
        emptyLogged_ = true;
        return;
    }
    occupationCurrent = occupationArr[static_cast<size_t>(engine::Random::range(0, static_cast<int>(occupationArr.size())))];
    if (animator) animator->applyRootMotion = false;
    // Drawing the same place again leaves the state at Idle with no time left, so a new draw
    // follows on the next frame. Somewhere else to go is needed to leave: an array holding just
    // the last place keeps the character here.
    if (occupationCurrent != prevOccupation) {
        state = State::Follow;
        idling = false;
        idlingTime = idleTimeReset;
    }
}

void NPC::Follow() {
    doingActionA = doingActionB = doingActionC = doingActionD = false;
    engine::GameObject* place = occupationCurrent.get();
    if (!place) {
        engine::Log::error(displayName() + ": the work place to walk to is not set");
        return;
    }
    // The place is read anew each frame, so a moving one is followed.
    target = place->transform()->position();
    Move();
    // On arrival the character is snapped onto the place and takes its rotation, so the action
    // starts from an exact pose.
    if (engine::Vector3::distance(transform()->position(), place->transform()->position()) < kArrived) {
        speed = 0;
        transform()->setPosition(place->transform()->position());
        transform()->setRotation(place->transform()->rotation());
        state = State::DoAction;
    } else {
        // Move has already run with the old speed. Coming from Idle that is 0, so the first frame
        // only turns and walking begins on the next.
        speed = kWalkSpeed;
    }
}

void NPC::Move() {
    if (idling) return;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 forward = transform()->forward();
    moveDirection = {forward.x, forward.y - 10 * gravity * dt, forward.z};
    // The step goes along the heading from before this frame's turn, so a place off to the side is
    // reached in a curve. The whole vector is scaled by speed, the downward part included.
    if (charContrl) charContrl->move(moveDirection * speed * dt);
    turnToward(target);
}

void NPC::turnToward(engine::Vector3 point) {
    engine::Vector3 look = point - transform()->position();
    // Dropping the height difference keeps the character upright when the point lies higher or
    // lower.
    look.y = 0;
    lookDirection = look;
    // A point straight above, below or at the character leaves no direction to turn to.
    if (look.sqrMagnitude() < 1e-8f) return;
    transform()->setRotation(engine::Quaternion::slerp(transform()->rotation(), engine::Quaternion::lookRotation(look),
                                                       3 * engine::Time::deltaTime()));
}

void NPC::DoAction() {
    engine::Log::info("ACTION!");
    float t = engine::Random::range(timeForWorkMin, timeForWorkMax);
    idlingTime = idleTimeReset = t;
    // Remembered so that Idle can tell a new place from the one just worked at.
    prevOccupation = occupationCurrent;
    engine::GameObject* at = occupationCurrent.get();
    if (!at) return;
    // The first match wins if one object fills several slots. Only a match moves the state on to
    // Idle.
    if (at == occupationA.get()) {
        doingActionA = true;
        state = State::Idle;
    } else if (at == occupationB.get()) {
        doingActionB = true;
        state = State::Idle;
        // Root motion is on for action B alone; Idle switches it off when the working time is
        // over.
        if (animator) animator->applyRootMotion = true;
    } else if (at == occupationC.get()) {
        doingActionC = true;
        state = State::Idle;
    } else if (at == occupationD.get()) {
        doingActionD = true;
        state = State::Idle;
    }
}

void NPC::Talk() {
    if (!Player) return;
    target = Player->transform()->position();
    turnToward(target);
    // The flag makes the trigger fire once per conversation instead of on every frame.
    if (!talking) {
        if (animator) animator->setTrigger("Talk");
        talking = true;
    }
    if (engine::Vector3::distance(transform()->position(), Player->transform()->position()) > kTalkRange) {
        talking = false;
        idling = false;
        // DoAction then draws a new working time for the current place.
        state = State::DoAction;
    }
}

void NPC::fixedUpdate() {
    if (!animator) return;
    animator->setFloat("movingSpeed", speed);
    animator->setBool("ActionA", doingActionA);
    animator->setBool("ActionB", doingActionB);
    animator->setBool("ActionC", doingActionC);
    animator->setBool("ActionD", doingActionD);
    // "Talk" is the trigger fired on starting to talk; a bool of the same name cannot live
    // beside it, so the talking flag reaches the animation through the trigger alone.
}

REGISTER_CLASS(NPC, engine::Component) {
    field("state", &NPC::state);
    field("charContrl", &NPC::charContrl);
    field("animator", &NPC::animator);
    field("Player", &NPC::Player);
    field("occupationA", &NPC::occupationA);
    field("occupationB", &NPC::occupationB);
    field("occupationC", &NPC::occupationC);
    field("occupationD", &NPC::occupationD);
    field("occupationCurrent", &NPC::occupationCurrent);
    field("prevOccupation", &NPC::prevOccupation);
    field("occupationArr", &NPC::occupationArr);
    field("target", &NPC::target);
    field("moveDirection", &NPC::moveDirection);
    field("lookDirection", &NPC::lookDirection);
    field("alive", &NPC::alive);
    field("idling", &NPC::idling);
    field("talking", &NPC::talking);
    field("doingActionA", &NPC::doingActionA);
    field("doingActionB", &NPC::doingActionB);
    field("doingActionC", &NPC::doingActionC);
    field("doingActionD", &NPC::doingActionD);
    field("gravity", &NPC::gravity);
    field("speed", &NPC::speed);
    field("idlingTime", &NPC::idlingTime);
    field("idleTimeReset", &NPC::idleTimeReset);
    field("timeForWorkMin", &NPC::timeForWorkMin);
    field("timeForWorkMax", &NPC::timeForWorkMax);
    readOnly("runningSequence", &NPC::runningSequence);
}
