#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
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
