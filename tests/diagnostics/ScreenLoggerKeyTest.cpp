/*
 * Checks that a configured key opens and closes a panel, and that a key name the input doesn't
 * know is reported. The fixture builds a scene around the key name and runs one frame, and the
 * tests then press and release keys between frames. Key state is shared outside the fixture, so
 * each press has to be released again.
 */
#include "diagnostics/ScreenLoggerKey.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

namespace {
struct KeyWorld {
    engine::Runtime rt;
    engine::ContentLibrary lib{"/nonexistent-content"};
    explicit KeyWorld(const std::string& key) {
        std::string error;
        auto scene = lib.loadSceneText("Keys", R"({"objects": [{"name": "Console", "components": [
            {"class": "ScreenLoggerKey", "key": ")" + key + R"(", "panel": "Console/Panel"}],
            "children": [{"name": "Panel", "active": false}]}]})", "fixture.json", error);
        EXPECT_TRUE(scene) << error;
        rt.setScene(std::move(scene));
        // Clearing the log after the scene is set but before the first frame leaves just what that
        // frame reports, which lets a test expect exactly one line.
        engine::Log::clearLines();
        rt.frame();
    }
    bool open() { return rt.scene().findByPath("Console/Panel")->activeSelf(); }
    // The press and the release each get a frame of their own, so the next tap counts as a new
    // press.
    void tap(const char* key) {
        engine::Input::setKey(key, true);
        rt.frame();
        engine::Input::setKey(key, false);
        rt.frame();
    }
};
}  // namespace

TEST(ScreenLoggerKey, TheKeyOpensAndClosesThePanel) {
    KeyWorld w("F1");
    EXPECT_FALSE(w.open());
    w.tap("F1");
    EXPECT_TRUE(w.open());
    engine::Input::setKey("F1", true);  // held: one flip, not one per frame
    w.rt.frames(5);
    engine::Input::setKey("F1", false);
    EXPECT_FALSE(w.open());
    w.tap("E");
    EXPECT_FALSE(w.open());
}

TEST(ScreenLoggerKey, AnUnknownKeyNameIsReported) {
    KeyWorld w("Tilde");
    EXPECT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_NE(engine::Log::lines()[0].find("no key named 'Tilde'"), std::string::npos);
    // A name that isn't known does not fall back to some other key: F1 has no effect here.
    w.tap("F1");
    EXPECT_FALSE(w.open());
}
