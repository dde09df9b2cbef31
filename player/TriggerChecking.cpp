/*
 * Announces an objective at start and then waits for something to enter its trigger. The object's
 * own name selects one of two roles: an ordinary checkpoint reacts to the player or the horse, the
 * sea line only to the shark. A checkpoint passes control on by activating NextTarget and
 * switching itself off, or ends the level through Game_Controller when NextTarget is unset.
 */
#include "player/TriggerChecking.h"

#include "creatures/Object_Movement_Basic.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "frontend/Catalogue.h"
#include "survival/GameController_sur.h"

void TriggerChecking::start() {
    if (!msg.empty()) {
        if (Game_Controller) Game_Controller->Update_Top_Text_Strip(msg);
        else engine::Log::error(displayName() + ": Game_Controller is not set");
    }
    // Independent of the test above: this strip is shown even when msg is empty.
    if (isShowMsgAt_Start) {
        if (Game_Controller) Game_Controller->ObjectiveStrip_Message(msg, msgDelay_Time);
        else engine::Log::error(displayName() + ": Game_Controller is not set");
    }
}

void TriggerChecking::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = *other.gameObject();
    // Renaming the object in the scene therefore changes its role.
    const bool seaLine = gameObject()->name == catalogue::names::SeaTriggers;
    if ((obj.compareTag(catalogue::tags::Player) || obj.name == catalogue::names::horse) && !seaLine) {
        hideChildren();
        if (NextTarget) {
            NextTarget->setActive(true);
            gameObject()->setActive(false);
        } else if (Game_Controller) {
            Game_Controller->LevelCompleted();
            Game_Controller->HideGeneral_Controls(false);
            hideChildren();
        } else {
            engine::Log::error(displayName() + ": Game_Controller is not set");
        }
    }
    if (seaLine && obj.name == catalogue::names::shark) {
        // A shark object without the movement component is passed over, though the trace is still
        // written.
        if (auto* shark = obj.getComponent<Object_Movement_Basic>()) shark->RecieveInfo();
        engine::trace("sharksssss");
    }
}

void TriggerChecking::hideChildren() {
    // Deactivates the direct children; this object itself stays active.
    for (engine::Transform* child : transform()->children()) child->gameObject()->setActive(false);
}

REGISTER_CLASS(TriggerChecking, engine::Component) {
    field("Game_Controller", &TriggerChecking::Game_Controller);
    field("NextTarget", &TriggerChecking::NextTarget);
    field("msg", &TriggerChecking::msg);
    field("isShowMsgAt_Start", &TriggerChecking::isShowMsgAt_Start);
    field("msgDelay_Time", &TriggerChecking::msgDelay_Time);
}
