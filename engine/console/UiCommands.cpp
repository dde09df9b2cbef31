// `press @ButtonObject`: a click as a player makes it, so a hidden or disabled button is a
// failure of the game, not something the script may force through. A toggle is pressed the
// same way. `drag @Object DX DY`: one drag of the pointer by (DX, DY) screen units, begun and
// ended on that object, delivered as the pointer would deliver it; `drag @Object DX DY hold`
// leaves the finger down after moving (a thumb holding a stick over), and the next `drag` of
// that object goes on from there and, without `hold`, lifts it. `hold @ButtonObject
// down|up`: a finger coming down on a button and lifted again, for buttons that act while
// held; the same rules as for a press apply.
#include <set>
#include <string>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"

namespace engine {
namespace {
GameObject* shownObject(CommandInterpreter& ci, TokenStream& in, const char* command, Chain& chain) {
    const Token& t = in.next("the object (@Name)");
    if (t.kind != TokenKind::Word)
        throw ScriptError::malformed(std::string(command) + " takes a reference such as @PauseButton, not " + t.shown());
    chain = Chain::parse(t.text);
    return ci.evaluator().objectOf(chain);
}

void requireShown(GameObject* go, const Chain& chain) {
    if (go->activeInHierarchy()) return;
    GameObject* hider = PlayerInput::hiddenBy(go);
    throw ScriptError::failed(chain.text() + " is not active in the hierarchy" +
                              (hider && hider != go ? " (" + hider->path() + " is hidden)" : " (it is hidden)"));
}

// Says why a press or touch did not land, as the failure the script reports.
void requireTaken(PlayerInput::PressResult result, GameObject* go, const Chain& chain, const std::string& kind,
                  const char* what) {
    switch (result) {
        case PlayerInput::PressResult::Pressed:
            return;
        case PlayerInput::PressResult::NotPressable:
        case PlayerInput::PressResult::Hidden:
            requireShown(go, chain);
            return;
        case PlayerInput::PressResult::NotInteractable:
            throw ScriptError::failed(chain.text() + "'s " + kind + " is not interactable");
        case PlayerInput::PressResult::Disabled:
            throw ScriptError::failed(chain.text() + "'s " + kind + " is disabled");
        case PlayerInput::PressResult::Ignored:
            throw ScriptError::failed(chain.text() + "'s " + kind + " ignored the " + what);
    }
}

void pressCommand(CommandInterpreter& ci, TokenStream& in) {
    Chain chain;
    GameObject* go = shownObject(ci, in, "press", chain);
    in.expectEnd();
    auto* button = go->getComponent<Button>();
    auto* toggle = button ? nullptr : go->getComponent<Toggle>();
    if (!button && !toggle) throw ScriptError::malformed(chain.text() + " (" + go->path() + ") has no Button or Toggle");
    requireShown(go, chain);
    const std::string kind = button ? "Button" : "Toggle";
    requireTaken(PlayerInput::press(*go), go, chain, kind, "press");
}

// The objects a `drag ... hold` left a finger on, by path.
std::set<std::string>& heldDrags() {
    static std::set<std::string> held;
    return held;
}

void dragCommand(CommandInterpreter& ci, TokenStream& in) {
    Chain chain;
    GameObject* go = shownObject(ci, in, "drag", chain);
    float dx = static_cast<float>(in.number("the drag's x movement"));
    float dy = static_cast<float>(in.number("the drag's y movement"));
    bool keep = false;
    if (!in.atEnd()) {
        const Token& t = in.next("hold");
        if (!t.isWord("hold")) throw ScriptError::malformed("expected hold or the end of the line, found '" + t.shown() + "'");
        keep = true;
    }
    in.expectEnd();
    requireShown(go, chain);
    const std::string path = go->path();
    const bool fingerDown = heldDrags().count(path) > 0;
    if (!fingerDown && !keep) {
        if (!PlayerInput::drag(*go, dx, dy)) throw ScriptError::failed(chain.text() + " and its parents take no drag");
        return;
    }
    bool taken = fingerDown || PlayerInput::pointer(*go, PointerPhase::BeginDrag, {});
    taken = PlayerInput::pointer(*go, PointerPhase::Drag, {dx, dy}) || taken;
    if (keep) {
        if (taken) heldDrags().insert(path);
    } else {
        heldDrags().erase(path);
        taken = PlayerInput::pointer(*go, PointerPhase::EndDrag, {}) || taken;
    }
    if (!taken) throw ScriptError::failed(chain.text() + " and its parents take no drag");
}

void holdCommand(CommandInterpreter& ci, TokenStream& in) {
    Chain chain;
    GameObject* go = shownObject(ci, in, "hold", chain);
    const Token& t = in.next("down or up");
    in.expectEnd();
    if (!t.isWord("down") && !t.isWord("up"))
        throw ScriptError::malformed("expected down or up, found '" + t.shown() + "'");
    auto* button = go->getComponent<Button>();
    if (!button) throw ScriptError::malformed(chain.text() + " (" + go->path() + ") has no Button");
    requireShown(go, chain);
    requireTaken(PlayerInput::touch(*go, t.isWord("down")), go, chain, "Button", "touch");
}

const bool registered = ConsoleRegistry::addCommand("press", pressCommand) &&
                        ConsoleRegistry::addCommand("drag", dragCommand) && ConsoleRegistry::addCommand("hold", holdCommand) &&
                        ConsoleRegistry::addReset([] { heldDrags().clear(); });
}  // namespace
}  // namespace engine
