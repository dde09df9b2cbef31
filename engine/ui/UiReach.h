// Where a finger can reach a UI control on the screen as it is laid out now: the first point
// of the control's drawn rectangle, the middle first and then outwards, at which the UI's hit
// test hands that kind of pointer moment to the control itself. A control that no point
// reaches is covered (by whatever takes the hit at its middle), not on screen, or shows
// nothing that takes a pointer. The console's presses, the bot's hands and the window's
// synthetic clicks all aim this way, so none of them reaches what a player's finger cannot.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class UILayout;

struct UiReach {
    enum class Outcome { Reached, NotLaidOut, OffScreen, Covered, TakesNoHit };
    Outcome outcome = Outcome::NotLaidOut;
    Vector2 at;              // screen pixels, when reached
    ObjectHandle coveredBy;  // what takes the hit at the control's middle, when covered

    [[nodiscard]] bool reached() const { return outcome == Outcome::Reached; }
    // Why a finger cannot reach it, in a few words ("covered by UI/FadImage").
    [[nodiscard]] std::string why() const;

    // `kind` is one of PointerEvents: a click for a press, a pointer down for a hold, the
    // start of a drag for a drag. `width` x `height` is the screen the layout was built for.
    [[nodiscard]] static UiReach find(const UILayout& layout, GameObject& control, unsigned kind, int width, int height);
    // The same against the UI as the running scenes show it on the current screen.
    [[nodiscard]] static UiReach onScreen(GameObject& control, unsigned kind);

    // Sample points per side of the grid tried after the middle.
    static constexpr int kGrid = 12;
};

}  // namespace engine
