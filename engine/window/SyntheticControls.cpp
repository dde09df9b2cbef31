/*
 * Feeds a bot's controls into SDL's event queue as key and mouse events. Movement keys and clicks
 * are pushed at once, while holdAxis stores the look values and act() turns them into mouse
 * motion, so a held look keeps turning as long as act() runs each frame. The remembered keys,
 * right button and mouse position keep the events consistent: a held key is not pressed twice, and
 * a click lands where the last motion went.
 */
#include "engine/window/SyntheticControls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UiReach.h"
#include "engine/window/DesktopBackend.h"
#include "engine/window/DesktopInput.h"
#include "engine/window/SdlEvents.h"

namespace engine {

namespace {
// The index is shared with keys_ and the calls in holdAxis: forward, back, right, left.
constexpr SDL_Keycode kKeys[4] = {SDLK_w, SDLK_s, SDLK_d, SDLK_a};

void push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event into its queue, so the caller's local variable is enough.
    SDL_PushEvent(&e);
}
}  // namespace

void SyntheticControls::key(int which, bool down) {
    // Events go out on a change, so an axis held over many frames makes one key press.
    if (keys_[which] == down) return;
    keys_[which] = down;
    SDL_Event e = sdl_events::key(kKeys[which], down);
    push(e);
}

void SyntheticControls::mouseButton(Uint8 button, bool down) {
    SDL_Event e = sdl_events::mouseButton(mouseX_, mouseY_, down, button);
    push(e);
}

void SyntheticControls::rightButton(bool down) {
    if (looking_ == down) return;
    looking_ = down;
    mouseButton(SDL_BUTTON_RIGHT, down);
}

void SyntheticControls::moveMouse(int x, int y, int dx, int dy) {
    SDL_Event e = sdl_events::mouseMotion(x, y, dx, dy, looking_ ? SDL_BUTTON_RMASK : 0);
    push(e);
    mouseX_ = x;
    mouseY_ = y;
}

void SyntheticControls::holdAxis(const std::string& name, float value) {
    if (name == "Vertical") {
        // With the threshold at 0.25, a value of 0.6 holds W and lifts S, -0.6 does the reverse
        // and 0.1 lifts both.
        key(0, value > kKeyThreshold);
        key(1, value < -kKeyThreshold);
    } else if (name == "Horizontal") {
        key(2, value > kKeyThreshold);
        key(3, value < -kKeyThreshold);
    } else if (name == "h1") {
        look_ = value;
    } else if (name == "v1") {
        lookUp_ = value;
    } else {
        // No key or mouse movement stands for any other axis.
        PlayerControls::holdAxis(name, value);
    }
}

bool SyntheticControls::clickPoint(GameObject& button, Vector2& at) const {
    UiReach reach = UiReach::find(backend_.layout(), button, kPointerClick, backend_.window().width(),
                                  backend_.window().height());
    if (!reach.reached()) return false;
    at = reach.at;
    return true;
}

bool SyntheticControls::pointAt(GameObject& button) {
    Vector2 at;
    if (!clickPoint(button, at)) return false;
    // One mouse: the look lets go of the right button before the left one clicks.
    rightButton(false);
    int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    moveMouse(x, y, x - mouseX_, y - mouseY_);
    return true;
}

bool SyntheticControls::press(GameObject& button) {
    if (!pointAt(button)) return false;
    mouseButton(SDL_BUTTON_LEFT, true);
    mouseButton(SDL_BUTTON_LEFT, false);
    return true;
}

bool SyntheticControls::touch(GameObject& button, bool down) {
    // The window lifts a finger from whatever it came down on, wherever the mouse is now.
    if (!down) {
        mouseButton(SDL_BUTTON_LEFT, false);
        return true;
    }
    if (!pointAt(button)) return false;
    mouseButton(SDL_BUTTON_LEFT, true);
    return true;
}

void SyntheticControls::act() {
    // The look stick lasts a frame per mouse movement: a held stick is a mouse that keeps moving.
    int dx = static_cast<int>(std::lround(look_ / DesktopInput::kLookPerPixelX));
    // Negated because SDL's y grows downwards, so looking up is a negative step.
    int dy = static_cast<int>(std::lround(-lookUp_ / DesktopInput::kLookPerPixelY));
    if (dx == 0 && dy == 0) {
        rightButton(false);
        return;
    }
    rightButton(true);
    // The position stays put and the relative step alone carries the look, so a long turn does not
    // run the pointer out of the window.
    moveMouse(mouseX_, mouseY_, dx, dy);
}

void SyntheticControls::release() {
    for (int i = 0; i < 4; ++i) key(i, false);
    look_ = lookUp_ = 0;
    rightButton(false);
}

}  // namespace engine
