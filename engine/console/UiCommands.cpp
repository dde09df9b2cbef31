// `press @ButtonObject`: a click as a player makes it, so a hidden or disabled button is a
// failure of the game, not something the script may force through.
#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
// The object whose own flag hides `go` (itself or the nearest hidden parent).
GameObject* hiddenBy(GameObject* go) {
    GameObject* hidden = nullptr;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) hidden = t->gameObject();
    return hidden;
}

void pressCommand(CommandInterpreter& ci, TokenStream& in) {
    const Token& t = in.next("the button's object (@Name)");
    if (t.kind != TokenKind::Word) throw ScriptError::malformed("press takes a reference such as @PauseButton, not " + t.shown());
    Chain chain = Chain::parse(t.text);
    in.expectEnd();
    GameObject* go = ci.evaluator().objectOf(chain);
    auto* button = go->getComponent<Button>();
    if (!button) throw ScriptError::malformed(chain.text() + " (" + go->path() + ") has no Button");
    if (!go->activeInHierarchy()) {
        GameObject* hider = hiddenBy(go);
        throw ScriptError::failed(chain.text() + " is not active in the hierarchy" +
                                  (hider && hider != go ? " (" + hider->path() + " is hidden)" : " (it is hidden)"));
    }
    if (!button->interactable) throw ScriptError::failed(chain.text() + "'s Button is not interactable");
    if (!button->enabled()) throw ScriptError::failed(chain.text() + "'s Button is disabled");
    if (!button->click()) throw ScriptError::failed(chain.text() + "'s Button ignored the press");
}

const bool registered = ConsoleRegistry::addCommand("press", pressCommand);
}  // namespace
}  // namespace engine
