// The home screen: play leads straight to the survival mission selection; the other buttons
// open the publisher's page, the privacy page or quit.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Home : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> clickSound;
    engine::Ref<engine::GameObject> Loading_;

    void awake() override;

    void PlayButton_OnClickListener();
    void MoreButton_OnClickListener();
    void FeedbackButton_OnClickListener();
    void SendFeedbackMail();
    void Exit_YesButton_OnClickListener();
    void Exit_NoButton_OnClickListener();
    void Privacy();
    void POpUpCross();

private:
    void click();
    engine::Sequence loadSelectionNextFrame();
};
