// PlayerControls: the hands an automatic player (the mission bot) plays with: it holds a
// stick's axis and presses on-screen buttons, nothing else. These hands are PlayerInput
// itself. A window gives other hands that act through its own events (SyntheticControls), so
// that what the bot does travels the path a person at the keyboard and mouse uses.
#pragma once

#include <string>

namespace engine {

class GameObject;

class PlayerControls {
public:
    virtual ~PlayerControls() = default;
    // Holds a stick axis ("Vertical", "Horizontal", "h1", "v1") at a value in -1..1.
    virtual void holdAxis(const std::string& name, float value);
    // A press on a shown button; false when it could not be given (nothing of the button is
    // under a finger: not drawn yet, or covered by something else).
    virtual bool press(GameObject& button);
    // A finger coming down on a shown button that acts while held (down), or lifted from it
    // again (up); false when it could not be given, as for a press.
    virtual bool touch(GameObject& button, bool down);
    // Once a frame, after the player decided: hands whose act lasts (a mouse that keeps
    // moving while the look stick is held) act for this frame.
    virtual void act() {}

    // The hands that are PlayerInput.
    static PlayerControls& direct();
};

}  // namespace engine
