// A non-player character's work routine: walk to a work place, play that place's action for a
// random working time, pick another place, walk on; or turn to the player and talk until the
// player walks away. It walks along its facing with a character mover and steers toward its
// target; it does not path-find. The routine runs as the sequence "FSMach", once a frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class CharacterMover;
}  // namespace engine

class NPC : public engine::Component {
public:
    enum class State : int32_t { Idle = 0, Follow = 1, DoAction = 2, Talk = 3 };

    State state = State::Idle;
    engine::Ref<engine::CharacterMover> charContrl;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> occupationA, occupationB, occupationC, occupationD;
    engine::Ref<engine::GameObject> occupationCurrent;
    engine::Ref<engine::GameObject> prevOccupation;
    std::vector<engine::Ref<engine::GameObject>> occupationArr;
    engine::Vector3 target;
    engine::Vector3 moveDirection;
    engine::Vector3 lookDirection;
    bool alive = true;
    bool idling = false;
    bool talking = false;
    bool doingActionA = false, doingActionB = false, doingActionC = false, doingActionD = false;
    float gravity = 10;
    float speed = 6;
    float idlingTime = 3;
    float idleTimeReset = 3;
    float timeForWorkMin = 0;
    float timeForWorkMax = 0;

    static constexpr const char* kSequenceName = "FSMach";
    static constexpr float kArrived = 1;
    static constexpr float kWalkSpeed = 3;
    static constexpr float kTalkRange = 5;

    void start() override;
    void fixedUpdate() override;

    // The running routine's name, as the game starts it ("FSMach"); empty when none runs.
    [[nodiscard]] const std::string& runningSequence() const { return running_; }

private:
    engine::Sequence FSMach();
    void Idle();
    void Follow();
    void DoAction();
    void Talk();
    void Move();
    void turnToward(engine::Vector3 point);

    std::string running_;
    bool emptyLogged_ = false;
};

template <>
struct engine::EnumNames<NPC::State> {
    static std::vector<std::string> names() { return {"Idle", "Follow", "DoAction", "Talk"}; }
};
