/*
 * Turns SDL events into engine input and remembers what is held, so that it can be let go later.
 * handle() dispatches each event: keyboard and pad keys meet in pressKey(), while mouse and
 * fingers share one table of pointers keyed by id. A pointer that lands on a UI object sends that
 * object its phases until it lifts; one that misses adds its movement to lookDelta_. A frame runs
 * beginFrame(), then handle() for its events, then endFrame(), which writes the summed movement to
 * the look axes. Objects are kept as handles and looked up again after a callback, which may have
 * destroyed them.
 */
#include "engine/window/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/PointerClick.h"
#include "engine/ui/UIEvents.h"
#include "engine/window/Window.h"

namespace engine {

namespace {
constexpr float kDragThreshold = 6;  // pixels before a press becomes a drag
// Finger ids are masked to be zero or above in finger(), so -1 can't collide with one in the
// pointer table.
constexpr int kMousePointer = -1;

// The three ranges rely on KeyCode listing letters, digits and function keys without gaps and in
// SDL's order: SDLK_c is A + 2. Unmapped keys give None, which key() doesn't pass on.
KeyCode keyOf(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        default: return KeyCode::None;
    }
}

// The result is null for a missing object or one that isn't a GameObject, so callers test it each
// time.
GameObject* objectOf(ObjectHandle h) { return dynamic_cast<GameObject*>(ObjectTable::get(h)); }

float deadZone(float v) {
    float a = std::fabs(v);
    if (a < DesktopInput::kStickDeadZone) return 0;
    return std::copysign((a - DesktopInput::kStickDeadZone) / (1 - DesktopInput::kStickDeadZone), v);
}
}  // namespace

DesktopInput::~DesktopInput() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

// Only drops records: unlike letGo(), it sends no Up phase and writes no axis or button to
// PlayerInput. Opened pads stay open.
void DesktopInput::releaseAll() {
    pointers_.clear();
    keys_.forget();
    touch_ = Touch{};
    padKeys_.clear();
    std::fill(std::begin(padAxes_), std::end(padAxes_), 0.0f);
    triggers_[0] = triggers_[1] = false;
    std::fill(std::begin(moveKeys_), std::end(moveKeys_), false);
    moveWritten_ = lookWritten_ = false;
    lookDelta_ = {0, 0};
}

void DesktopInput::beginFrame() {
    lookDelta_ = {0, 0};
    // The wheel turns for one frame: the frame after its events it rests again.
    if (wheelTurned_) PlayerInput::holdAxis("Mouse ScrollWheel", 0);
    wheelTurned_ = false;
}

void DesktopInput::endFrame() {
    // lookWritten_ grants one more write after the mouse stops, which puts the axes back to 0;
    // after that they are left alone, so a pad's stick keeps its value. Moving 10 pixels right in
    // a frame writes h1 = 0.125, the next still frame writes 0, and later ones write nothing.
    bool moved = lookDelta_.x != 0 || lookDelta_.y != 0;
    if (moved || lookWritten_) {
        PlayerInput::holdAxis("h1", lookDelta_.x * kLookPerPixelX);
        // Window y grows downward, so it is negated to make an upward movement positive.
        PlayerInput::holdAxis("v1", -lookDelta_.y * kLookPerPixelY);
        PlayerInput::holdAxis("Mouse X", lookDelta_.x * kLookPerPixelX);
        PlayerInput::holdAxis("Mouse Y", -lookDelta_.y * kLookPerPixelY);
        lookWritten_ = moved;
        // A mouse at rest leaves the look to a pad's right stick, if one is held.
        if (!moved && (padAxes_[2] != 0 || padAxes_[3] != 0)) {
            PlayerInput::holdAxis("h1", padAxes_[2]);
            PlayerInput::holdAxis("v1", padAxes_[3]);
        }
    }
}

UiPointerState DesktopInput::pointerState() const {
    UiPointerState s;
    s.hovered = hovered_;
    // The map runs in ascending id and a later match overwrites an earlier one, so a finger on a
    // button wins over the mouse, whose id is -1.
    for (const auto& [id, p] : pointers_)
        if (!p.looking)
            if (GameObject* h = clickHandlerOf(objectOf(p.down))) s.pressed = h->handle();
    return s;
}

void DesktopInput::updateMoveStick() {
    // Opposite keys held together cancel to 0, and each axis is -1, 0 or 1.
    float h = (moveKeys_[1] ? 1.0f : 0.0f) - (moveKeys_[0] ? 1.0f : 0.0f);
    float v = (moveKeys_[3] ? 1.0f : 0.0f) - (moveKeys_[2] ? 1.0f : 0.0f);
    // Written on changes only, so an on-screen stick held by a finger is not fought.
    PlayerInput::holdAxis("Horizontal", h);
    PlayerInput::holdAxis("Vertical", v);
}

void DesktopInput::letGo() {
    for (int i = 0; i < 4; ++i) moveKeys_[i] = false;
    updateMoveStick();
    // Loops over a copy, because pressKey() erases from downKeys_ and would invalidate the
    // iterator.
    for (KeyCode k : std::set<KeyCode>(downKeys_)) pressKey(k, false, false);
    padKeys_.clear();
    touch_ = Touch{};  // fingers let go by the window are no tap
    // A copy again, as entries are erased on the way. Each one leaves the table before its object
    // hears of it, so a handler never finds the pointer still held.
    for (auto& [id, p] : std::map<int, Pointer>(pointers_)) {
        pointers_.erase(id);
        GameObject* target = objectOf(p.down);
        if (!target) continue;
        PlayerInput::pointer(*target, PointerPhase::Up, p.last);
        // The handle is resolved a second time because the Up handler may have destroyed the
        // object. EndDrag follows Up here as it does in pointerUp().
        if (p.dragging && (target = objectOf(p.down))) PlayerInput::pointer(*target, PointerPhase::EndDrag, p.last);
    }
}

// The common end of keyboard keys, pad keys and the release on lost focus. Besides the key itself,
// Space, Return and Escape hold a named button, so game code can read either.
void DesktopInput::pressKey(KeyCode k, bool down, bool click) {
    if (down) downKeys_.insert(k);
    else downKeys_.erase(k);
    PlayerInput::holdKey(keyName(k), down);
    if (k == KeyCode::Space) PlayerInput::holdButton("Jump", down);
    if (k == KeyCode::Return) PlayerInput::holdButton("Submit", down);
    if (k == KeyCode::Escape) PlayerInput::holdButton("Cancel", down);
    keys_.key(k, down, click);
}

void DesktopInput::key(SDL_Keycode sym, bool down, bool repeat) {
    // SDL resends the down event while a key is held; passing those on would press the key again
    // and again.
    if (repeat) return;
    // The fullscreen shortcuts return before the press reaches the game, so Alt+Return doesn't
    // also press Submit.
    if (down && (sym == SDLK_F11 || (sym == SDLK_RETURN && (SDL_GetModState() & KMOD_ALT)))) {
        window_.toggleFullscreen();
        return;
    }
    int move = -1;
    switch (sym) {
        case SDLK_a: case SDLK_LEFT: move = 0; break;
        case SDLK_d: case SDLK_RIGHT: move = 1; break;
        case SDLK_s: case SDLK_DOWN: move = 2; break;
        case SDLK_w: case SDLK_UP: move = 3; break;
        default: break;
    }
    // A movement key does two things: W sets slot 3, making Vertical 1, and then still goes on
    // below as an ordinary key.
    if (move >= 0 && moveKeys_[move] != down) {
        moveKeys_[move] = down;
        updateMoveStick();
    }
    KeyCode k = keyOf(sym);
    if (k != KeyCode::None) pressKey(k, down);
}

void DesktopInput::pointerDown(int id, Vector2 at, bool look, const UILayout& layout) {
    Pointer p;
    p.start = p.last = at;
    // A look press skips the hit test, so the right button turns the view even over a button. A
    // press that hits nothing becomes a look press too.
    GameObject* hit = look ? nullptr : layout.hitTest(at);
    p.looking = !hit;
    if (hit) {
        // The handle is taken before the callback, since hit may no longer exist once Down has
        // been handled.
        p.down = hit->handle();
        PlayerInput::pointer(*hit, PointerPhase::Down, at);
    }
    pointers_[id] = p;
}

void DesktopInput::pointerMove(int id, Vector2 at, Vector2 delta, const UILayout& layout) {
    // Hover follows the mouse even with no button held, so this comes before the table look-up.
    // Fingers don't hover.
    if (id == kMousePointer) {
        mouse_ = at;
        GameObject* h = clickHandlerOf(layout.hitTest(at));
        hovered_ = h ? h->handle() : ObjectHandle{};
    }
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    p.last = at;
    if (p.looking) {
        // Several motion events can arrive in one frame; they add up until endFrame() writes the
        // sum.
        lookDelta_ = lookDelta_ + delta;
        return;
    }
    GameObject* target = objectOf(p.down);
    if (!target) return;
    if (!p.dragging) {
        // Distance is measured from the press, not from the last event, so slow movement adds up.
        // From (100, 100), a move to (104, 103) is 5 pixels and does nothing, while (106, 103) is
        // about 6.7 and starts the drag.
        Vector2 moved{at.x - p.start.x, at.y - p.start.y};
        if (moved.magnitude() < kDragThreshold) return;
        p.dragging = true;
        PlayerInput::pointer(*target, PointerPhase::BeginDrag, at);
        // The first Drag carries the whole way since the press, so the pixels held back by the
        // threshold aren't lost and the dragged object keeps up with the pointer.
        delta = moved;
        // The drag's handler may have hidden or destroyed what was under the pointer.
        target = objectOf(p.down);
        if (!target || !target->activeInHierarchy()) return;
    }
    // Drags are measured in canvas units, with y up.
    const UiNode* node = layout.find(target);
    // A target without a node in the layout, or with a scale of 0, counts as scale 1, which avoids
    // dividing by zero. At scale 2, 30 pixels are 15 units.
    float scale = node && node->scale > 0 ? node->scale : 1.0f;
    PlayerInput::pointer(*target, PointerPhase::Drag, {delta.x / scale, -delta.y / scale});
}

void DesktopInput::pointerUp(int id, Vector2 at, const UILayout& layout) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied out and erased before any callback, so nothing below depends on the table staying as
    // it is.
    Pointer p = it->second;
    pointers_.erase(it);
    GameObject* target = objectOf(p.down);
    if (!target) return;
    PlayerInput::pointer(*target, PointerPhase::Up, at);
    // What the release did may have destroyed the object.
    target = objectOf(p.down);
    if (!target) return;
    // Once a drag has begun, the release ends it and never clicks, even over the object pressed.
    if (p.dragging) {
        PlayerInput::pointer(*target, PointerPhase::EndDrag, at);
        return;
    }
    // A click needs the release over what was pressed.
    GameObject* pressed = clickHandlerOf(target);
    // Click handlers are compared, not the objects hit: pressing one object and releasing over
    // another still clicks if both lead to the same handler.
    if (pressed && clickHandlerOf(layout.hitTest(at)) == pressed) clickOn(target, at);
}

void DesktopInput::finger(const SDL_TouchFingerEvent& e, const UILayout& layout) {
    // Masking keeps the id within a non-negative int.
    int id = static_cast<int>(e.fingerId & 0x7fffffff);
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1920 is
    // pixel 960.
    Vector2 at{e.x * static_cast<float>(window_.width()), e.y * static_cast<float>(window_.height())};
    Vector2 d{e.dx * static_cast<float>(window_.width()), e.dy * static_cast<float>(window_.height())};
    if (e.type == SDL_FINGERDOWN) {
        pointerDown(id, at, false, layout);
        touch_.start[id] = at;
        touch_.most = std::max(touch_.most, touch_.start.size());
        return;
    }
    if (e.type == SDL_FINGERMOTION) {
        pointerMove(id, at, d, layout);
        if (auto it = touch_.start.find(id); it != touch_.start.end()) {
            Vector2 moved{at.x - it->second.x, at.y - it->second.y};
            if (moved.magnitude() >= kDragThreshold) touch_.moved = true;
        }
        return;
    }
    pointerUp(id, at, layout);
    // Stops for a finger whose start was already forgotten, as after letGo(), and while other
    // fingers are still down. Only the last one to lift judges the tap.
    if (!touch_.start.erase(id) || !touch_.start.empty()) return;
    // Through the input stream, so a session records the tap and a replay makes it again.
    if (touch_.most == 3 && !touch_.moved) {
        PlayerInput::holdButton("ThreeFingerTap", true);
        PlayerInput::holdButton("ThreeFingerTap", false);
    }
    touch_ = Touch{};
}

void DesktopInput::gamepadAxis(const SDL_ControllerAxisEvent& e) {
    const float raw = static_cast<float>(e.value) / 32767.0f;
    const float v = deadZone(raw);
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: padAxes_[0] = v; PlayerInput::holdAxis("Horizontal", v); break;
        // SDL's stick y is positive downward, the engine's upward, hence the minus sign here and
        // on the right stick.
        case SDL_CONTROLLER_AXIS_LEFTY: padAxes_[1] = -v; PlayerInput::holdAxis("Vertical", -v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            padAxes_[2] = v;
            PlayerInput::holdAxis("h1", v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            padAxes_[3] = -v;
            PlayerInput::holdAxis("v1", -v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            // A trigger is a button: pulled past half way it goes down, let back a little it is up.
            bool& pulled = triggers_[e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT];
            // Two thresholds keep a trigger resting near the middle from flickering: 0.55 presses
            // it, 0.4 then keeps it held and 0.3 lets go, while 0.4 from rest doesn't press.
            bool now = pulled ? raw > 0.35f : raw > 0.5f;
            if (now == pulled) break;
            pulled = now;
            const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.axis));
            if (auto k = name ? keys_.bindings().gamepadKey(name) : std::nullopt) padKey(*k, now);
            break;
        }
        default: break;
    }
}

void DesktopInput::padKey(KeyCode k, bool down) {
    // A repeated state is ignored. After letGo() has emptied padKeys_, the button's real release
    // arrives here and does nothing.
    if (down == (padKeys_.count(k) > 0)) return;
    if (down) padKeys_.insert(k);
    else padKeys_.erase(k);
    pressKey(k, down);
}

void DesktopInput::gamepadButton(const SDL_ControllerButtonEvent& e) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.button));
    if (!name) return;
    if (auto k = keys_.bindings().gamepadKey(name)) padKey(*k, e.state == SDL_PRESSED);
}

void DesktopInput::gamepadAdded(int deviceIndex) {
    // The index is only a place in the current device list. The instance id stays with the device
    // while it is connected, and removal events carry it.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* p : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;  // opened already
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void DesktopInput::gamepadRemoved(SDL_JoystickID id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            break;
        }
    if (!pads_.empty()) return;
    // The last pad went (unplugged, or its battery ran out): nothing it held stays held, as a
    // thumb that left the stick.
    const char* names[4] = {"Horizontal", "Vertical", "h1", "v1"};
    for (int i = 0; i < 4; ++i)
        if (padAxes_[i] != 0) {
            padAxes_[i] = 0;
            PlayerInput::holdAxis(names[i], 0);
        }
    triggers_[0] = triggers_[1] = false;
    // A copy, because padKey() erases from padKeys_.
    for (KeyCode k : std::set<KeyCode>(padKeys_)) padKey(k, false);
}

Vector2 DesktopInput::inPixels(int x, int y) const {
    const float scale = window_.pointScale();
    return {static_cast<float>(x) * scale, static_cast<float>(y) * scale};
}

void DesktopInput::handle(const SDL_Event& e, const UILayout& layout) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                window_.refreshSize();
            // Releases made while another window has the focus don't arrive here, so whatever is
            // held would stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) letGo();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0); break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; finger() handles those already, and
            // taking both would count each touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointerMove(kMousePointer, inPixels(e.motion.x, e.motion.y), inPixels(e.motion.xrel, e.motion.yrel), layout);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // While one mouse button holds the pointer, a second press is ignored, so it can't
            // replace the pointer's target halfway.
            if (e.button.which == SDL_TOUCH_MOUSEID || pointers_.count(kMousePointer)) break;
            pointerDown(kMousePointer, inPixels(e.button.x, e.button.y), e.button.button == SDL_BUTTON_RIGHT, layout);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointerUp(kMousePointer, inPixels(e.button.x, e.button.y), layout);
            break;
        case SDL_MOUSEWHEEL:
            // Events of one frame add up, and the first one starts from 0: turns of 2 and then 1
            // write 0.2 and then 0.3.
            wheel_ = (wheelTurned_ ? wheel_ : 0.0f) + static_cast<float>(e.wheel.y) * 0.1f;
            wheelTurned_ = true;
            PlayerInput::holdAxis("Mouse ScrollWheel", wheel_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger, layout); break;
        case SDL_CONTROLLERDEVICEADDED: gamepadAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: gamepadRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: gamepadAxis(e.caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: gamepadButton(e.cbutton); break;
        default: break;
    }
}

}  // namespace engine
