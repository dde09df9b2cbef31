// A live runtime for the ad layer: a fresh process state (ad simulator, mediation flags,
// cross promotion), Android as the platform, the ad ids as settings, and helpers to set
// readiness, deliver SDK events and read what was shown.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "../frontend/MenuFixture.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/packages/AdSimulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

// Adds the advertising state to the menu fixture. That state outlives a single test because it is
// reached through static calls, so it is reset both before and after each one.
class AdFixture : public MenuFixture {
protected:
    // The base goes first to install the stores, and the platform is chosen after
    // Application::reset so that the reset cannot undo it.
    void SetUp() override {
        MenuFixture::SetUp();
        engine::ConsoleRegistry::resetAll();
        engine::Application::reset();
        engine::Application::setPlatform(engine::RuntimePlatform::Android);
        namespace s = catalogue::settings;
        // The ids all differ, and so do the two test devices and the two keywords, so a test can
        // tell from a request which setting it was built from. Spelling out std::pair gives the
        // braced list one element type to deduce.
        for (auto [key, value] : {std::pair{s::admob_app_id, "ca-app-pub-1111111111111111~2222222222"},
                                  std::pair{s::admob_banner_id, "ca-app-pub-1111111111111111/3333333333"},
                                  std::pair{s::admob_interstitial_id, "ca-app-pub-1111111111111111/4444444444"},
                                  std::pair{s::admob_rewarded_id, "ca-app-pub-1111111111111111/5555555555"},
                                  std::pair{s::admob_test_device_a, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
                                  std::pair{s::admob_test_device_b, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"},
                                  std::pair{s::admob_keyword_k1, "k1"}, std::pair{s::admob_keyword_k2, "k2"},
                                  std::pair{s::ironsource_app_key, "0a1b2c3d"}})
            engine::Settings::set(key, value);
    }
    // Undoes the set-up in reverse: the advertising state goes before the base detaches the
    // stores.
    void TearDown() override {
        engine::ConsoleRegistry::resetAll();
        engine::Settings::clear();
        MenuFixture::TearDown();
    }

    static void ready(engine::ads::Service s, engine::ads::Format f, bool on = true) {
        engine::ads::AdSimulator::setReady(s, f, on);
    }
    // The simulator answers with a reason when it cannot deliver, and an empty string means
    // success. The assertion returns from this helper only; the calling test goes on, marked as
    // failed.
    static void deliver(engine::ads::Service s, engine::ads::Format f, const std::string& event,
                        const std::vector<std::string>& args = {}) {
        const std::string why = engine::ads::AdSimulator::deliver(s, f, event, args);
        ASSERT_TRUE(why.empty()) << why;
    }
    // One line for each ad in the order shown, without a trailing newline, and "" when there was
    // none. Comparing the whole string therefore also catches an extra ad.
    static std::string adsShown() {
        std::string out;
        for (const auto& l : engine::ads::AdSimulator::shown()) out += (out.empty() ? "" : "\n") + l;
        return out;
    }
    // Counts lines that contain the text, whereas logged() wants the whole line to be equal.
    static int containing(const std::string& text) {
        const auto& lines = engine::Log::lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};
