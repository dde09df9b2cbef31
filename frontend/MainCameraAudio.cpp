/*
 * Finds the main camera's audio source at each call and plays the clip there, so a change of
 * camera or scene needs no set-up.
 */
#include "frontend/MainCameraAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

void MainCameraAudio::playOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::Camera* camera = engine::Camera::main();
    engine::AudioSource* source = camera ? camera->getComponent<engine::AudioSource>() : nullptr;
    // A missing camera and a camera without a source both end here; only the warning tells them
    // apart.
    if (!source) {
        engine::Log::warning("cannot play the click: scene '" + engine::SceneManager::activeSceneName() + "' has " +
                             (camera ? "no audio source on its main camera" : "no main camera"));
        return;
    }
    source->playOneShot(clip);
}
