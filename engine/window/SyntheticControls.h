// The mission bot's hands in a window: what it does becomes the window's own SDL events,
// pushed to the queue the window reads before each frame, so the bot plays through the path
// a person at the keyboard and mouse uses (DesktopInput, key bindings, the UI's hit test).
// The movement stick is W A S D (a push past a quarter of the way holds the key), the look stick
// the mouse moved with its right button held (the pixels that make the same stick value), a
// press a left click where the last frame drew the button, on a point of it nothing covers; a
// touch the left button held down there until it is lifted.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/input/PlayerControls.h"

namespace engine {

class DesktopBackend;

class SyntheticControls final : public PlayerControls {
public:
    explicit SyntheticControls(DesktopBackend& backend) : backend_(backend) {}

    void holdAxis(const std::string& name, float value) override;
    bool press(GameObject& button) override;
    bool touch(GameObject& button, bool down) override;
    void act() override;
    // Lets go of every key and mouse button held.
    void release();

    // Where a click on the button would land so that the button takes it, if anywhere.
    [[nodiscard]] bool clickPoint(GameObject& button, Vector2& at) const;

    // The share of a stick's travel that holds its key down.
    static constexpr float kKeyThreshold = 0.25f;

private:
    // Moves the mouse to where a click would land on the button; false when nowhere would.
    bool pointAt(GameObject& button);
    void key(int which, bool down);
    void rightButton(bool down);
    void mouseButton(Uint8 button, bool down);
    void moveMouse(int x, int y, int dx, int dy);

    DesktopBackend& backend_;
    float look_ = 0, lookUp_ = 0;
    bool keys_[4] = {};  // W, S, D, A held
    bool looking_ = false;  // the right button is down
    int mouseX_ = 0, mouseY_ = 0;
};

}  // namespace engine
