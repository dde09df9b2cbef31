#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

using namespace engine;

// An address from a downloaded descriptor is refused with a message that quotes it: on one
// line, its control characters shown, whatever it holds.
TEST(Application, ARefusedAddressIsQuotedOnOneLineWithItsControlsShown) {
    struct Case {
        std::string url, quoted;
    };
    const Case cases[] = {
        {"https://example.com/a\nwarning: forged", "\"https://example.com/a\\nwarning: forged\""},
        {"market://details?id=\x1b[2Jx", "\"market://details?id=\\x1b[2Jx\""},
        {"file:///etc/\r\x07passwd", "\"file:///etc/\\r\\x07passwd\""},
    };
    std::vector<std::string> warnings;
    Log::messageReceived().add(&warnings, [&](const LogMessage& m) {
        if (m.kind == LogKind::Warning) warnings.push_back(m.text);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        Application::reset();
        warnings.clear();
        Application::openURL(c.url);
        EXPECT_TRUE(Application::openedURLs().empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "refused to open address " + c.quoted + ": only http, https and store links are opened");

        // What is no web address never reaches the network, and its error quotes it the same.
        if (!Http::isWebUrl(c.url)) {
            auto request = Http::get(c.url);
            ASSERT_TRUE(request->networkError());
            EXPECT_EQ(request->error(), "only http and https addresses are fetched, not " + c.quoted);
        }
    }
    Log::messageReceived().remove(&warnings);
    Application::reset();
}
