/*
 * Each frame update() acts on current_status and attack_Status first and then sets them again from
 * the distance to the player, so a change of mode takes effect one frame later. Patrol is tested
 * first, then biting, and chasing is what remains. Biting switches the agent off, while
 * patrolling, chasing and giving up each switch it on again. delayInHealth paces the bites and
 * IsDie limits the death report to one.
 */
#include "creatures/Object_Movement_Basic.h"

#include "creatures/PatrolPoints.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Slider.h"
#include "survival/GameController_sur.h"

namespace {
constexpr float kBiteEvery = 1;
// Health at or below this value counts as dead, so the slider need not reach exactly zero.
constexpr float kAliveAbove = 0.1f;
}  // namespace

void Object_Movement_Basic::start() {
    IsDie = false;
    agent = getComponent<engine::NavAgent>();
    animtr = getComponent<engine::ClipPlayer>();
    // The first patrol leg uses both agent and animtr, so it has to come after their lookups.
    GotoNextPoint();
    audio_ = getComponent<engine::AudioSource>();
    transform()->setLocalScale({scale, scale, scale});
}

void Object_Movement_Basic::update() {
    engine::NavAgent* a = agent.get();
    // After a bite the agent is still off, so this test fails even with current_status true. The
    // frame then falls through to GoToPlayerDestionation(), which switches the agent on, and
    // patrol resumes a frame later.
    if (current_status && a && a->isActiveAndEnabled()) {
        if (a->remainingDistance() < patrol::kArrived) GotoNextPoint();
    } else if (attack_Status) {
        Attack_Animation();
    } else {
        GoToPlayerDestionation();
    }

    if (!Player) return;
    float d = engine::Vector3::distance(Player->position(), transform()->position());
    if (d < kNotice && movement && Player->gameObject()->activeInHierarchy()) {
        current_status = false;
        // With StopingDistance 3, biting starts below 3 units and ends above 4. In between the
        // flag keeps its value, which stops the shark flickering between chase and bite at the
        // edge.
        if (d < StopingDistance) attack_Status = true;
        else if (d > StopingDistance + 1) attack_Status = false;
    } else {
        current_status = true;
        attack_Status = false;
    }
}

void Object_Movement_Basic::playSwim() {
    if (animtr) animtr->play(kBiteClip);
}

void Object_Movement_Basic::GotoNextPoint() {
    if (agent) agent->setEnabled(true);
    playSwim();
    patrol::goToRandomPoint(agent.get(), points, destPoint);
}

void Object_Movement_Basic::GoToPlayerDestionation() {
    if (agent) agent->setEnabled(true);
    playSwim();
    // The destination is set anew on each chasing frame, so the shark follows a player who keeps
    // moving.
    if (agent && Player) agent->setDestination(Player->position());
    engine::Log::info("playerDest" + gameObject()->name);
}

void Object_Movement_Basic::Attack_Animation() {
    if (agent) agent->setEnabled(false);
    if (!player_HEalth) {
        engine::Log::error(displayName() + ": player_HEalth is not set");
        return;
    }
    // Health is tested before the bite, so a bite that brings it down to 0.1 or less is reported
    // as a death by the next call, not by this one.
    if (player_HEalth->value() > kAliveAbove) {
        if (delayInHealth) {
            player_HEalth->setValue(player_HEalth->value() - Player_Health_Value);
            startSequence(biteDelay());
            if (audio_ && AttackSound) audio_->playOneShot(AttackSound);
            if (Game_Controller) Game_Controller->fadeBlood(0);
            // Clearing the flag after starting the sequence is fine because biteDelay() sets it
            // only once its wait is over.
            delayInHealth = false;
        }
        if (Player) {
            transform()->lookAt(Player->position());
            engine::Vector3 e = transform()->localEulerAngles();
            // Only the yaw from lookAt() is kept, so the shark stays level when the player is
            // above or below it.
            transform()->setLocalEulerAngles({0, e.y, 0});
        }
    } else if (!IsDie) {
        if (Game_Controller) Game_Controller->Death_Player_BY_Sharks();
        else engine::Log::error(displayName() + ": Game_Controller is not set, the swimmer's death is not reported");
        // Set even without a Game_Controller, so the error too is logged once and not on every
        // frame.
        IsDie = true;
    }
}

engine::Sequence Object_Movement_Basic::biteDelay() {
    co_await engine::wait(kBiteEvery);
    delayInHealth = true;
}

void Object_Movement_Basic::RecieveInfo() {
    current_status = true;
    attack_Status = false;
    if (agent) agent->setEnabled(true);
    // Without this the distance test in update() would start the hunt again on the next frame with
    // the player in range.
    movement = false;
    engine::Log::info("rec");
}

REGISTER_CLASS(Object_Movement_Basic, engine::Component) {
    field("Player", &Object_Movement_Basic::Player);
    field("IsDie", &Object_Movement_Basic::IsDie);
    field("player_HEalth", &Object_Movement_Basic::player_HEalth);
    field("Player_Health_Value", &Object_Movement_Basic::Player_Health_Value);
    field("points", &Object_Movement_Basic::points);
    field("destPoint", &Object_Movement_Basic::destPoint);
    field("agent", &Object_Movement_Basic::agent);
    field("current_status", &Object_Movement_Basic::current_status);
    field("attack_Status", &Object_Movement_Basic::attack_Status);
    field("movement", &Object_Movement_Basic::movement);
    field("Game_Controller", &Object_Movement_Basic::Game_Controller);
    field("AttackSound", &Object_Movement_Basic::AttackSound);
    field("scale", &Object_Movement_Basic::scale);
    field("StopingDistance", &Object_Movement_Basic::StopingDistance);
    field("animtr", &Object_Movement_Basic::animtr);
    field("audio_", &Object_Movement_Basic::audio_);
    field("delayInHealth", &Object_Movement_Basic::delayInHealth);
    op("GotoNextPoint", &Object_Movement_Basic::GotoNextPoint);
    op("Attack_Animation", &Object_Movement_Basic::Attack_Animation);
    op("GoToPlayerDestionation", &Object_Movement_Basic::GoToPlayerDestionation);
    op("RecieveInfo", &Object_Movement_Basic::RecieveInfo);
}
