#include "frontend/MainCameraAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "frontend/Catalogue.h"

void MainCameraAudio::playOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::GameObject* camera = engine::findWithTag(catalogue::tags::MainCamera);
    engine::AudioSource* source = camera ? camera->getComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::warning("cannot play the click: scene '" + engine::Runtime::current().scene().name() +
                             "' has no audio source on an active object tagged MainCamera");
        return;
    }
    source->playOneShot(clip);
}
