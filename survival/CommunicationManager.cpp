/*
 * Drives one conversation from a single bool event. start() asks game_Controller for the strip
 * message, shows the meeting place and subscribes Can_Start_Comm() to Place_Trigger's static
 * event; true opens the conversation and false ends it. The lines travel from msg into
 * text_assign, which is then told to start. Ending it either activates NextTarget and switches
 * this object off or calls LevelCompleted().
 */
#include "survival/CommunicationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Transform.h"
#include "survival/GameController_sur.h"
#include "survival/Place_Trigger.h"
#include "survival/Text_Assignment.h"

namespace {
constexpr const char* kReportMessage = "Go to Drill Sergeant and report him!!!";

void setChildrenActive(engine::GameObject* parent, bool on) {
    engine::Transform* t = parent->transform();
    for (int k = 0; k < t->childCount(); ++k) t->child(k)->gameObject()->setActive(on);
}
}  // namespace

void CommunicationManager::start() {
    if (game_Controller) game_Controller->ObjectiveStrip_Message(kReportMessage, msgDelayTime);
    else engine::Log::error(displayName() + ": game_Controller is not set");
    if (Communication_Place) {
        setChildrenActive(Communication_Place.get(), true);
        Communication_Place->setActive(true);
    } else {
        engine::Log::error(displayName() + ": Communication_Place is not set");
    }
    if (Stones_Indicator) Stones_Indicator->setActive(false);
    else engine::Log::error(displayName() + ": Stones_Indicator is not set");
    Place_Trigger::is_Start_Communication.add(this, &CommunicationManager::Can_Start_Comm);
    subscribed_ = true;
}

void CommunicationManager::onDisable() {
    // The flag lets the removal run only after start() has added the handler, and once per
    // subscription.
    if (!subscribed_) return;
    Place_Trigger::is_Start_Communication.remove(this, &CommunicationManager::Can_Start_Comm);
    subscribed_ = false;
}

void CommunicationManager::Can_Start_Comm(bool val) {
    // Opening and ending both use these two references, so a missing one stops the handler before
    // the view is half switched.
    if (!game_Controller || !text_assign) {
        engine::Log::error(displayName() + ": game_Controller and text_assign must both be set");
        return;
    }
    if (val) {
        // Read the arguments with care: DrillSerGeant_Cam_Hide(true) opens the conversation view,
        // while HideGeneral_Controls(false) hides the controls.
        game_Controller->DrillSerGeant_Cam_Hide(true);
        game_Controller->HideGeneral_Controls(false);
        // Copies the lines into text_assign, which must hold them before StartCommunication()
        // runs.
        InitialCommunication();
        text_assign->gameObject()->setActive(true);
        text_assign->StartCommunication();
        // Only the children go off here; Communication_Place itself stays active until the
        // conversation ends.
        if (Communication_Place) setChildrenActive(Communication_Place.get(), false);
        return;
    }
    game_Controller->HideGeneral_Controls(true);
    game_Controller->DrillSerGeant_Cam_Hide(false);
    if (Communication_Place) Communication_Place->setActive(false);
    text_assign->gameObject()->setActive(false);
    if (NextTarget) {
        NextTarget->setActive(true);
        gameObject()->setActive(false);
    } else {
        game_Controller->LevelCompleted();
    }
}

void CommunicationManager::InitialCommunication() {
    if (text_assign) text_assign->msgs = msg;
}

REGISTER_CLASS(CommunicationManager, engine::Component) {
    field("game_Controller", &CommunicationManager::game_Controller);
    field("Communication_Place", &CommunicationManager::Communication_Place);
    field("Stones_Indicator", &CommunicationManager::Stones_Indicator);
    field("text_assign", &CommunicationManager::text_assign);
    field("NextTarget", &CommunicationManager::NextTarget);
    field("msgDelayTime", &CommunicationManager::msgDelayTime);
    field("msg", &CommunicationManager::msg);

    op("Can_Start_Comm", &CommunicationManager::Can_Start_Comm);
    op("InitialCommunication", &CommunicationManager::InitialCommunication);
}
