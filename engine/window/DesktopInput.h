// Turns SDL's events into the engine's input. Keys go to Input as they are (game code reads
// E, F, shift...); WASD and the arrows also hold the movement stick ("Horizontal",
// "Vertical"); a mouse drag outside the UI (or any drag with the right button) is the look
// stick ("h1", "v1", and "Mouse X"/"Mouse Y"); bound keys press on-screen buttons. Mouse and
// fingers are pointers on the UI: down, up, click and drags through UIEvents, hit-tested
// against the last drawn layout. A gamepad's sticks are the two sticks and its buttons stand
// for keys. Three fingers put down together and lifted without moving are a tap, the engine
// input button "ThreeFingerTap" pressed and let go.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/BoundKeys.h"
#include "engine/ui/UILayout.h"
#include "engine/window/UiRenderer.h"

namespace engine {

class Window;

class DesktopInput {
public:
    explicit DesktopInput(Window& window) : window_(window) {}
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void setBindings(KeyBindings bindings) { keys_.setBindings(std::move(bindings)); }
    // Before a frame's events: the look stick rests unless the mouse moves again.
    void beginFrame();
    // One event; `layout` is what the player saw last.
    void handle(const SDL_Event& e, const UILayout& layout);
    // After the events: the look stick from this frame's mouse movement.
    void endFrame();
    // The state the UI is drawn with (the button hovered and pressed).
    [[nodiscard]] UiPointerState pointerState() const;
    [[nodiscard]] bool quitRequested() const { return quit_; }
    // Forgets every held pointer and key (a new game host starts from nothing held).
    void releaseAll();

    // How far the look stick goes for a mouse movement of one pixel in one frame (the orbit
    // camera turns about 0.15 degrees a pixel either way).
    static constexpr float kLookPerPixelX = 0.0125f;
    static constexpr float kLookPerPixelY = 0.06f;
    static constexpr float kStickDeadZone = 0.18f;

private:
    struct Pointer {
        ObjectHandle down;  // the object under the pointer when it went down
        Vector2 start, last;
        bool dragging = false;
        bool looking = false;  // pressed outside the UI (or with the right button): the look stick
    };

    // The mouse's window coordinates in the drawable's pixels, which the layout is in.
    [[nodiscard]] Vector2 inPixels(int x, int y) const;
    void key(SDL_Keycode sym, bool down, bool repeat);
    // A key goes down or up; `click`: an up clicks the button the key holds (not when the
    // window lost the key's release).
    void pressKey(KeyCode k, bool down, bool click = true);
    // The window lost the focus: every key, button and pointer held is let go, clicking nothing.
    void letGo();
    void updateMoveStick();
    void pointerDown(int id, Vector2 at, bool look, const UILayout& layout);
    void pointerMove(int id, Vector2 at, Vector2 delta, const UILayout& layout);
    void pointerUp(int id, Vector2 at, const UILayout& layout);
    void finger(const SDL_TouchFingerEvent& e, const UILayout& layout);
    void gamepadAxis(const SDL_ControllerAxisEvent& e);
    void gamepadButton(const SDL_ControllerButtonEvent& e);
    // A key a pad's button or trigger stands for, pressed or let go once however many pads hold it.
    void padKey(KeyCode k, bool down);
    void gamepadAdded(int deviceIndex);
    void gamepadRemoved(SDL_JoystickID id);

    Window& window_;
    BoundKeys keys_;
    std::map<int, Pointer> pointers_;
    // The fingers of one touch, from the first down to the last up, for the tap gestures.
    struct Touch {
        std::map<int, Vector2> start;  // where each finger down now came down
        size_t most = 0;               // fingers down at once, at the most
        bool moved = false;            // one of them slid: no tap
    };
    Touch touch_;
    ObjectHandle hovered_;
    Vector2 mouse_;
    Vector2 lookDelta_;
    bool lookWritten_ = false;
    float wheel_ = 0;  // this frame's turns of the mouse wheel
    bool wheelTurned_ = false;
    bool quit_ = false;
    bool moveKeys_[4] = {};  // left, right, down, up
    bool moveWritten_ = false;
    float padAxes_[4] = {};  // the sticks as last written: Horizontal, Vertical, h1, v1
    bool triggers_[2] = {};  // left, right pulled
    std::set<KeyCode> padKeys_;  // keys a pad holds down
    std::set<KeyCode> downKeys_;  // every key held (by the keyboard or a pad)
    std::vector<SDL_GameController*> pads_;
};

}  // namespace engine
