/*
 * Runs a conversation on a text strip: StartCommunication looks up the Typer and asks for the
 * first line, each later call of Communications asks for another, and once typeNextLine returns
 * false the conversation is closed. The index i is shared with typeNextLine and goes back to -1 on
 * every enable, so the strip has to be enabled before StartCommunication.
 */
#include "survival/Text_Assignment.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "story/Typer.h"
#include "survival/Place_Trigger.h"

// Every time the strip is shown its conversation starts from the first line.
void Text_Assignment::onEnable() { i = -1; }

void Text_Assignment::StartCommunication() {
    // Looked up anew at each start; when it is missing the error is logged and Communications
    // still runs, passing a null typer.
    type_ = Strip_text ? Strip_text->gameObject()->getComponent<Typer>() : nullptr;
    if (!type_) engine::Log::error(displayName() + ": Strip_text carries no Typer");
    Communications();
}

void Text_Assignment::Communications() {
    if (!typeNextLine(*this, Strip_text.get(), NextBtn.get(), msgs, i, type_.get())) HideOffAll_Commm();
}

// The trigger hears of the end before the strip is switched off; without a trigger the strip still
// disappears.
void Text_Assignment::HideOffAll_Commm() {
    if (place_Trigger) place_Trigger->End_Communication();
    else engine::Log::error(displayName() + ": place_Trigger is not set, so the conversation cannot end");
    gameObject()->setActive(false);
}

REGISTER_CLASS(Text_Assignment, engine::Component) {
    field("Strip_text", &Text_Assignment::Strip_text);
    field("NextBtn", &Text_Assignment::NextBtn);
    field("msgs", &Text_Assignment::msgs);
    field("place_Trigger", &Text_Assignment::place_Trigger);
    field("i", &Text_Assignment::i);
    readOnly("type_", [](const Text_Assignment& t) { return t.type_; });

    op("StartCommunication", &Text_Assignment::StartCommunication);
    op("Communications", &Text_Assignment::Communications);
    op("HideOffAll_Commm", &Text_Assignment::HideOffAll_Commm);
}
