// The mode selection screen: stores the chosen mode and opens that mode's mission selection.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ModeSelection : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> Click_Sound;
    engine::Ref<engine::GameObject> Loading_image;

    void awake() override;

    // Bound to the mode buttons with "Survival" or "TrainingMode".
    void ModeSelect(std::string mod);
};
