#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameHost.h"
#include "tests/support/TempFolder.h"

using namespace engine;

// A long session keeps sending events: the record in memory stays bounded and keeps the
// newest, while the file keeps every line.
TEST(AnalyticsRecord, TheRecordInMemoryIsBoundedAndKeepsTheNewest) {
    TempFolder temp{"tendays-analytics"};
    Application::reset();
    Application::setPersistentDataPath(temp.path());
    Analytics::reset();
    const int sent = static_cast<int>(Analytics::kKeptEvents) * 3 + 7;
    for (int i = 0; i < sent; ++i) Analytics::customEvent("Level Number Of Gameplay", {{"Level Number", i}});
    EXPECT_LE(Analytics::sent().size(), Analytics::kKeptEvents);
    EXPECT_GE(Analytics::sent().size(), Analytics::kKeptEvents / 2);
    EXPECT_NE(Analytics::sent().back().find("\"Level Number\":" + std::to_string(sent - 1)), std::string::npos)
        << Analytics::sent().back();
    std::ifstream in(temp.path() / Analytics::kFileName);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, sent);
    Analytics::reset();
}

// The record mirrors one install's file: a second game host in the same process (the soak,
// a console script after another) starts with its own.
TEST(AnalyticsRecord, ANewGameHostStartsItsOwnRecord) {
    TempFolder first{"tendays-analytics-a"}, second{"tendays-analytics-b"};
    {
        GameHostOptions options;
        options.dataDir = first.path();
        GameHost host(options);
        Analytics::customEvent("Level Number Of Gameplay", {{"Level Number", 1}});
        ASSERT_EQ(Analytics::sent().size(), 1u);
    }
    GameHostOptions options;
    options.dataDir = second.path();
    GameHost host(options);
    EXPECT_TRUE(Analytics::sent().empty());
    std::ifstream in(first.path() / Analytics::kFileName);
    std::string line;
    EXPECT_TRUE(std::getline(in, line)) << "the first install's file keeps its event";
}
