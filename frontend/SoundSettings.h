// The sound settings panel, opened from the home screen and the pause panel: the master,
// effects and music volumes, each shown in per cent and moved a tenth at a time by its
// buttons, kept in the preferences (saved at once) and heard from the next frame.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class SoundSettings : public engine::Component {
public:
    static constexpr float kStep = 0.1f;

    engine::Ref<engine::Text> MasterValue;
    engine::Ref<engine::Text> EffectsValue;
    engine::Ref<engine::Text> MusicValue;

    void onEnable() override;
    // `channel` is "master", "effects" or "music".
    void Louder(const std::string& channel);
    void Quieter(const std::string& channel);

private:
    void change(const std::string& channel, float by);
    void show();
};
