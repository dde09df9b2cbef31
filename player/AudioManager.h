// The sounds of the player's moves, called by the clips' animation events with a delay:
// each waits, then plays its clip once through the configured camera's audio source.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioManager : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> actionSound;
    std::shared_ptr<engine::AudioClip> JumpSound;
    std::shared_ptr<engine::AudioClip> CrouchSound;
    std::shared_ptr<engine::AudioClip> RollSound;
    std::shared_ptr<engine::AudioClip> sprintSound;
    std::shared_ptr<engine::AudioClip> DeathSound;
    std::shared_ptr<engine::AudioClip> DamageSound;
    std::shared_ptr<engine::AudioClip> PushSound;
    engine::Ref<engine::GameObject> main_Cam;
    engine::Ref<engine::AudioSource> audio_;

    void start() override;

    void ActionAudio(float time_);
    void JumpAudio(float time_);
    void RollAudio(float time_);
    void SprintAudio(float time_);
    void DeathAudio(float time_);
    void DamageAudio(float time_);
    void PlayPushSound() {}

private:
    engine::Sequence playAfter(std::shared_ptr<engine::AudioClip> clip, float time_);
};
