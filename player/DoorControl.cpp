/*
 * Looks up the game controller once at start and writes the doorway's message to its top strip,
 * doing nothing when the message, the controller or the strip is missing.
 */
#include "player/DoorControl.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "survival/GameController_sur.h"

void DoorControl::start() {
    Game_Controller = engine::findObjectOfType<GameController_sur>(true);
    if (!msg.empty() && Game_Controller && Game_Controller->Small_Strip_Top) Game_Controller->Small_Strip_Top->text = msg;
}

REGISTER_CLASS(DoorControl, engine::Component) {
    field("teleportTo", &DoorControl::teleportTo);
    field("AmbIntens", &DoorControl::AmbIntens);
    field("ReflIntens", &DoorControl::ReflIntens);
    field("NExtObj", &DoorControl::NExtObj);
    field("msg", &DoorControl::msg);
    // start() finds this itself, so it is exposed for reading only.
    readOnly("Game_Controller", [](const DoorControl& d) { return d.Game_Controller; });
}
