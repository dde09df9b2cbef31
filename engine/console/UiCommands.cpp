// `press @ButtonObject`: a click as a player makes it, so a hidden or disabled button is a
// failure of the game, not something the script may force through.
#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
void pressCommand(CommandInterpreter& ci, TokenStream& in) {
    const Token& t = in.next("the button's object (@Name)");
    if (t.kind != TokenKind::Word) throw ScriptError::malformed("press takes a reference such as @PauseButton, not " + t.shown());
    Chain chain = Chain::parse(t.text);
    in.expectEnd();
    GameObject* go = ci.evaluator().objectOf(chain);
    auto* button = go->getComponent<Button>();
    if (!button) throw ScriptError::malformed(chain.text() + " (" + go->path() + ") has no Button");
    switch (PlayerInput::press(*button)) {
        case PlayerInput::PressResult::Pressed:
            return;
        case PlayerInput::PressResult::Hidden: {
            GameObject* hider = PlayerInput::hiddenBy(go);
            throw ScriptError::failed(chain.text() + " is not active in the hierarchy" +
                                      (hider && hider != go ? " (" + hider->path() + " is hidden)" : " (it is hidden)"));
        }
        case PlayerInput::PressResult::NotInteractable:
            throw ScriptError::failed(chain.text() + "'s Button is not interactable");
        case PlayerInput::PressResult::Disabled:
            throw ScriptError::failed(chain.text() + "'s Button is disabled");
        case PlayerInput::PressResult::Ignored:
            throw ScriptError::failed(chain.text() + "'s Button ignored the press");
    }
}

const bool registered = ConsoleRegistry::addCommand("press", pressCommand);
}  // namespace
}  // namespace engine
