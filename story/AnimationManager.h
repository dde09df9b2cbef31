// Every survival mission's opening story: puts the player and the story figure at the
// mission's start points, plays the fade (the plane-crash intro on the first day), types the
// mission's lines one at a time on the story strip, advanced with NEXT, and hands the scene
// to the survival controller when the last line is dismissed or SKIP is pressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ClipPlayer;
class Text;
}  // namespace engine

class Typer;

class AnimationManager : public engine::Component {
public:
    static constexpr int kRaftMission = 6;

    engine::Ref<engine::GameObject> Strip;
    engine::Ref<engine::Text> Strip_text;
    engine::Ref<engine::GameObject> Fade_Obj;
    engine::Ref<engine::GameObject> HeliObj;
    engine::Ref<engine::GameObject> Bg_Fade;
    engine::Ref<engine::GameObject> SoldierGroup;
    engine::Ref<engine::GameObject> Soldier_Cam;
    engine::Ref<engine::GameObject> NextBtn;
    engine::Ref<engine::GameObject> GameController_;
    engine::Ref<engine::GameObject> Player_;
    std::vector<engine::Ref<engine::GameObject>> Player_Pos;
    std::vector<engine::Ref<engine::GameObject>> Duplicate_Player_Pos;
    engine::Ref<engine::GameObject> DuplicatePlayer;
    engine::Ref<engine::GameObject> Rafter;
    engine::Ref<engine::GameObject> RafterCam;
    std::vector<engine::Ref<engine::GameObject>> Plane_Water_Particles;
    engine::Ref<engine::GameObject> island_body;
    engine::Ref<engine::GameObject> Aircraft;
    std::vector<std::string> msgs;
    bool IsRafterLevel = false;
    int32_t i = -1;

    // Taken on the first frame.
    engine::Ref<engine::ClipPlayer> Fad_Obj_Anim;
    engine::Ref<Typer> type_;

    void start() override;

    void InitialCommunication();
    void Communications();
    void Skip();
    void Next_Btn_Enabler();
    void HideOffAll_Commm();

    // A mission's story lines, in order; empty outside 1 to 10.
    [[nodiscard]] static std::vector<std::string> storyLines(int mission);
    // Indices into Duplicate_Player_Pos and Player_Pos for a mission 1 to 10.
    struct StartPoints {
        int figure;
        int player;
    };
    [[nodiscard]] static StartPoints startPoints(int mission);

private:
    engine::Sequence AddFade();
    engine::Sequence AddFadeNormal();
    engine::Sequence Delay();
    engine::Sequence Next_Btn_Enabler_delay();
    void handOver();
    void playFade(float speed);
    void setActive(const engine::Ref<engine::GameObject>& obj, const char* field, bool on);
    void moveTo(const engine::Ref<engine::GameObject>& who, const char* field,
                const std::vector<engine::Ref<engine::GameObject>>& points, const char* pointsField, int index);
};
