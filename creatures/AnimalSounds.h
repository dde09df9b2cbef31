// An animal's idle calls at random intervals, through its own audio source. The first call
// sounds on the first frame. Only the second and third clips are calls; with fewer clips
// the animal plays what it has of those, or keeps quiet.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
}

class AnimalSounds : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    float minTime = 0;
    float maxTime = 0;
    float timeBetweenSounds = 0;
    float timer = 0;

    void update() override;

    // The animal answers with a call at once; the timer is left alone.
    void PlaySound();

private:
    void playCall();
};
