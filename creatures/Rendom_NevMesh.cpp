/*
 * Runs a predator as two flags and a distance test. Each update() first acts on current_status and
 * attack_Status as the last frame left them (patrol, bite or chase), then measures the distance to
 * the player and sets them for the next. The three action methods switch the navigation agent and
 * the animator's flags to match, and biting hands the damage to a timed sequence. The player's
 * death arrives through a static event, joined in start() and left in onDisable(), and sends the
 * animal back to patrolling.
 */
#include "creatures/Rendom_NevMesh.h"

#include "creatures/PatrolPoints.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Runtime.h"
#include "player/Health_Bar_Decreas.h"
#include "survival/GameController_sur.h"

void Rendom_NevMesh::start() {
    agent = getComponent<engine::NavAgent>();
    animtr = getComponent<engine::Animator>();
    AttackSound = getComponent<engine::AudioSource>();
    // Needs the agent and animator fetched above, since it sets off on the first patrol at once.
    GotoNextPoint();
    game_controller = engine::findObjectOfType<GameController_sur>(true);
    health_ = getComponent<Health_Bar_Decreas>();
    GameController_sur::player_death_Event.add(this, &Rendom_NevMesh::RecieveInfo);
    subscribed_ = true;
}

void Rendom_NevMesh::update() {
    engine::NavAgent* a = agent.get();
    // Biting switches the agent off. If the player then gets away in one step, current_status is
    // true with the agent still off, so the last branch runs once, switches it on again, and
    // patrol resumes on the next frame.
    if (current_status && a && a->isActiveAndEnabled()) {
        if (a->remainingDistance() < patrol::kArrived) GotoNextPoint();
    } else if (attack_Status) {
        Attack_Animation();
    } else {
        GoToPlayerDestionation();
    }

    if (!player_) return;
    float d = engine::Vector3::distance(player_->transform()->position(), transform()->position());
    // Between 6.2 and 7.2 units attack_Status keeps its value: at 7 an approaching animal still
    // chases, while one already biting goes on. This stops it flickering between the two at the
    // edge.
    if (d < kNotice && movement) {
        current_status = false;
        if (d < kBiteFrom) attack_Status = true;
        else if (d > kBiteUntil) attack_Status = false;
        // The bar is shown under 12 units and hidden between 12 and 15. Farther out it is left
        // alone, so this animal does not keep hiding it from a distance.
        if (health_) {
            if (d < kBarShown) health_->CommonHealth_Enable_Dis(true);
            else if (d > kBarShown && d < kBarHidden) health_->CommonHealth_Enable_Dis(false);
        }
    } else {
        current_status = true;
        attack_Status = false;
    }
}

void Rendom_NevMesh::GotoNextPoint() {
    if (agent) agent->setEnabled(true);
    if (animtr) {
        animtr->setBool("attack", false);
        animtr->setBool("walk", true);
        animtr->setBool("run", false);  // only the pose reads it
    }
    patrol::goToRandomPoint(agent.get(), points, destPoint);
}

void Rendom_NevMesh::Attack_Animation() {
    // The agent is off while biting, so it does not carry the animal on along its path; the other
    // two actions switch it on again before using it.
    if (agent) agent->setEnabled(false);
    if (animtr) {
        animtr->setBool("attack", true);
        animtr->setBool("walk", false);
        animtr->setBool("run", false);
    }
    if (player_) transform()->lookAt(player_->transform()->position());
    // This method runs every frame in biting range, and the flag lets only one bite run at a time.
    if (Bool_For_Courotine) {
        startSequence(Delay_For_HealthDeacrease());
        if (AttackSound && !AttackSound->isPlaying()) AttackSound->play();
    }
    if (player_Health_Slider) player_Health_Slider->setActive(true);
}

void Rendom_NevMesh::GoToPlayerDestionation() {
    if (agent) agent->setEnabled(true);
    if (animtr) {
        animtr->setBool("attack", false);
        animtr->setBool("walk", true);
        animtr->setBool("run", true);  // the hunt: only the pose reads it
    }
    // Set again on every frame of the chase, so the path follows a moving player. The animal heads
    // for PlayerPoint_, while the distance bands are measured to player_.
    if (agent && PlayerPoint_) agent->setDestination(PlayerPoint_->position());
    engine::Log::info("playerDest" + gameObject()->name);
}

// The wait comes before the damage, so the first bite lands a second after the attack begins. The
// flag goes up again only after that, which spaces further bites by at least a second.
engine::Sequence Rendom_NevMesh::Delay_For_HealthDeacrease() {
    Bool_For_Courotine = false;
    co_await engine::wait(1);
    if (game_controller) game_controller->Player_Health_by_WildAnimals(value_Player_Health);
    else engine::Log::error(displayName() + ": the scene has no GameController_sur to take the bite");
    Bool_For_Courotine = true;
}

// `val` is only logged. With movement false the distance test in update() fails whatever the
// distance, so the flags stay on patrol; the agent is switched on because a bite may have left it
// off.
void Rendom_NevMesh::RecieveInfo(bool val) {
    engine::Log::info(std::string("val") + (val ? "True" : "False"));
    current_status = true;
    attack_Status = false;
    if (agent) agent->setEnabled(true);
    movement = false;
}

void Rendom_NevMesh::onDisable() {
    // The event is static and outlives this object, so it must not keep a handler to it.
    // subscribed_ covers being disabled before start() has joined.
    if (subscribed_) {
        GameController_sur::player_death_Event.remove(this, &Rendom_NevMesh::RecieveInfo);
        subscribed_ = false;
    }
    if (player_Health_Slider) player_Health_Slider->setActive(false);
}

REGISTER_CLASS(Rendom_NevMesh, engine::Component) {
    field("PlayerPoint_", &Rendom_NevMesh::PlayerPoint_);
    field("points", &Rendom_NevMesh::points);
    field("destPoint", &Rendom_NevMesh::destPoint);
    field("agent", &Rendom_NevMesh::agent);
    field("player_", &Rendom_NevMesh::player_);
    field("current_status", &Rendom_NevMesh::current_status);
    field("attack_Status", &Rendom_NevMesh::attack_Status);
    field("Bool_For_Courotine", &Rendom_NevMesh::Bool_For_Courotine);
    field("movement", &Rendom_NevMesh::movement);
    field("animtr", &Rendom_NevMesh::animtr);
    field("AttackSound", &Rendom_NevMesh::AttackSound);
    field("player_Health_Slider", &Rendom_NevMesh::player_Health_Slider);
    field("value_Player_Health", &Rendom_NevMesh::value_Player_Health);
    field("game_controller", &Rendom_NevMesh::game_controller);
    field("health_", &Rendom_NevMesh::health_);
    op("GotoNextPoint", &Rendom_NevMesh::GotoNextPoint);
    op("Attack_Animation", &Rendom_NevMesh::Attack_Animation);
    op("GoToPlayerDestionation", &Rendom_NevMesh::GoToPlayerDestionation);
    op("RecieveInfo", &Rendom_NevMesh::RecieveInfo);
}
