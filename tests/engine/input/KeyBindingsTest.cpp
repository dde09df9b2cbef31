#include "engine/input/KeyBindings.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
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
    EXPECT_EQ(b.target(KeyCode::Escape), pause);
    resume->setActive(true);
    EXPECT_EQ(b.target(KeyCode::Escape), resume);
    EXPECT_EQ(b.target(KeyCode::Return), nullptr);
    EXPECT_EQ(b.gamepadKey("start"), KeyCode::Escape);
    EXPECT_EQ(b.gamepadKey("a"), std::nullopt);
}

TEST(KeyBindings, ABadFileIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"keys\": 3}", "'keys' is not a list"},
        {"{\"keys\": [{\"press\": [\"A\"]}]}", "keys[0]: needs a 'key' name"},
        {"{\"keys\": [{\"key\": \"Hyper\", \"press\": []}]}", "keys[0]: no key named 'Hyper'"},
        {"{\"keys\": [{\"key\": \"E\", \"press\": [1]}]}", "keys[0]: 'press' holds something that is not an object name"},
        {"{\"gamepad\": {\"a\": \"Nope\"}}", "gamepad.a: not a key name"},
    };
    TempFolder dir("tendays-keys");
    for (const Case& c : cases) {
        dir.write("input.json", c.text);
        KeyBindings b;
        std::string error;
        EXPECT_FALSE(b.load(dir.path() / "input.json", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
    KeyBindings b;
    std::string error;
    EXPECT_FALSE(b.load(dir.path() / "missing.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(KeyBindings, TheShippedFileLoads) {
    KeyBindings b;
    std::string error;
    EXPECT_TRUE(b.load(std::filesystem::path(TENDAYS_CONTENT_DIR) / "input.json", error)) << error;
    EXPECT_NE(b.buttonsFor(KeyCode::Return), nullptr);
}
