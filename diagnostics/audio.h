// The smithy's effects: hammer blows with sparks, and the grinding stone turning with its
// sound. Both are started by the smithy's animation events or buttons.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

class audio : public engine::Component {
public:
    engine::Ref<engine::GameObject> GrindingStone;  // carries the clips "grindingIdle" and "NoGrinding"
    engine::Ref<engine::ParticleSystem> spakles;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;  // hammer blows
    std::shared_ptr<engine::AudioClip> grindingSound;

    void start() override;

    void Hummer();
    void Grinding();

private:
    void playStone(const char* clip);
    void setSparks(float rate);
    engine::Sequence hammerBlow();
    engine::Sequence grinding();
};
