// The character-selection screen: the player browses a ring of character entries, one shown
// at a time, and play stores the shown entry's name under "army" for the gameplay character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class CarSelectionScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> CarSelectionCamra;
    int32_t CurrentcarIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> SnakeSkins;
    engine::Ref<engine::GameObject> UnlockDialogue;
    engine::Ref<engine::GameObject> WatchVideo_Dialogue;
    engine::Ref<engine::GameObject> Characters_;  // optional
    engine::Ref<engine::GameObject> Loading_image;
    std::shared_ptr<engine::AudioClip> ClickSound;

    void awake() override;
    void start() override;

    void SelectNext();
    void SelectPrev();
    void PlayBtn(std::string name);
    void Goes_Free_Mode();
    void Goes_Career_Mode();
    void Goes_Butten();
    void Back_Btn();
    void Click_Sound();

private:
    void showEntry(int32_t index, bool on);
    void hideDialogs();
    void goToLevels();
    engine::Sequence loadModeSelectionNextFrame();
};
