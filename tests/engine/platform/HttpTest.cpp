/*
 * Drives the static Http interface with answers that need no network: canned ones set by
 * Http::serve and files from a bundle folder. The fixture installs the bundle before each test, a
 * test adds its own canned answers or limits, and fetch turns the finished request into a plain
 * Answer to compare. These settings belong to the process, not to a request, so they have to be
 * undone after each test.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/TempFolder.h"

using engine::Http;
using engine::HttpAnswer;

namespace {
// Requests answered without a network are done at once.
struct Answer {
    bool networkError;
    long status;
    std::string body;
};
Answer fetch(const std::string& url) {
    auto r = Http::get(url);
    // Polls for up to 2000 sleeps of 1 ms, so a request that hangs fails the check below instead
    // of blocking the run.
    for (int i = 0; i < 2000 && !r->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(r->isDone()) << url;
    return {r->networkError(), r->status(), r->body()};
}

class HttpTest : public ::testing::Test {
protected:
    TempFolder temp{"tendays-http"};
    void SetUp() override {
        temp.write("bundle/a.json", "{}");
        // Sits beside the bundle folder, so the ../ addresses point at a file that exists: a 404
        // there means refusal, not absence.
        temp.write("secret.txt", "secret");
        Http::setBundle("https://sample.example/", temp.path() / "bundle");
    }
    void TearDown() override {
        Http::clearBundle();
        Http::clearServed();
        // Empty braces put value-initialised limits back, so a small body cap can't fail later
        // tests.
        Http::setLimits({});
    }
};
}  // namespace

TEST_F(HttpTest, TheBundleAnswersPlainFileNamesOnly) {
    const Answer a = fetch("https://sample.example/a.json");
    EXPECT_FALSE(a.networkError);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "{}");
    for (const char* url : {"https://sample.example/../secret.txt", "https://sample.example/%2e%2e/secret.txt",
                            "https://sample.example/sub/a.json", "https://sample.example/", "https://sample.example/a.json?x"}) {
        const Answer b = fetch(url);
        EXPECT_EQ(b.status, 404) << url;
        EXPECT_EQ(b.body, "") << url;
    }
}

TEST_F(HttpTest, CannedAnswersComeFirstAndTheStarTakesTheRest) {
    // The bundle also holds a.json, with status 200, so a 500 shows that the canned answer won.
    Http::serve("https://sample.example/a.json", HttpAnswer{false, 500, "down"});
    Http::serve("*", HttpAnswer{true, 0, ""});
    const Answer served = fetch("https://sample.example/a.json");
    EXPECT_EQ(served.status, 500);
    EXPECT_EQ(served.body, "down");
    EXPECT_TRUE(fetch("https://elsewhere.example/x").networkError);
}

TEST_F(HttpTest, TheStarComesBeforeTheBundle) {
    // A test that takes the network away takes the content's sample files with it.
    Http::serve("*", HttpAnswer{true, 0, ""});
    EXPECT_TRUE(fetch("https://sample.example/a.json").networkError);
}

TEST_F(HttpTest, OnlyWebAddressesAreFetched) {
    // The last address has an accepted scheme but nothing after it.
    for (const char* url : {"file:///etc/hostname", "ftp://example.org/x", "gopher://x", "/etc/hostname", "http://"}) {
        EXPECT_FALSE(Http::isWebUrl(url)) << url;
        EXPECT_TRUE(fetch(url).networkError) << url;
    }
    EXPECT_TRUE(Http::isWebUrl("HTTPS://example.org/a"));
}

TEST_F(HttpTest, ARequestsOwnLimitsOnlyTighten) {
    Http::serve("https://sample.example/five", HttpAnswer{false, 200, "12345"});
    // The third value caps the body at 5 bytes, exactly the length of the canned one.
    Http::setLimits({5000, 20000, 5});
    struct Case {
        size_t requestCap;
        bool fails;
    };
    // The cap is inclusive: 5 bytes pass a cap of 5 and fail a cap of 4. A request cap of 100 fits
    // within neither limit being exceeded, so it passes.
    for (const Case c : {Case{5, false}, Case{4, true}, Case{100, false}}) {
        engine::HttpLimits limits;
        limits.maxBodyBytes = c.requestCap;
        auto r = Http::get("https://sample.example/five", limits);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->networkError(), c.fails) << c.requestCap;
        // A body over the cap counts as nothing received, not as a truncated part.
        EXPECT_EQ(r->bytesReceived(), c.fails ? 0u : 5u) << c.requestCap;
        if (c.fails) {
            EXPECT_EQ(r->error(), "the body is larger than 4 bytes");
        }
    }
    Http::setLimits({5000, 20000, 4});  // a canned answer keeps to the process-wide cap too
    EXPECT_TRUE(fetch("https://sample.example/five").networkError);
}
