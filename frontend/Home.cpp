/*
 * Handles the home screen's buttons: a press can play a click through the main camera's audio
 * source, load the survival mission selection, open a web address or quit. Play is spread over two
 * frames by a sequence; the other handlers finish within the call.
 */
#include "frontend/Home.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"
#include "frontend/MainCameraAudio.h"
#include "monetization/AdNetwork.h"

// The time scale is global, so a value left by an earlier scene is put back to normal speed here.
void Home::awake() { engine::Time::setTimeScale(1.0f); }

void Home::click() { MainCameraAudio::playOneShot(clickSound); }

void Home::PlayButton_OnClickListener() {
    click();
    // The overlay goes up before the load starts; without one assigned the load still goes ahead.
    if (Loading_) Loading_->setActive(true);
    startSequence(loadSelectionNextFrame());
}

engine::Sequence Home::loadSelectionNextFrame() {
    // Waiting zero seconds gives up the rest of this frame, so the overlay can be drawn before the
    // load begins.
    co_await engine::wait(0.0f);
    engine::SceneManager::loadScene(catalogue::scenes::LevelSelection_Survival);
}

void Home::MoreButton_OnClickListener() {
    click();
    engine::Application::openURL(AdNetwork::moreAppsLink());
}

void Home::FeedbackButton_OnClickListener() { click(); }

void Home::SendFeedbackMail() {}

// Quits at once; the store saves itself on a clean quit.
void Home::Exit_YesButton_OnClickListener() {
    click();
    engine::Application::quit();
}

void Home::Exit_NoButton_OnClickListener() { click(); }

void Home::Privacy() { engine::Application::openURL(engine::Settings::get(catalogue::settings::privacy_policy_url)); }

void Home::POpUpCross() {}

REGISTER_CLASS(Home, engine::Component) {
    field("clickSound", &Home::clickSound);
    field("Loading_", &Home::Loading_);
    op("PlayButton_OnClickListener", &Home::PlayButton_OnClickListener);
    op("MoreButton_OnClickListener", &Home::MoreButton_OnClickListener);
    op("FeedbackButton_OnClickListener", &Home::FeedbackButton_OnClickListener);
    op("SendFeedbackMail", &Home::SendFeedbackMail);
    op("Exit_YesButton_OnClickListener", &Home::Exit_YesButton_OnClickListener);
    op("Exit_NoButton_OnClickListener", &Home::Exit_NoButton_OnClickListener);
    op("Privacy", &Home::Privacy);
    op("POpUpCross", &Home::POpUpCross);
}
