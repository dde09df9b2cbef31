/*
 * Boots the game: awake readies the ad services, start arms a one-shot timer, and the timer opens
 * the scene named in SceneName.
 */
#include "frontend/Loading.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "monetization/AdNetwork.h"

void Loading::awake() {
    engine::Time::setTimeScale(1.0f);
    AdNetwork::loadAdNetwork();
    const auto platform = engine::Application::platform();
    const bool phone =
        platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    // Both conditions are needed: the template may be left unset, and desktop platforms get no
    // receiver.
    if (Iron_Source_Manager_ && phone) engine::instantiate(Iron_Source_Manager_, {}, {});
}

void Loading::start() {
    invoke([this] { loadMenuLevel(); }, kBootDelay);
    engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
}

void Loading::loadMenuLevel() { engine::SceneManager::loadScene(SceneName); }

REGISTER_CLASS(Loading, engine::Component) {
    field("SceneName", &Loading::SceneName);
    field("Iron_Source_Manager_", &Loading::Iron_Source_Manager_);
}
