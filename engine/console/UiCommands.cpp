// `press @ButtonObject`: a click as a player makes it, so a hidden or disabled button is a
// failure of the game, not something the script may force through. A toggle is pressed the
// same way. `drag @Object DX DY`: one drag of the pointer by (DX, DY) screen units, begun and
// ended on that object, delivered as the pointer would deliver it.
#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"

namespace engine {
namespace {
// The object whose own flag hides `go` (itself or the nearest hidden parent).
GameObject* hiddenBy(GameObject* go) {
    GameObject* hidden = nullptr;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) hidden = t->gameObject();
    return hidden;
}

GameObject* shownObject(CommandInterpreter& ci, TokenStream& in, const char* command, Chain& chain) {
    const Token& t = in.next("the object (@Name)");
    if (t.kind != TokenKind::Word)
        throw ScriptError::malformed(std::string(command) + " takes a reference such as @PauseButton, not " + t.shown());
    chain = Chain::parse(t.text);
    return ci.evaluator().objectOf(chain);
}

void requireShown(GameObject* go, const Chain& chain) {
    if (go->activeInHierarchy()) return;
    GameObject* hider = hiddenBy(go);
    throw ScriptError::failed(chain.text() + " is not active in the hierarchy" +
                              (hider && hider != go ? " (" + hider->path() + " is hidden)" : " (it is hidden)"));
}

void pressCommand(CommandInterpreter& ci, TokenStream& in) {
    Chain chain;
    GameObject* go = shownObject(ci, in, "press", chain);
    in.expectEnd();
    auto* button = go->getComponent<Button>();
    auto* toggle = button ? nullptr : go->getComponent<Toggle>();
    if (!button && !toggle) throw ScriptError::malformed(chain.text() + " (" + go->path() + ") has no Button or Toggle");
    requireShown(go, chain);
    const char* kind = button ? "Button" : "Toggle";
    if (button ? !button->interactable : !toggle->interactable)
        throw ScriptError::failed(chain.text() + "'s " + kind + " is not interactable");
    if (button ? !button->enabled() : !toggle->enabled()) throw ScriptError::failed(chain.text() + "'s " + kind + " is disabled");
    if (button ? !button->click() : !toggle->click())
        throw ScriptError::failed(chain.text() + "'s " + kind + " ignored the press");
}

void dragCommand(CommandInterpreter& ci, TokenStream& in) {
    Chain chain;
    GameObject* go = shownObject(ci, in, "drag", chain);
    float dx = static_cast<float>(in.number("the drag's x movement"));
    float dy = static_cast<float>(in.number("the drag's y movement"));
    in.expectEnd();
    requireShown(go, chain);
    if (!UIEvents::dragBy(go, {dx, dy})) throw ScriptError::failed(chain.text() + " and its parents take no drag");
}

const bool registered = ConsoleRegistry::addCommand("press", pressCommand) && ConsoleRegistry::addCommand("drag", dragCommand);
}  // namespace
}  // namespace engine
