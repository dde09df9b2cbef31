// What the three mission selection screens share: a row of mission buttons, as many unlocked
// as the mode's counter says, each starting its mission in the mode's gameplay scene. The
// members of the family differ only in their keys, their scene and one extra first-frame call.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class MissionSelection : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingImage;
    std::shared_ptr<engine::AudioClip> clickSound;
    // In mission order; the first child of each button is its lock overlay.
    std::vector<engine::Ref<engine::GameObject>> Buttons;
    int32_t unlocking_no = 0;

    void start() override;

    // Bound to the mission buttons, each with its mission number (1 for the first).
    void myBtnUpFunctions(int32_t btn);
    void BackButton_OnClickListener();

protected:
    MissionSelection(const char* counterKey, const char* missionKey, const char* gameplayScene)
        : counterKey_(counterKey), missionKey_(missionKey), gameplayScene_(gameplayScene) {}
    // Runs at the end of the first frame, once the buttons are unlocked.
    virtual void afterUnlock() {}

private:
    void click();

    const char* counterKey_;
    const char* missionKey_;
    const char* gameplayScene_;
};
