// The window's events as the engine's input, without a display: SDL events are pushed and
// polled as the window loop does and handed to DesktopInput over a small laid-out UI. What
// reaches the game must also reach the player's input stream (what a session records), so
// every check reads both the game's side (axes, keys, clicks) and the stream.
#include "engine/window/DesktopInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/window/SdlEvents.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/window/Window.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The window and the canvas share this size, so one canvas unit is one pixel and the tests can
// pass from one to the other by hand.
constexpr int kWidth = 1280, kHeight = 720;

// Each test gets a fresh scene, input and recording, but Input and PlayerInput are reached through
// static calls, so TearDown has to put those back.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No video subsystem is started. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Starting SDL can queue events of its own, such as the arrival of a pad plugged into this
        // machine. The first frame() would take them for the test's.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        window_.assumeSize(kWidth, kHeight);
        canvas_ = rt_.scene().createObject("Canvas");
        canvas_->addComponent<Canvas>();
        canvas_->addComponent<RectTransform>()->sizeDelta = {kWidth, kHeight};
        // The OK button 200x100 right above the centre (pixels 540..740 x 210..310); the knob of
        // the movement stick at the lower left (pixels 140..260 x 500..620).
        ok_ = element("OkButton", {0, 100}, {200, 100});
        ok_->addComponent<Button>()->addListener([this] { ++clicks_; });
        // The centre lies 440 left of and 200 below the middle: 640 - 440 = 200 and 360 + 200 =
        // 560, the pixel the tests press to take hold of the stick.
        knob_ = element("Knob", {-440, -200}, {120, 120});
        knob_->addComponent<Joystick>();
        // The layout is built once, here, and no test builds it again, so the elements that the
        // pointer tests aim at must be in the scene before this.
        rt_.frame();
        layout_.build(rt_, kWidth, kHeight);
        TempFolder dir("tendays-input");
        // A pad control names a key, and the key may in turn press a button: the pad's A stands
        // for Return, and Return presses OkButton. Y reaches Space and the left trigger reaches Z
        // in the same way.
        dir.write("input.json", R"({"keys": [{"key": "Return", "press": ["OkButton"]}],
                                    "gamepad": {"a": "Return", "y": "Space", "lefttrigger": "Z"}})");
        KeyBindings bindings;
        std::string error;
        ASSERT_TRUE(bindings.load(dir.path() / "input.json", error)) << error;
        input_.setBindings(std::move(bindings));
        // The listener captures this fixture, so it must be cleared before the fixture goes;
        // TearDown does that first.
        PlayerInput::setListener([this](const InputEvent& e) { heard_.push_back(e); });
    }
    void TearDown() override {
        PlayerInput::clearListener();
        // Axis values are not part of the fixture. A test that ends with a stick pushed would hand
        // its value on to the next one.
        for (const char* axis : {"Horizontal", "Vertical", "h1", "v1"}) Input::setAxis(axis, 0);
        SDL_Quit();
    }

    // The position runs from the middle of the canvas to the middle of the element, with y up,
    // while pixels count down from the top. {0, 100} therefore lands at pixel (640, 360 - 100) =
    // (640, 260).
    GameObject* element(const char* name, Vector2 at, Vector2 size) {
        GameObject* go = rt_.scene().createObject(name, canvas_->transform());
        auto* r = go->addComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        go->addComponent<Image>();
        return go;
    }

    // Pushes the events, then polls and handles them as one window frame does.
    void frame(const std::vector<SDL_Event>& events) {
        // SDL_PushEvent wants a pointer to a non-const event, hence the copy. It returns 1 for a
        // queued event, 0 for a filtered one and a negative number on error. The assertion leaves
        // only this function, not the test that called it.
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // beginFrame and endFrame are called even when there are no events, so frame({}) is how a
        // test lets a frame pass and sees what comes to rest by itself.
        input_.beginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.handle(e, layout_);
        input_.endFrame();
    }

    static SDL_Event key(SDL_Keycode sym, bool down) { return sdl_events::key(sym, down); }
    static SDL_Event mouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
        return sdl_events::mouseButton(x, y, down, button);
    }
    static SDL_Event motion(int x, int y, int dx, int dy) { return sdl_events::mouseMotion(x, y, dx, dy); }
    // SDL reports fingers as fractions of the window, so pixels are divided by its size: x = 640
    // becomes 0.5. The id is fixed, which makes a down, a motion and an up belong to one finger.
    static SDL_Event finger(Uint32 type, float x, float y, float dx = 0, float dy = 0) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x / kWidth;
        e.tfinger.y = y / kHeight;
        e.tfinger.dx = dx / kWidth;
        e.tfinger.dy = dy / kHeight;
        return e;
    }
    // Like finger(), but with an id of its own for each finger, for gestures of several. It
    // carries no dx or dy; a slide shows only in the position.
    static SDL_Event touch(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e = finger(type, x, y);
        e.tfinger.fingerId = id;
        return e;
    }
    // Needs no device: the event is filled in by hand. Values span the Sint16 range, with 32767 as
    // full push to the right or towards the player.
    static SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }
    static SDL_Event padButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }

    // The stream's events as words: "press Canvas/OkButton", "pointer down Canvas/Knob",
    // "axis Horizontal 1", "key E down".
    std::vector<std::string> heard(InputEvent::Kind only) const {
        // Indexed by the numeric value of the event's phase, so the words must stand in the order
        // of that enum.
        static const char* phases[] = {"down", "up", "click", "begin", "drag", "end"};
        std::vector<std::string> out;
        for (const InputEvent& e : heard_) {
            // One kind at a time, in order of arrival. How events of different kinds interleave
            // can't be seen from the result.
            if (e.kind != only) continue;
            switch (e.kind) {
                case InputEvent::Kind::Press: out.push_back("press " + e.name); break;
                case InputEvent::Kind::Pointer:
                    out.push_back(std::string("pointer ") + phases[static_cast<int>(e.phase)] + " " + e.name);
                    break;
                case InputEvent::Kind::Key: out.push_back("key " + e.name + (e.held ? " down" : " up")); break;
                case InputEvent::Kind::Button: out.push_back("button " + e.name + (e.held ? " down" : " up")); break;
                // Axis events get no words, so asking for that kind returns an empty list;
                // heardAxis reads them instead.
                default: break;
            }
        }
        return out;
    }
    // The last value sent for the axis. It is also 0 when none was sent, so a check for 0 tells
    // something only after a check that saw the axis move.
    float heardAxis(const std::string& name) const {
        float v = 0;
        for (const InputEvent& e : heard_)
            if (e.kind == InputEvent::Kind::Axis && e.name == name) v = e.value;
        return v;
    }

    Runtime rt_;
    Window window_;
    // Built from window_, so it must stay declared after it.
    DesktopInput input_{window_};
    UILayout layout_;
    GameObject* canvas_ = nullptr;
    GameObject* ok_ = nullptr;
    GameObject* knob_ = nullptr;
    // Counts what the OK button's own listener saw, which is the game's side of a click.
    int clicks_ = 0;
    // Grows through the whole test unless it is cleared, so a list compared late in a test holds
    // the earlier steps too.
    std::vector<InputEvent> heard_;
};

// Goes through three uses of the keyboard: keys that push the movement stick, keys that game code
// asks for by name, and a key bound to a button on the screen.
TEST_F(DesktopInputTest, KeysHoldTheMovementStickAndTheGamesKeysAndPressBoundButtons) {
    struct Case {
        SDL_Keycode sym;
        const char* axis;
        float value;
    };
    for (Case c : {Case{SDLK_w, "Vertical", 1}, Case{SDLK_UP, "Vertical", 1}, Case{SDLK_s, "Vertical", -1},
                   Case{SDLK_DOWN, "Vertical", -1}, Case{SDLK_d, "Horizontal", 1}, Case{SDLK_RIGHT, "Horizontal", 1},
                   Case{SDLK_a, "Horizontal", -1}, Case{SDLK_LEFT, "Horizontal", -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        frame({key(c.sym, true)});
        EXPECT_EQ(Input::getAxis(c.axis), c.value);
        // The same value is looked for twice, once where the game reads it and once in what a
        // recording would hold.
        EXPECT_EQ(heardAxis(c.axis), c.value);
        frame({key(c.sym, false)});
        EXPECT_EQ(Input::getAxis(c.axis), 0);
        EXPECT_EQ(heardAxis(c.axis), 0);
    }
    // Opposite keys cancel; a held key's repeats change nothing.
    SDL_Event repeat = key(SDLK_w, true);
    // SDL marks the events of a key held down this way; the first press has 0.
    repeat.key.repeat = 1;
    frame({key(SDLK_w, true), key(SDLK_s, true), repeat});
    EXPECT_EQ(Input::getAxis("Vertical"), 0);
    // Both keys are held, 1 and -1 making 0. Letting go of S must bring W's 1 back, so each key's
    // own state has to be remembered and not just the latest axis value.
    frame({key(SDLK_s, false)});
    EXPECT_EQ(Input::getAxis("Vertical"), 1);
    frame({key(SDLK_w, false)});

    // The lists compared below should start here, without the movement keys above.
    heard_.clear();
    // Game code's own keys, and Space as the Jump button.
    frame({key(SDLK_e, true), key(SDLK_SPACE, true)});
    EXPECT_TRUE(Input::getKey(KeyCode::E));
    EXPECT_TRUE(Input::getButton("Jump"));
    frame({key(SDLK_e, false), key(SDLK_SPACE, false)});
    EXPECT_FALSE(Input::getKey(KeyCode::E));
    // Compared before Return is touched, so the list holds just these two keys.
    EXPECT_EQ(heard(InputEvent::Kind::Key), (std::vector<std::string>{"key E down", "key Space down", "key E up", "key Space up"}));

    // Return presses OK as a finger would: down with the key, the click as it comes up.
    frame({key(SDLK_RETURN, true)});
    EXPECT_TRUE(ok_->getComponent<Button>()->isHeld());
    EXPECT_EQ(clicks_, 0);
    frame({key(SDLK_RETURN, false)});
    EXPECT_EQ(clicks_, 1);
    // The click is not a pointer phase in the stream: the pointer events are the down and the up,
    // and the click travels as a Press.
    EXPECT_EQ(heard(InputEvent::Kind::Pointer),
              (std::vector<std::string>{"pointer down Canvas/OkButton", "pointer up Canvas/OkButton"}));
    EXPECT_EQ(heard(InputEvent::Kind::Press), (std::vector<std::string>{"press Canvas/OkButton"}));
}

// Follows hover, press and release over the OK button's pixels, first with a release inside it and
// then with one outside.
TEST_F(DesktopInputTest, AMouseClickPressesTheButtonUnderItOnlyWhenReleasedOverIt) {
    // No button is down yet: moving over the element is enough to hover it.
    frame({motion(640, 260, 0, 0)});
    EXPECT_EQ(input_.pointerState().hovered, ok_->handle());
    frame({mouseButton(640, 260, true)});
    EXPECT_EQ(input_.pointerState().pressed, ok_->handle());
    EXPECT_TRUE(ok_->getComponent<Button>()->isHeld());
    // Ten pixels off the point of the press but still within 540..740 x 210..310, so it counts as
    // a click.
    frame({mouseButton(650, 270, false)});
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(ok_->getComponent<Button>()->isHeld());

    // Pressed on the button, let go beside it: the finger slid off, no click.
    frame({mouseButton(640, 260, true)});
    // 900 is past the button's right edge at 740. The button still receives the pointer's up, as
    // the lists below show, but no second press comes of it.
    frame({motion(900, 260, 260, 0), mouseButton(900, 260, false)});
    EXPECT_EQ(clicks_, 1);
    // An empty handle stands for nothing under the pointer.
    EXPECT_EQ(input_.pointerState().hovered, ObjectHandle{});
    EXPECT_EQ(heard(InputEvent::Kind::Press), (std::vector<std::string>{"press Canvas/OkButton"}));
    EXPECT_EQ(heard(InputEvent::Kind::Pointer),
              (std::vector<std::string>{"pointer down Canvas/OkButton", "pointer up Canvas/OkButton",
                                        "pointer down Canvas/OkButton", "pointer up Canvas/OkButton"}));
}

// The mouse and a finger go through the same three steps and must give the same axes and the same
// stream.
TEST_F(DesktopInputTest, DraggingTheStickByMouseOrFingerMovesItsAxesThroughTheStream) {
    struct Case {
        const char* what;
        // Each phase is handed over as a frame of its own, so the axes can be read in the middle
        // of the drag.
        std::function<std::vector<SDL_Event>(int phase)> events;  // 0 down, 1 move by (+60, -30) px, 2 up
    };
    const Case cases[] = {
        {"the mouse",
         [](int phase) {
             if (phase == 0) return std::vector<SDL_Event>{mouseButton(200, 560, true)};
             if (phase == 1) return std::vector<SDL_Event>{motion(260, 530, 60, -30)};
             return std::vector<SDL_Event>{mouseButton(260, 530, false)};
         }},
        {"a finger",
         [](int phase) {
             if (phase == 0) return std::vector<SDL_Event>{finger(SDL_FINGERDOWN, 200, 560)};
             if (phase == 1) return std::vector<SDL_Event>{finger(SDL_FINGERMOTION, 260, 530, 60, -30)};
             return std::vector<SDL_Event>{finger(SDL_FINGERUP, 260, 530)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases compare the whole pointer list, so the finger must not inherit the mouse's
        // events.
        heard_.clear();
        frame(c.events(0));
        frame(c.events(1));
        // 60 canvas units right and 30 up of the stick's 100: y runs up on the canvas.
        EXPECT_NEAR(Input::getAxis("Horizontal"), 0.6f, 0.02f);
        EXPECT_NEAR(Input::getAxis("Vertical"), 0.3f, 0.02f);
        EXPECT_EQ(Input::getAxis("h1"), 0) << "a drag on the stick is no look";
        // Letting go returns the stick to the middle, which also gives the next case a clean
        // start.
        frame(c.events(2));
        EXPECT_EQ(Input::getAxis("Horizontal"), 0);
        EXPECT_EQ(Input::getAxis("Vertical"), 0);
        // The drag begins with the first movement, not with the press, and the up comes before the
        // end.
        EXPECT_EQ(heard(InputEvent::Kind::Pointer),
                  (std::vector<std::string>{"pointer down Canvas/Knob", "pointer begin Canvas/Knob",
                                            "pointer drag Canvas/Knob", "pointer up Canvas/Knob",
                                            "pointer end Canvas/Knob"}));
        // The drag event carries its step in canvas units: the motion of (60, -30) pixels is
        // recorded as 60 and +30, since y turns over between window and canvas.
        auto drag = std::find_if(heard_.begin(), heard_.end(), [](const InputEvent& e) {
            return e.kind == InputEvent::Kind::Pointer && e.phase == PointerPhase::Drag;
        });
        // Stops here if there was no drag, as the lines below look into the event found.
        ASSERT_NE(drag, heard_.end());
        EXPECT_NEAR(drag->value, 60, 0.01f);
        EXPECT_NEAR(drag->value2, 30, 0.01f);
    }
}

// Two ways to turn the view: the left button away from the UI elements, and the right button even
// on top of one.
TEST_F(DesktopInputTest, DraggingOutsideTheUiOrWithTheRightButtonLooks) {
    struct Case {
        const char* what;
        int x, y;
        Uint8 button;
    };
    // (1000, 600) lies outside both the OK button and the knob.
    for (Case c : {Case{"left button on empty ground", 1000, 600, SDL_BUTTON_LEFT},
                   Case{"right button over the OK button", 640, 260, SDL_BUTTON_RIGHT}}) {
        SCOPED_TRACE(c.what);
        frame({mouseButton(c.x, c.y, true, c.button)});
        // Forty pixels right and ten down. SDL counts y downwards and v1 counts upwards, hence the
        // minus sign in the expected value.
        frame({motion(c.x + 40, c.y + 10, 40, 10)});
        EXPECT_NEAR(Input::getAxis("h1"), 40 * DesktopInput::kLookPerPixelX, 1e-5f);
        EXPECT_NEAR(Input::getAxis("v1"), -10 * DesktopInput::kLookPerPixelY, 1e-5f);
        EXPECT_NEAR(heardAxis("h1"), 40 * DesktopInput::kLookPerPixelX, 1e-5f);
        // The look lasts while the mouse moves: a still frame rests it.
        frame({});
        EXPECT_EQ(Input::getAxis("h1"), 0);
        // Released so that the next case starts with no button held.
        frame({mouseButton(c.x + 40, c.y + 10, false, c.button)});
        EXPECT_EQ(clicks_, 0);
        EXPECT_FALSE(ok_->getComponent<Button>()->isHeld());
    }
    // The recording is not cleared between the cases, so this covers both: neither drag may reach
    // a UI element.
    EXPECT_TRUE(heard(InputEvent::Kind::Pointer).empty());
}

// The events are made by hand and no pad is attached. The steps build on each other, so an axis
// keeps its last value until a later event changes it.
TEST_F(DesktopInputTest, AGamepadsSticksAreTheTwoSticksAndItsButtonsStandForKeys) {
    frame({padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767),
           padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32767)});
    // Full push has to come out as exactly 1. SDL's y axis is negative when pushed away, so
    // Vertical takes the opposite sign.
    EXPECT_EQ(Input::getAxis("Horizontal"), 1);
    EXPECT_EQ(Input::getAxis("Vertical"), 1) << "pushed away is forward";
    EXPECT_EQ(Input::getAxis("h1"), -1);
    EXPECT_EQ(heardAxis("Horizontal"), 1);
    // A stick sends events only when it moves. Its look must therefore last through a frame
    // without events, unlike the mouse's, which rests.
    frame({});
    EXPECT_EQ(Input::getAxis("h1"), -1) << "a held right stick keeps looking";
    // A thumb resting near the middle is no push.
    frame({padAxis(SDL_CONTROLLER_AXIS_LEFTX, 4000), padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0)});
    // 4000 of 32767 is about 0.12 of the way, which has to read as exactly 0 and not as a slow
    // walk.
    EXPECT_EQ(Input::getAxis("Horizontal"), 0);
    EXPECT_EQ(Input::getAxis("h1"), 0);

    frame({padButton(SDL_CONTROLLER_BUTTON_Y, true)});
    EXPECT_TRUE(Input::getButton("Jump"));
    // Y comes up and A goes down in one frame; the two must not get in each other's way.
    frame({padButton(SDL_CONTROLLER_BUTTON_Y, false), padButton(SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_FALSE(Input::getButton("Jump"));
    frame({padButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_EQ(clicks_, 1) << "A stands for Return, which presses OK";
    // A trigger is a button, down past half way.
    frame({padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 10000)});
    EXPECT_FALSE(Input::getKey(KeyCode::Z));
    frame({padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)});
    EXPECT_TRUE(Input::getKey(KeyCode::Z));
    // 15000 is about 0.46 of full travel, short of half way, yet Z stays down: a held trigger is
    // let go at a lower point than it is pressed. This keeps a finger hovering around the middle
    // from making it flutter.
    frame({padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 15000)});
    EXPECT_TRUE(Input::getKey(KeyCode::Z)) << "let back only a little, it stays down";
    frame({padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)});
    EXPECT_FALSE(Input::getKey(KeyCode::Z));
    // A alone ends at a bound button; Y and the trigger must leave no press in the stream.
    EXPECT_EQ(heard(InputEvent::Kind::Press), (std::vector<std::string>{"press Canvas/OkButton"}));
}

// This one goes through SDL's own device handling with a virtual pad, where the test above makes
// up the events.
TEST_F(DesktopInputTest, AGamepadPluggedInIsOpenedAndUnpluggingItLetsGoOfWhatItHeld) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as the controller enums have, so their constants serve as indices
    // below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // Gives a device index, or a negative number on failure. The index is a place in SDL's current
    // list, while the instance id asked for below stays with the device.
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    frame({});  // the pad's arrival
    // SDL finds a joystick by instance id only while it is open. The test never opens it, so a
    // result here means that DesktopInput did.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_TRUE(stick) << "the window did not open the pad it was told of";
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767), 0) << SDL_GetError();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED), 0);
    // Setting a virtual axis or button only stores the state; the update turns it into events for
    // the next frame to poll.
    SDL_GameControllerUpdate();
    frame({});
    EXPECT_EQ(Input::getAxis("Vertical"), 1);
    EXPECT_TRUE(Input::getButton("Jump"));

    // The stick and the button are still held at this point, and the test sends no release for
    // either.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    frame({});
    EXPECT_EQ(Input::getAxis("Vertical"), 0) << "the stick of an unplugged pad stays held";
    EXPECT_FALSE(Input::getButton("Jump")) << "the button of an unplugged pad stays held";
    // A recording must be told as well, or its replay would walk on.
    EXPECT_EQ(heardAxis("Vertical"), 0);
}

// Keys, a key-pressed button and a dragged stick are all held at once, and a single focus event
// must release them together.
TEST_F(DesktopInputTest, LosingTheFocusLetsGoOfWhatIsHeldWithoutClicking) {
    // Keys and buttons let go while the window is away never report their release.
    frame({key(SDLK_w, true), key(SDLK_e, true), key(SDLK_RETURN, true)});
    EXPECT_EQ(Input::getAxis("Vertical"), 1);
    // Takes hold of the knob while the keys stay down.
    frame({mouseButton(200, 560, true)});
    frame({motion(260, 500, 60, -60)});
    // Only Horizontal is checked here, since W and the dragged stick both push Vertical.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.6f, 0.02f);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Everything has to be at rest after this one frame; no key or button release is ever sent.
    frame({lost});
    EXPECT_EQ(Input::getAxis("Vertical"), 0);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0) << "the stick dragged by the mouse springs back";
    EXPECT_FALSE(Input::getKey(KeyCode::E));
    EXPECT_FALSE(ok_->getComponent<Button>()->isHeld());
    EXPECT_EQ(clicks_, 0) << "a key let go while away is no press";
    EXPECT_EQ(input_.pointerState().pressed, ObjectHandle{});
}

// The wheel has no held state, so its axis must add up the events of a frame and fall back by
// itself.
TEST_F(DesktopInputTest, TheMouseWheelTurnsForTheFrameOfItsEvents) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // Two steps in one frame add up: 0.1 each makes 0.2.
    frame({wheel, wheel});
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f) << "the game reads it in the frame after the events";
    frame({});
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 0);
    frame({});
    size_t wheelEvents = 0;
    // The comparison gives 0 or 1, so this counts the events with that name.
    for (const InputEvent& e : heard_) wheelEvents += e.name == "Mouse ScrollWheel";
    EXPECT_EQ(wheelEvents, 3u) << "a resting wheel sends nothing";
}

// One key is bound to two buttons that can both be on the screen, and which of them it presses
// depends on what lies on top.
TEST_F(DesktopInputTest, EscapeAndThePadsBackButtonCloseTheTopmostDialogFirst) {
    TempFolder dir("tendays-input");
    // ResumeButton is listed first and is still expected second, so the order in this list does
    // not decide while the pop-up is open. B and Start both stand for Escape.
    dir.write("input.json", R"({"keys": [{"key": "Escape", "press": ["ResumeButton", "CloseButton"]}],
                                "gamepad": {"b": "Escape", "start": "Escape"}})");
    KeyBindings bindings;
    std::string error;
    ASSERT_TRUE(bindings.load(dir.path() / "input.json", error)) << error;
    // Replaces the bindings from SetUp, so Return and the pad's A play no part in this test.
    input_.setBindings(std::move(bindings));
    // The pause panel's RESUME on the game's canvas; a pop-up over it on a canvas of its own,
    // whose X hides it.
    canvas_->getComponent<Canvas>()->sortingOrder = 1;
    std::vector<std::string> clicked;
    element("ResumeButton", {0, -100}, {200, 80})->addComponent<Button>()->addListener([&] { clicked.push_back("resume"); });
    GameObject* popup = rt_.scene().createObject("Popup");
    // 50 against the game canvas's 1 puts the pop-up on top.
    popup->addComponent<Canvas>()->sortingOrder = 50;
    // It has no RectTransform and the layout is not rebuilt: a key finds its button without
    // needing its place on the screen.
    GameObject* close = rt_.scene().createObject("CloseButton", popup->transform());
    close->addComponent<Button>()->addListener([&] {
        clicked.push_back("close");
        // Hiding the pop-up takes its button out of the running, which leaves RESUME for the
        // second press.
        popup->setActive(false);
    });
    struct Case {
        const char* hands;
        std::vector<SDL_Event> down, up;
    };
    for (const Case& c : {Case{"Escape", {key(SDLK_ESCAPE, true)}, {key(SDLK_ESCAPE, false)}},
                          Case{"the pad's B", {padButton(SDL_CONTROLLER_BUTTON_B, true)}, {padButton(SDL_CONTROLLER_BUTTON_B, false)}},
                          Case{"the pad's Start", {padButton(SDL_CONTROLLER_BUTTON_START, true)},
                               {padButton(SDL_CONTROLLER_BUTTON_START, false)}}}) {
        SCOPED_TRACE(c.hands);
        // The case before has closed it, so it has to be shown again.
        popup->setActive(true);
        clicked.clear();
        // Down and up come in separate frames, as the click falls on the way up. The first round
        // closes the pop-up, the second resumes.
        for (int i = 0; i < 2; ++i) {
            frame(c.down);
            frame(c.up);
        }
        EXPECT_EQ(clicked, (std::vector<std::string>{"close", "resume"})) << "the pop-up first, then the panel under it";
    }
}

// The gesture wants exactly three fingers that hardly move, and it reaches the game as a button
// rather than as a press on the UI.
TEST_F(DesktopInputTest, ThreeFingersTappedTogetherAreTheTapGesture) {
    struct Case {
        const char* what;
        int fingers;
        float slide;  // pixels the last finger moves before it lifts
        bool tap;
    };
    for (Case c : {Case{"three fingers", 3, 0, true}, Case{"three fingers, one sliding a little", 3, 3, true},
                   Case{"three fingers, one sliding", 3, 40, false}, Case{"two fingers", 2, 0, false},
                   Case{"four fingers", 4, 0, false}}) {
        SCOPED_TRACE(c.what);
        heard_.clear();
        // On the open field beside the buttons, as a developer's hand lands.
        std::vector<SDL_Event> down, up;
        // The fingers land at x = 900, 960, 1020 and 1080, clear of the OK button, which ends at
        // 740, and their ids count up from 10.
        for (int f = 0; f < c.fingers; ++f) down.push_back(touch(SDL_FINGERDOWN, 10 + f, 900.0f + 60 * f, 150));
        frame(down);
        // The finger that slides is the first one, id 10. With a slide of 0 the event is still
        // sent, for the place where the finger already is.
        frame({touch(SDL_FINGERMOTION, 10, 900 + c.slide, 150)});
        // Only that finger lifts somewhere else than it landed; the others come up where they went
        // down.
        for (int f = 0; f < c.fingers; ++f) up.push_back(touch(SDL_FINGERUP, 10 + f, 900.0f + 60 * f + (f ? 0 : c.slide), 150));
        frame(up);
        // The game asks for the button in a frame of its own, after the fingers' events have been
        // handled.
        rt_.frame();
        EXPECT_EQ(Input::getButtonDown("ThreeFingerTap"), c.tap);
        EXPECT_EQ(heard(InputEvent::Kind::Button),
                  c.tap ? (std::vector<std::string>{"button ThreeFingerTap down", "button ThreeFingerTap up"})
                        : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace engine
