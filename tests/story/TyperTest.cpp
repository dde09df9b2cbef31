#include "story/Typer.h"

#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::SurvivalWorld;

namespace {
// A strip's line carrying its typewriter and NEXT enabler, and a line with a typewriter only.
const char* const kScene = R"({"objects": [
  {"name": "Line", "components": [{"class": "Text"}, {"class": "Typer", "UIText": "Line:Text"},
                                  {"class": "NextBtnEnabler", "NextBtn": "Next"}]},
  {"name": "Next", "components": [{"class": "Image", "enabled": false}, {"class": "Button", "enabled": false}]},
  {"name": "Bare", "components": [{"class": "Text"}, {"class": "Typer", "UIText": "Bare:Text"}]}]})";

struct Typing : ::testing::Test {
    SurvivalWorld w;
    Typer* typer = nullptr;
    engine::Text* text = nullptr;
    engine::Button* next = nullptr;
    void SetUp() override {
        w.load(kScene);
        w.rt.frame();
        typer = w.get<Typer>("Line");
        text = w.get<engine::Text>("Line");
        next = w.get<engine::Button>("Next");
    }
    // Starts typing `line` as a caller does: the full line set first, then type_().
    void type(const std::string& line) {
        text->text = line;
        typer->type_();
    }
    static float now() { return engine::Time::timeSinceLevelLoad(); }
    // Runs frames until the enabler has been called (or for `limit` seconds).
    void untilEnabled(float limit) {
        const float from = now();
        while (w.traced("enable") == 0 && now() - from < limit) w.rt.frame();
    }
};
}  // namespace

TEST_F(Typing, TwentyCharactersCallTheEnablerAtOneSecondAndNextIsBackHalfASecondLater) {
    const float t0 = now();
    type("Go & reach the cave!");
    EXPECT_EQ(text->text, "G");  // the full line never flashes
    w.run(0.48);
    EXPECT_EQ(text->text, "Go & reach");
    untilEnabled(2);
    EXPECT_NEAR(now() - t0, 1.0f, 1.0f / 60);
    EXPECT_EQ(text->text, "Go & reach the cave!");
    w.run(0.45);
    EXPECT_FALSE(next->enabled());
    w.run(0.07);
    EXPECT_TRUE(next->enabled());
    EXPECT_EQ(w.traced("enable"), 1);
}

TEST_F(Typing, APauseFreezesTypingWhereItStood) {
    type("Grind the stones");
    w.run(0.3);
    const std::string before = text->text;
    engine::Time::setTimeScale(0);
    w.run(2);
    EXPECT_EQ(text->text, before);
    EXPECT_EQ(w.traced("enable"), 0);
    engine::Time::setTimeScale(1);
    w.run(1);
    EXPECT_EQ(text->text, "Grind the stones");
    EXPECT_EQ(w.traced("enable"), 1);
}

// An empty line has no last character to wait for; it brings NEXT back all the same.
TEST_F(Typing, AnEmptyLineCallsTheEnablerAtOnce) {
    type("");
    EXPECT_EQ(w.traced("enable"), 1);
    EXPECT_EQ(text->text, "");
    w.run(0.52);
    EXPECT_TRUE(next->enabled());
}

TEST_F(Typing, CharactersAreTypedWholeAndCountOnce) {
    const float t0 = now();
    type("Caf\xC3\xA9!");  // five characters, one of them two bytes long
    w.run(0.17);
    EXPECT_EQ(text->text, "Caf\xC3\xA9");
    untilEnabled(1);
    EXPECT_NEAR(now() - t0, 0.25f, 1.0f / 60);
    EXPECT_EQ(text->text, "Caf\xC3\xA9!");
}

TEST_F(Typing, WithoutAnEnablerTheLineIsTypedAndNothingElse) {
    auto* bare = w.get<Typer>("Bare");
    w.get<engine::Text>("Bare")->text = "Yes sir";
    bare->type_();
    w.run(1);
    EXPECT_EQ(w.get<engine::Text>("Bare")->text, "Yes sir");
    EXPECT_EQ(w.traced("enable"), 0);
}
