/*
 * Checks an on-screen log panel that listens to the engine's log and writes the messages into a
 * text box. The fixture loads the panel, runs a frame so that it starts listening, and empties the
 * box. Tests then write log messages and read the text straight away, with no frame in between.
 * They cover which kinds are written, how the text is trimmed to 15000 units, and how pausing,
 * hiding, dragging and disabling affect it.
 */
#include "diagnostics/UpdateLogInText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"

namespace {
// Header has no component of its own, so a drag on it has to be handled further up. The log area
// is a child of Panel, which lets it be hidden while the buttons stay.
const char* const kPanelScene = R"({"objects": [
  {"name": "Logger", "components": [{"class": "UpdateLogInText", "textBox": "Logger/Panel/Area/Content:Text",
     "screenLoggerParent": "Logger/Panel", "logArea": "Logger/Panel/Area:ScrollView", "hideCanvasBtn": "Logger/Panel/Hide:Button"}],
   "children": [
    {"name": "Panel", "components": [{"class": "RectTransform", "anchoredPosition": [10, 20]}], "children": [
      {"name": "Header"},
      {"name": "Pause", "children": [{"name": "Label", "components": [{"class": "Text", "text": "Pause"}]}]},
      {"name": "Hide", "components": [{"class": "Button"}], "children": [{"name": "Label", "components": [{"class": "Text", "text": "Hide"}]}]},
      {"name": "Area", "components": [{"class": "ScrollView", "content": "Logger/Panel/Area/Content:RectTransform"}],
       "children": [{"name": "Content", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]}]}]}
]})";

struct PanelWorld {
    engine::Runtime rt;
    engine::ContentLibrary lib{"/nonexistent-content"};
    UpdateLogInText* panel = nullptr;

    PanelWorld() {
        std::string error;
        auto scene = lib.loadSceneText("Panel", kPanelScene, "fixture.json", error);
        EXPECT_TRUE(scene) << error;
        rt.setScene(std::move(scene));
        rt.frame();
        panel = rt.scene().findByPath("Logger")->getComponent<UpdateLogInText>();
        // Anything logged while the scene started is dropped, so the tests can compare the whole
        // text.
        text().clear();
    }
    std::string& text() { return panel->textBox->text; }
    engine::GameObject* obj(const std::string& path) { return rt.scene().findByPath(path); }
};
}  // namespace

TEST(UpdateLogInText, KindsAndToggles) {
    struct Case {
        engine::LogKind kind;
        bool showError, showStack;
        const char* written;
    };
    // The stack follows its message and is never written alone: an error with errors switched off
    // leaves nothing even with the stack on. Warnings and exceptions write nothing under either
    // toggle.
    const Case cases[] = {
        {engine::LogKind::Log, false, false, "tree cut\n"},
        {engine::LogKind::Log, false, true, "tree cut\n<color=green>at Player.cut</color> \n"},
        {engine::LogKind::Error, false, true, ""},
        {engine::LogKind::Error, true, false, "<color=red>tree cut</color> \n"},
        {engine::LogKind::Error, true, true, "<color=red>tree cut</color> \n<color=green>at Player.cut</color> \n"},
        {engine::LogKind::Warning, true, true, ""},
        {engine::LogKind::Exception, true, true, ""},
    };
    for (const Case& c : cases) {
        PanelWorld w;
        w.panel->toggleErrorLog(c.showError);
        w.panel->toggleStack(c.showStack);
        engine::Log::write(c.kind, "tree cut", "at Player.cut");
        EXPECT_EQ(w.text(), c.written) << static_cast<int>(c.kind) << c.showError << c.showStack;
    }
}

TEST(UpdateLogInText, KeepsTheNewest15000Characters) {
    PanelWorld w;
    // The tag has 11 characters and 11 + 14988 = 14999, one below the limit, so the first newline
    // just fits.
    w.text() = "<color=red>" + std::string(14988, 'a');  // 14999
    engine::trace("");                                    // + "\n" = 15000: nothing trimmed
    EXPECT_EQ(w.text().size(), 15000u);
    EXPECT_EQ(w.text().substr(0, 11), "<color=red>");
    engine::trace("");  // 15001: exactly one from the front, cutting the tag in half
    EXPECT_EQ(w.text().size(), 15000u);
    EXPECT_EQ(w.text().substr(0, 10), "color=red>");
    EXPECT_EQ(w.text().substr(w.text().size() - 2), "\n\n");
}

TEST(UpdateLogInText, TrimsOnEveryMessageTakenEvenWhenNothingIsWritten) {
    PanelWorld w;
    w.text() = std::string(15005, 'b');
    // The exception adds no text, but taking it still trims the five characters above the limit.
    engine::Log::write(engine::LogKind::Exception, "boom", "at main");
    EXPECT_EQ(w.text(), std::string(15000, 'b'));
}

TEST(UpdateLogInText, CountsInUtf16Units) {
    EXPECT_EQ(UpdateLogInText::utf16Length("abc"), 3u);
    // An accented é is two bytes in UTF-8 but one UTF-16 unit, so these five bytes count as 3. The
    // emoji below takes four bytes and two units.
    EXPECT_EQ(UpdateLogInText::utf16Length("\xC3\xA9t\xC3\xA9"), 3u);     // été
    EXPECT_EQ(UpdateLogInText::utf16Length("\xF0\x9F\x94\xA5!"), 3u);    // a fire emoji is two units
    PanelWorld w;
    w.text() = "\xF0\x9F\x94\xA5" + std::string(14998, 'c');  // 15000 units
    // The newline makes 15001 units. Cutting one would split the emoji's surrogate pair, so both
    // of its units go and 14999 remain.
    engine::trace("");  // one unit too many: the emoji goes whole, never half of it
    EXPECT_EQ(w.text(), std::string(14998, 'c') + "\n");
}

TEST(UpdateLogInText, PausedMessagesAreLostNotQueued) {
    PanelWorld w;
    auto label = engine::Ref<engine::Text>(w.obj("Logger/Panel/Pause/Label")->getComponent<engine::Text>());
    // The label names what the next press will do, so it reads Resume while the log is paused.
    w.panel->PauseAndResumeLog(label);
    EXPECT_EQ(label->text, "Resume");
    engine::trace("while paused");
    w.panel->PauseAndResumeLog(label);
    EXPECT_EQ(label->text, "Pause");
    engine::trace("after");
    EXPECT_EQ(w.text(), "after\n");
}

TEST(UpdateLogInText, ClearHideAndShow) {
    PanelWorld w;
    engine::trace("one");
    w.panel->clearAllLog();
    EXPECT_EQ(w.text(), "");
    w.panel->toggleScreenLogger();
    EXPECT_FALSE(w.obj("Logger/Panel/Area")->activeSelf());
    EXPECT_EQ(w.obj("Logger/Panel/Hide/Label")->getComponent<engine::Text>()->text, "Show");
    engine::trace("hidden but kept");  // the panel still listens with its log area hidden
    w.panel->toggleScreenLogger();
    EXPECT_TRUE(w.obj("Logger/Panel/Area")->activeSelf());
    EXPECT_EQ(w.obj("Logger/Panel/Hide/Label")->getComponent<engine::Text>()->text, "Hide");
    EXPECT_EQ(w.text(), "hidden but kept\n");
}

TEST(UpdateLogInText, DraggingTheHeaderMovesThePanelAndSaysSo) {
    PanelWorld w;
    // The result is true because a handler above Header took the drag.
    EXPECT_TRUE(engine::UIEvents::dragBy(w.obj("Logger/Panel/Header"), {15, -5}));
    auto* rect = w.obj("Logger/Panel")->getComponent<engine::RectTransform>();
    // The panel moves by the drag itself: (10, 20) plus (15, -5) gives (25, 15).
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{25, 15}));
    EXPECT_EQ(w.text(), "On Drag\n");
    // A drag inside the log area scrolls it instead.
    engine::UIEvents::dragBy(w.obj("Logger/Panel/Area/Content"), {0, 40});
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{25, 15}));
}

TEST(UpdateLogInText, StopsListeningWhenDisabled) {
    PanelWorld w;
    w.panel->setEnabled(false);
    engine::trace("unheard");
    // Enabling it again resumes listening from that moment; the message sent in between is not
    // caught up on.
    w.panel->setEnabled(true);
    engine::trace("heard");
    EXPECT_EQ(w.text(), "heard\n");
}
