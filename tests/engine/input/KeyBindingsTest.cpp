/*
 * Checks how a key is turned into the scene object it presses, and how the JSON file that says so
 * is read. A KeyBindings object is loaded from a file first, then asked for the target of a key in
 * the current Runtime's scene; the answer depends on which named objects are shown and on the
 * canvases above them. The later tests turn to the shipped content: its bindings must load, and
 * each object they name must exist in a scene or template as something that can be pressed.
 */
#include "engine/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TempFolder.h"

using namespace engine;

TEST(KeyBindings, AKeyPressesTheFirstShownObjectItNames) {
    TempFolder dir("tendays-keys");
    dir.write("input.json", R"({"keys": [{"key": "Escape", "press": ["ResumeButton", "PauseButton"]}],
                                "gamepad": {"start": "Escape"}})");
    KeyBindings b;
    std::string error;
    ASSERT_TRUE(b.load(dir.path() / "input.json", error)) << error;
    Runtime rt;
    GameObject* pause = rt.scene().createObject("PauseButton");
    GameObject* resume = rt.scene().createObject("ResumeButton");
    resume->setActive(false);
    // ResumeButton comes first in the list but is inactive, so the search moves on to the second
    // name.
    EXPECT_EQ(b.target(KeyCode::Escape), pause);
    resume->setActive(true);
    EXPECT_EQ(b.target(KeyCode::Escape), resume);
    // A key with no entry gives null, not an error.
    EXPECT_EQ(b.target(KeyCode::Return), nullptr);
    EXPECT_EQ(b.gamepadKey("start"), KeyCode::Escape);
    EXPECT_EQ(b.gamepadKey("a"), std::nullopt);
}

TEST(KeyBindings, TheButtonOnTheTopmostCanvasTakesTheKeyThenTheListsOrder) {
    TempFolder dir("tendays-keys");
    dir.write("input.json", R"({"keys": [{"key": "Escape", "press": ["ResumeButton", "CloseButton", "HomeButton"]}]})");
    KeyBindings b;
    std::string error;
    ASSERT_TRUE(b.load(dir.path() / "input.json", error)) << error;
    Runtime rt;
    auto canvas = [&](const char* name, int order) {
        GameObject* go = rt.scene().createObject(name);
        go->addComponent<Canvas>()->sortingOrder = order;
        return go;
    };
    // The game's pause panel with RESUME and HOME; a pop-up over it on a canvas of its own,
    // whose X sits in a panel of a nested canvas (laid out with its root's order).
    GameObject* game = canvas("GameUI", 1);
    GameObject* resume = rt.scene().createObject("ResumeButton", game->transform());
    GameObject* home = rt.scene().createObject("HomeButton", game->transform());
    GameObject* promo = canvas("Promo", 50);
    GameObject* panel = rt.scene().createObject("Panel", promo->transform());
    // If the nested canvas's own order counted, -5 would put the X below GameUI's 1. It has to
    // take the 50 of its root.
    panel->addComponent<Canvas>()->sortingOrder = -5;
    GameObject* close = rt.scene().createObject("CloseButton", panel->transform());
    // A button on no canvas at all is below every canvas.
    GameObject* loose = rt.scene().createObject("CloseButton");
    struct Case {
        std::vector<GameObject*> shown;
        GameObject* pressed;
    };
    // With home and loose shown, the list alone would choose loose, as CloseButton comes before
    // HomeButton; home wins because it is on a canvas. With resume and home on the same canvas,
    // the list's order decides.
    for (const Case& c : {Case{{resume, home, close, loose}, close}, Case{{resume, home, loose}, resume},
                          Case{{home, loose}, home}, Case{{loose}, loose}, Case{{}, nullptr}}) {
        // All four are set for each case, so nothing shown by the case before is left over.
        for (GameObject* go : {resume, home, close, loose})
            go->setActive(std::find(c.shown.begin(), c.shown.end(), go) != c.shown.end());
        EXPECT_EQ(b.target(KeyCode::Escape), c.pressed) << c.shown.size() << " shown";
    }
    // Hidden with its canvas, the pop-up's X no longer takes the key.
    for (GameObject* go : {resume, close}) go->setActive(true);
    // The X keeps its own active flag and only its ancestor is switched off, so the target must be
    // judged by the whole chain of parents.
    promo->setActive(false);
    EXPECT_EQ(b.target(KeyCode::Escape), resume);
}

TEST(KeyBindings, ABadFileIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text is matched anywhere in the message, so a path may stand before it. Columns count
    // from 1: in the list entry, column 17 is the opening quote of "press", where a comma was due;
    // in the unclosed object of 11 characters, column 12 is just past the end.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"keys\": 3}", "'keys' is not a list"},
        {"{\"keys\": [{\"press\": [\"A\"]}]}", "keys[0]: needs a 'key' name"},
        {"{\"keys\": [{\"key\": \"Hyper\", \"press\": []}]}", "keys[0]: no key named 'Hyper'"},
        {"{\"keys\": [{\"key\": \"E\", \"press\": [1]}]}", "keys[0]: 'press' holds something that is not an object name"},
        {"{\"gamepad\": {\"a\": \"Nope\"}}", "gamepad.a: not a key name"},
        // Where a syntax error is, as the other content files say it.
        {"{\n  \"keys\": [\n    {\"key\": \"E\" \"press\": []}\n  ]\n}", "input.json: line 3, column 17: malformed JSON"},
        {"{\"keys\": []", "input.json: line 1, column 12: malformed JSON"},
        // What the file names is quoted with its controls shown.
        {"{\"keys\": [{\"key\": \"\\u001b[2J\", \"press\": []}]}", "keys[0]: no key named '\\x1b[2J'"},
        {"{\"gamepad\": {\"a\\nerror: forged\": \"E!\"}}", "gamepad.a\\nerror: forged: not a key name"},
    };
    TempFolder dir("tendays-keys");
    for (const Case& c : cases) {
        dir.write("input.json", c.text);
        KeyBindings b;
        std::string error;
        EXPECT_FALSE(b.load(dir.path() / "input.json", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        // A raw escape or newline from the file would let its text recolour the terminal or pass
        // for a log line of its own.
        EXPECT_EQ(error.find_first_of("\x1b\n"), std::string::npos) << error;
    }
    KeyBindings b;
    std::string error;
    // A missing file must be told apart from a malformed one.
    EXPECT_FALSE(b.load(dir.path() / "missing.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(KeyBindings, TheShippedFileLoads) {
    KeyBindings b;
    std::string error;
    EXPECT_TRUE(b.load(std::filesystem::path(TENDAYS_CONTENT_DIR) / "input.json", error)) << error;
    // A file with no keys could load as well, so one binding is asked for too.
    EXPECT_NE(b.buttonsFor(KeyCode::Return), nullptr);
}

namespace {
// The names of the objects with a button or toggle in the scenes and templates.
void collectPressable(const nlohmann::json& j, std::set<std::string>& names) {
    // Walks the whole tree, since children may sit at any depth. A name counts only when it stands
    // in the same object as a components list holding a Button or Toggle.
    if (j.is_object()) {
        // The type checks come before the reads because get and value throw on JSON of the wrong
        // kind.
        if (j.contains("name") && j["name"].is_string() && j.contains("components") && j["components"].is_array())
            for (const auto& c : j["components"])
                if (c.is_object() && (c.value("class", "") == "Button" || c.value("class", "") == "Toggle"))
                    names.insert(j["name"].get<std::string>());
        for (const auto& [k, v] : j.items()) collectPressable(v, names);
    } else if (j.is_array()) {
        for (const auto& v : j) collectPressable(v, names);
    }
}
}  // namespace

TEST(KeyBindings, EveryObjectTheShippedKeysPressIsAButtonOrToggleOfTheGame) {
    const std::filesystem::path content(TENDAYS_CONTENT_DIR);
    std::set<std::string> pressable;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions off, a file that does not parse gives a discarded value, neither
            // object nor array, and so adds no names.
            collectPressable(nlohmann::json::parse(in, nullptr, false), pressable);
        }
    // Shows that the scan found the game's buttons at all; otherwise each binding below would fail
    // and hide the real cause.
    ASSERT_TRUE(pressable.count("PauseButton"));
    std::ifstream in(content / "input.json");
    // Parsed with exceptions on, unlike the scenes: a malformed bindings file must fail the test,
    // not leave it with nothing to check.
    const nlohmann::json bindings = nlohmann::json::parse(in);
    for (const auto& entry : bindings["keys"])
        for (const auto& name : entry["press"])
            EXPECT_TRUE(pressable.count(name.get<std::string>()))
                << entry["key"] << " presses " << name << ", which no scene or template has as a button or toggle";
}
