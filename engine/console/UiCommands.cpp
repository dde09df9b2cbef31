// `press @ButtonObject`: a click as a player makes it, so a hidden, disabled or covered button
// is a failure of the game, not something the script may force through: the click lands only
// where the UI's hit test hands it to the button (UiReach), as a finger's would. A toggle is
// pressed the same way. `drag @Object DX DY`: one drag of the pointer by (DX, DY) screen units,
// begun and ended on that object, delivered as the pointer would deliver it; `drag @Object DX
// DY hold` leaves the finger down after moving (a thumb holding a stick over), and the next
// `drag` of that object goes on from there and, without `hold`, lifts it. `hold @ButtonObject
// down|up`: a finger coming down on a button and lifted again, for buttons that act while
// held. A finger comes down only where the hit test hands that object the touch.
#include <map>
#include <string>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ExpressionEvaluator.h"
#include "engine/console/ScriptError.h"
#include "engine/console/TokenStream.h"
#include "engine/input/Joystick.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UiReach.h"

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

// A finger must reach the control where the screen shows it.
UiReach requireReached(GameObject& go, unsigned kind) {
    UiReach reach = UiReach::onScreen(go, kind);
    if (!reach.reached()) throw ScriptError::failed(reach.why());
    return reach;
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
    requireTaken(PlayerInput::pressable(*go), go, chain, kind, "press");
    requireReached(*go, kPointerClick);
    requireTaken(PlayerInput::tap(*go), go, chain, kind, "press");
}

// The fingers a `drag ... hold` left down, by the path of the object they came down on.
std::map<std::string, ObjectHandle>& heldDrags() {
    static std::map<std::string, ObjectHandle> held;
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
    UiReach reach;
    if (!fingerDown) {
        if (!UIEvents::handlerFor(go, kBeginDrag)) throw ScriptError::failed(chain.text() + " and its parents take no drag");
        reach = requireReached(*go, kBeginDrag);
    }
    if (!fingerDown && !keep) {
        if (!PlayerInput::drag(*go, dx, dy)) throw ScriptError::failed(chain.text() + " and its parents take no drag");
        return;
    }
    const ObjectHandle handle = go->handle();
    auto live = [&] { return dynamic_cast<GameObject*>(ObjectTable::get(handle)); };
    if (!fingerDown) {
        // A finger that comes down where the hit test hands it the object, and starts to move.
        PlayerInput::pointer(*go, PointerPhase::Down, reach.at);
        if (GameObject* g = live()) PlayerInput::pointer(*g, PointerPhase::BeginDrag, reach.at);
    }
    GameObject* target = live();
    if (!target || !PlayerInput::pointer(*target, PointerPhase::Drag, {dx, dy})) {
        heldDrags().erase(path);
        throw ScriptError::failed(chain.text() + " let go of the finger");
    }
    if (keep) {
        heldDrags()[path] = handle;
        return;
    }
    heldDrags().erase(path);
    if (GameObject* g = live()) PlayerInput::pointer(*g, PointerPhase::EndDrag, {});
    if (GameObject* g = live()) PlayerInput::pointer(*g, PointerPhase::Up, {});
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
    // A finger already down stays on the button until it is lifted, whatever comes over it.
    if (t.isWord("down")) {
        requireTaken(PlayerInput::pressable(*go, false), go, chain, "Button", "touch");
        requireReached(*go, kPointerDown);
    }
    requireTaken(PlayerInput::touch(*go, t.isWord("down")), go, chain, "Button", "touch");
}

// `reach @Object`: where a finger stands with that control now: "reached", or why not
// ("covered by UI/FadImage"); a button or toggle is reached by a click, anything else by a drag.
Operand reachExpression(ExpressionEvaluator& ev, TokenStream& in) {
    const Token& t = in.next("the object (@Name)");
    if (t.kind != TokenKind::Word) throw ScriptError::malformed("reach takes a reference such as @PauseButton, not " + t.shown());
    Chain chain = Chain::parse(t.text);
    GameObject* go = ev.objectOf(chain);
    const bool pressed = go->getComponent<Button>() || go->getComponent<Toggle>();
    Operand op;
    op.text = "reach " + chain.text();
    if (!go->activeInHierarchy())
        op.value = Value(std::string("hidden"));
    else
        op.value = Value(UiReach::onScreen(*go, pressed ? kPointerClick : kBeginDrag).why());
    return op;
}

// Whether `go` lies inside the subtree of `root`.
bool within(const GameObject* go, const GameObject* root) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

bool offersControl(GameObject* root, const std::vector<GameObject*>& controls) {
    for (GameObject* c : controls)
        if (within(c, root)) return true;
    return false;
}

// A control covered by a dialog (a panel that offers controls of its own: the pause panel over
// the HUD) is hidden on purpose; covered by anything else (a fade, a map, a stray image) it is
// a control no finger can use.
bool coveredByDialog(GameObject* control, GameObject* cover, const std::vector<GameObject*>& controls) {
    for (Transform* t = cover->transform(); t; t = t->parent()) {
        GameObject* panel = t->gameObject();
        if (within(control, panel)) return false;
        if (offersControl(panel, controls)) return true;
    }
    return false;
}

// `unreachable`: every control shown now (an interactable button or toggle, a stick) that no
// finger can reach, each with the reason, separated by "; "; empty when all are reachable. Controls
// behind a dialog are left out.
Operand unreachableExpression(ExpressionEvaluator& ev, TokenStream&) {
    Runtime& runtime = ev.host().runtime();
    std::vector<std::pair<GameObject*, unsigned>> controls;
    for (Button* b : runtime.findObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && b->interactable) controls.emplace_back(b->gameObject(), kPointerClick);
    for (Toggle* t : runtime.findObjectsOfType<Toggle>())
        if (t->isActiveAndEnabled() && t->interactable) controls.emplace_back(t->gameObject(), kPointerClick);
    for (Joystick* j : runtime.findObjectsOfType<Joystick>())
        if (j->isActiveAndEnabled()) controls.emplace_back(j->gameObject(), kBeginDrag);
    std::vector<GameObject*> objects;
    for (const auto& c : controls) objects.push_back(c.first);
    UILayout layout;
    layout.build(runtime, Screen::width(), Screen::height());
    std::string found;
    for (const auto& [go, kind] : controls) {
        UiReach reach = UiReach::find(layout, *go, kind, Screen::width(), Screen::height());
        if (reach.reached()) continue;
        auto* cover = dynamic_cast<GameObject*>(ObjectTable::get(reach.coveredBy));
        if (reach.outcome == UiReach::Outcome::Covered && cover && coveredByDialog(go, cover, objects)) continue;
        found += (found.empty() ? "" : "; ") + go->path() + " (" + reach.why() + ")";
    }
    Operand op;
    op.text = "unreachable";
    op.value = Value(found);
    return op;
}

const bool registered = ConsoleRegistry::addExpression("reach", reachExpression) &&
                        ConsoleRegistry::addExpression("unreachable", unreachableExpression) &&
                        ConsoleRegistry::addCommand("press", pressCommand) &&
                        ConsoleRegistry::addCommand("drag", dragCommand) && ConsoleRegistry::addCommand("hold", holdCommand) &&
                        ConsoleRegistry::addReset([] { heldDrags().clear(); });
}  // namespace
}  // namespace engine
