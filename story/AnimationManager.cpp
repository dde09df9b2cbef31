/*
 * Runs a mission's opening: places the figures, plays one of two timed intros, types the story and
 * hands over to play. start finds the fade player and the Typer, then InitialCommunication picks
 * lines and start points by the stored mission number. Both intros lead to Communications, which
 * closes the talk through HideOffAll_Commm when typeNextLine returns false; half a second later
 * handOver switches on the controller and the player or raft. Skip reaches handOver directly. A
 * scene reference missing in setActive or moveTo is logged and the opening carries on.
 */
#include "story/AnimationManager.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/Catalogue.h"
#include "story/Typer.h"
#include "survival/GameController_sur.h"

namespace {
// Must match the clip's name on the fade player, as playFade sets the speed by this name.
constexpr const char* kFadeClip = "fadeAnimation";

// Row n - 1 belongs to mission n. A row left out at the end would still compile and give its
// mission an empty story.
const std::vector<std::string> kLines[10] = {
    {"Survival island story!!! Only a raft & survival!",
     "You were traveling in the air and your grand airplane crashed\n & destroyed accidentally!",
     "You lost everything! No one is there for your help!!!", "You have to survive at the island!",
     "Learn crafting & equipment building like axe, hammer, rope\nand other stuff!",
     "Use different survival techniques, swim, avoid sharks, cut tree\nat island, build raft, fight against wild "
     "animals & search food!!!",
     "Let's start the escape story on this island...."},
    {"Find treasure and tools for your survival!", "Its time to escape with the treasure at the island!!"},
    {"Hard time is not over yet!!! This is real fight for\n survival, hunger, thirst and wilderness!",
     "Grind the stones, use iron tools, perform fishing\n for basic needs of survival!"},
    {"Cut down trees with axe to build a raft!", "Build strong big raft by using woods and ropes to escape!"},
    {"Get food for your survival at this wild island!", "Deer hunting is an good idea!"},
    {"Danger is over! Now you need to drive your raft!", "Go & reach at another safe point!!!"},
    {"There are many extreme animals at this island!", "Get ready for survival fight against Lion.",
     "Go & kill an angry Lion to overcome its danger!"},
    {"There is another danger of wild bear!!!", "A wild bear is wandering near your tent.",
     "Go & kill wild bear otherwise it will attack."},
    {"There is another danger of wild wolf!!!", "A wild wolf is wandering near your tent.",
     "Go & kill wild wolf to stay alive."},
    {"Cut down trees with axe to build raft!", "Build strong big raft out of woods and ropes to escape!"},
};

// Missions 4 and 5 share a start point; the days after the raft all begin at the camp.
const AnimationManager::StartPoints kStartPoints[10] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 3},
                                                         {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}};

// Guards both ten-entry tables, which are read at n - 1, so 1 to 10 becomes 0 to 9. Adding a
// mission means changing this range and both tables together.
bool isMission(int n) { return n >= 1 && n <= 10; }
}  // namespace

// A number outside the range gives an empty list instead of a read past the table.
std::vector<std::string> AnimationManager::storyLines(int mission) {
    return isMission(mission) ? kLines[mission - 1] : std::vector<std::string>{};
}

// Mission 4 reads entry 3, {3, 3}. An unknown mission gets -1 twice, which moveTo would report as
// an unset point.
AnimationManager::StartPoints AnimationManager::startPoints(int mission) {
    return isMission(mission) ? kStartPoints[mission - 1] : StartPoints{-1, -1};
}

void AnimationManager::start() {
    Fad_Obj_Anim = Fade_Obj ? Fade_Obj->getComponent<engine::ClipPlayer>() : nullptr;
    type_ = Strip_text ? Strip_text->gameObject()->getComponent<Typer>() : nullptr;
    if (!Fad_Obj_Anim) engine::Log::error(displayName() + ": Fade_Obj carries no ClipPlayer");
    if (!type_) engine::Log::error(displayName() + ": Strip_text carries no Typer");
    // Comes after both lookups, because the intro it starts uses the fade player and the Typer.
    InitialCommunication();
}

// Chooses the opening from the stored mission number. A number outside 1 to 10 starts nothing,
// neither an intro nor the hand-over.
void AnimationManager::InitialCommunication() {
    int n = engine::PlayerPrefs::getInt(catalogue::keys::Level_survival);
    if (!isMission(n)) return;
    msgs = storyLines(n);
    StartPoints points = startPoints(n);
    moveTo(DuplicatePlayer, "DuplicatePlayer", Duplicate_Player_Pos, "Duplicate_Player_Pos", points.figure);
    moveTo(Player_, "Player_", Player_Pos, "Player_Pos", points.player);
    // The flag is raised here but not lowered, so a true value set through the registered field is
    // kept.
    if (n == kRaftMission) IsRafterLevel = true;
    // The first mission alone gets the long intro with the aircraft and the island.
    startSequence(n == 1 ? AddFade() : AddFadeNormal());
}

// The waits come to 19.92 seconds before the strip appears: 4.92 up to the water particles, 1 to
// the backward fade, 1 to the island, 11 on the island and 2 on the soldiers.
engine::Sequence AnimationManager::AddFade() {
    setActive(Fade_Obj, "Fade_Obj", true);
    playFade(0.45f);
    co_await engine::wait(4.92f);
    for (size_t k = 0; k < Plane_Water_Particles.size(); ++k) {
        if (Plane_Water_Particles[k]) Plane_Water_Particles[k]->setActive(true);
        else engine::Log::error(displayName() + ": Plane_Water_Particles[" + std::to_string(k) + "] is not set");
    }
    co_await engine::wait(1);
    setActive(Fade_Obj, "Fade_Obj", true);
    playFade(-0.5f);
    co_await engine::wait(1);
    if (Fad_Obj_Anim) Fad_Obj_Anim->stop();
    playFade(0.3f);
    setActive(island_body, "island_body", true);
    setActive(Aircraft, "Aircraft", false);
    co_await engine::wait(11);
    // The switches from here to the next wait happen in one step, so the island gives way to
    // SoldierGroup without a gap between them.
    setActive(island_body, "island_body", false);
    setActive(SoldierGroup, "SoldierGroup", true);
    playFade(0.6f);
    setActive(HeliObj, "HeliObj", false);
    setActive(Bg_Fade, "Bg_Fade", false);
    co_await engine::wait(2);
    setActive(Strip, "Strip", true);
    Communications();
}

// The short intro, 2 seconds of waiting. It leaves SoldierGroup, HeliObj, Bg_Fade and Strip as
// AddFade does, so a change to that closing state belongs in both, and the first three are set in
// Skip as well.
engine::Sequence AnimationManager::AddFadeNormal() {
    setActive(SoldierGroup, "SoldierGroup", true);
    setActive(HeliObj, "HeliObj", false);
    setActive(Bg_Fade, "Bg_Fade", false);
    playFade(0.5f);
    co_await engine::wait(2);
    setActive(Strip, "Strip", true);
    Communications();
}

// Asks for one more line on each call; the intros make the first call. A false result from
// typeNextLine is taken as the end of the talk.
void AnimationManager::Communications() {
    if (!typeNextLine(*this, Strip_text.get(), NextBtn.get(), msgs, i, type_.get())) HideOffAll_Commm();
}

// Cuts the opening short: sets the soldiers' scene as the intros would and hands over at once,
// without the half second of Delay.
void AnimationManager::Skip() {
    setActive(Fade_Obj, "Fade_Obj", true);
    playFade(0.5f);
    setActive(SoldierGroup, "SoldierGroup", true);
    setActive(HeliObj, "HeliObj", false);
    setActive(Bg_Fade, "Bg_Fade", false);
    handOver();
    // Ends an intro, a waiting Delay or a waiting button. Left running, an intro could still bring
    // up Strip after play has begun.
    stopAllSequences();
}

void AnimationManager::Next_Btn_Enabler() {
    startSequence(Next_Btn_Enabler_delay());
    engine::trace("enable");
}

// Brings the button up after half a second. Its Image and Button are enabled one by one, because
// activating an object does not enable components that were disabled on their own.
engine::Sequence AnimationManager::Next_Btn_Enabler_delay() {
    co_await engine::wait(0.5f);
    setActive(NextBtn, "NextBtn", true);
    // setActive has already logged the missing button, so this merely leaves before it is used.
    if (!NextBtn) co_return;
    if (auto* image = NextBtn->getComponent<engine::Image>()) image->setEnabled(true);
    if (auto* button = NextBtn->getComponent<engine::Button>()) button->setEnabled(true);
}

// The strip goes at once, while the hand-over follows half a second later in Delay.
void AnimationManager::HideOffAll_Commm() {
    startSequence(Delay());
    setActive(Strip, "Strip", false);
}

engine::Sequence AnimationManager::Delay() {
    co_await engine::wait(0.5f);
    handOver();
}

// The common end of Delay and Skip. It switches the controller on and passes it the raft flag,
// then replaces the opening's figure and camera with either the raft and its camera or the player.
void AnimationManager::handOver() {
    setActive(GameController_, "GameController_", true);
    if (IsRafterLevel && GameController_) {
        if (auto* controller = GameController_->getComponent<GameController_sur>()) controller->IsRafterLevel = true;
        else engine::Log::error(displayName() + ": GameController_ carries no GameController_sur");
    }
    setActive(DuplicatePlayer, "DuplicatePlayer", false);
    setActive(Soldier_Cam, "Soldier_Cam", false);
    // In the raft mission Player_ is not switched on here, although InitialCommunication has moved
    // it to its point.
    if (IsRafterLevel) {
        setActive(Rafter, "Rafter", true);
        setActive(RafterCam, "RafterCam", true);
    } else {
        setActive(Player_, "Player_", true);
    }
}

// The speed scales the clip's running time: at 0.5 it takes twice its length, and a negative value
// runs it backwards. A missing player is passed over quietly, since start has already logged it.
void AnimationManager::playFade(float speed) {
    if (!Fad_Obj_Anim) return;
    Fad_Obj_Anim->play();
    Fad_Obj_Anim->setSpeed(kFadeClip, speed);
}

// field is there for the log alone: it names the unset member so that the scene can be mended.
void AnimationManager::setActive(const engine::Ref<engine::GameObject>& obj, const char* field, bool on) {
    if (obj) obj->setActive(on);
    else engine::Log::error(displayName() + ": " + field + " is not set");
}

// Gives who the position and rotation of one entry of points. If either is missing, who stays
// where it is and the log names the field, or the list with its index.
void AnimationManager::moveTo(const engine::Ref<engine::GameObject>& who, const char* field,
                              const std::vector<engine::Ref<engine::GameObject>>& points, const char* pointsField,
                              int index) {
    if (!who) {
        engine::Log::error(displayName() + ": " + field + " is not set");
        return;
    }
    // A negative index becomes a huge unsigned number, so the one size comparison below catches
    // both ends: -1 fails it just as 4 does in a list of four.
    const auto k = static_cast<size_t>(index);
    if (k >= points.size() || !points[k]) {
        engine::Log::error(displayName() + ": " + pointsField + "[" + std::to_string(index) + "] is not set");
        return;
    }
    engine::Transform* to = points[k]->transform();
    who->transform()->setPosition(to->position());
    who->transform()->setRotation(to->rotation());
}

// Fad_Obj_Anim and type_ are read-only because start assigns them, whatever they held before.
REGISTER_CLASS(AnimationManager, engine::Component) {
    field("Strip", &AnimationManager::Strip);
    field("Strip_text", &AnimationManager::Strip_text);
    field("Fade_Obj", &AnimationManager::Fade_Obj);
    field("HeliObj", &AnimationManager::HeliObj);
    field("Bg_Fade", &AnimationManager::Bg_Fade);
    field("SoldierGroup", &AnimationManager::SoldierGroup);
    field("Soldier_Cam", &AnimationManager::Soldier_Cam);
    field("NextBtn", &AnimationManager::NextBtn);
    field("GameController_", &AnimationManager::GameController_);
    field("Player_", &AnimationManager::Player_);
    field("Player_Pos", &AnimationManager::Player_Pos);
    field("Duplicate_Player_Pos", &AnimationManager::Duplicate_Player_Pos);
    field("DuplicatePlayer", &AnimationManager::DuplicatePlayer);
    field("Rafter", &AnimationManager::Rafter);
    field("RafterCam", &AnimationManager::RafterCam);
    field("Plane_Water_Particles", &AnimationManager::Plane_Water_Particles);
    field("island_body", &AnimationManager::island_body);
    field("Aircraft", &AnimationManager::Aircraft);
    field("msgs", &AnimationManager::msgs);
    field("IsRafterLevel", &AnimationManager::IsRafterLevel);
    field("i", &AnimationManager::i);
    readOnly("Fad_Obj_Anim", [](const AnimationManager& m) { return m.Fad_Obj_Anim; });
    readOnly("type_", [](const AnimationManager& m) { return m.type_; });

    op("InitialCommunication", &AnimationManager::InitialCommunication);
    op("Communications", &AnimationManager::Communications);
    op("Skip", &AnimationManager::Skip);
    op("Next_Btn_Enabler", &AnimationManager::Next_Btn_Enabler);
    op("HideOffAll_Commm", &AnimationManager::HideOffAll_Commm);
}
