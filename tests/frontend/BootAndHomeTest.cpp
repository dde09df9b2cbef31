/*
 * Follows the way from the boot object to the menu and from the menu's buttons onwards. Loading is
 * woken by hand and frames are run until it asks for the next scene, while Home is opened from
 * scene text and its handlers are called directly. The outcome is read from what the fixtures and
 * Application record: scenes loaded, addresses opened, clicks heard and a request to quit.
 * Platform, settings and time scale are shared between tests, so tests set the ones they depend
 * on.
 */
#include <nlohmann/json.hpp>

#include "MenuFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Time.h"
#include "frontend/Home.h"
#include "frontend/Loading.h"

using engine::Application;

class BootAndHomeTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Application::reset();
        engine::Settings::set(catalogue::settings::more_apps_url, "market://search?q=pub:Test+Maker");
        engine::Settings::set(catalogue::settings::privacy_policy_url, "https://example.org/privacy");
    }
    void TearDown() override {
        // The platform and the settings outlive the test object, so what a test changed has to be
        // put back for the next one.
        Application::setPlatform(engine::RuntimePlatform::Android);
        engine::Settings::clear();
        MenuFixture::TearDown();
    }
    void boot() {
        engine::GameObject* go = rt.scene().createObject("Boot", nullptr, true);
        auto* loading = go->addComponent<Loading>();
        loading->SceneName = catalogue::scenes::Home;
        auto receiver = std::make_shared<engine::ObjectTemplate>();
        receiver->name = "IronSourceEvents";
        // The template's data repeats the name, which is how the created object is found
        // afterwards.
        receiver->data = std::make_shared<const nlohmann::json>(nlohmann::json{{"name", "IronSourceEvents"}});
        loading->Iron_Source_Manager_ = receiver;
        // Waking comes last, so that Loading finds its scene name and receiver already filled in.
        rt.scene().wake(go);
    }
};

TEST_F(BootAndHomeTest, BootKeepsTheScreenAwakeAndOpensTheMenuAfterThreeSeconds) {
    engine::Time::setTimeScale(0.0f);
    boot();
    // Checked before any frame has run: waking the object is enough to restore the time scale from
    // 0.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    rt.frame();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    while (rt.clock().time < 2.9) rt.frame();
    // Frames need not land exactly on 3 seconds, so the load is bracketed: not yet at 2.9, done by
    // 3.1.
    EXPECT_TRUE(loaded.empty());
    while (rt.clock().time < 3.1) rt.frame();
    EXPECT_EQ(loaded, std::vector<std::string>{catalogue::scenes::Home});
}

TEST_F(BootAndHomeTest, OnlyPhonesGetTheIronSourceReceiver) {
    const std::pair<engine::RuntimePlatform, bool> cases[] = {{engine::RuntimePlatform::Android, true},
                                                              {engine::RuntimePlatform::IPhonePlayer, true},
                                                              {engine::RuntimePlatform::Desktop, false}};
    for (auto [platform, created] : cases) {
        SCOPED_TRACE(Application::platformName(platform));
        // A fresh scene for each platform, or the receiver made for an earlier one would still be
        // found on Desktop. The platform is set before boot() because the receiver is looked for
        // right after it, with no frame in between.
        rt.setScene(std::make_unique<engine::Scene>("Boot"));
        Application::setPlatform(platform);
        boot();
        EXPECT_EQ(rt.scene().findAny("IronSourceEvents") != nullptr, created);
    }
}

TEST_F(BootAndHomeTest, HomeButtons) {
    struct Case {
        void (Home::*button)();
        int clicks;
        std::vector<std::string> opened;
        bool quits;
    };
    // The count is of click sounds: some handlers play one and others stay silent, whether or not
    // they open anything. Only the yes button of the exit dialog asks to quit.
    const Case cases[] = {
        {&Home::MoreButton_OnClickListener, 1, {"market://search?q=pub:Test+Maker"}, false},
        {&Home::Privacy, 0, {"https://example.org/privacy"}, false},
        {&Home::FeedbackButton_OnClickListener, 1, {}, false},
        {&Home::SendFeedbackMail, 0, {}, false},
        {&Home::Exit_NoButton_OnClickListener, 1, {}, false},
        {&Home::POpUpCross, 0, {}, false},
        {&Home::Exit_YesButton_OnClickListener, 1, {}, true},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n];
        // Opened addresses, the quit request and the sound log add up across cases, so each case
        // starts by emptying them.
        Application::reset();
        engine::AudioLog::clear();
        open(R"([{"name": "Loading", "active": false},
                 {"name": "Home", "components": [{"class": "Home", "clickSound": "click", "Loading_": "Loading"}]}])");
        (one<Home>()->*c.button)();
        rt.frames(2);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(Application::openedURLs(), c.opened);
        EXPECT_EQ(Application::quitRequested(), c.quits);
        EXPECT_TRUE(loaded.empty());
        EXPECT_FALSE(shown("Loading"));
    }
}

TEST_F(BootAndHomeTest, PlayOpensTheSurvivalSelection) {
    engine::Time::setTimeScale(0.0f);
    open(R"([{"name": "Loading", "active": false},
             {"name": "Home", "components": [{"class": "Home", "clickSound": "click", "Loading_": "Loading"}]}])");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    one<Home>()->PlayButton_OnClickListener();
    EXPECT_EQ(clicks(), 1);
    // The loading picture is up at once, while the scene itself is only checked for after two more
    // frames.
    EXPECT_TRUE(shown("Loading"));
    rt.frames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{catalogue::scenes::LevelSelection_Survival});
}
