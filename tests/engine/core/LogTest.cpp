#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using namespace engine;

// A session of hours keeps tracing: the lines kept in memory stay bounded, keep the newest in
// the order written, and the message event still hears every line.
TEST(LogRecord, TheKeptLinesAreBoundedAndKeepTheNewest) {
    Log::clearLines();
    int heard = 0;
    const int token = 0;
    Log::messageReceived().add(&token, [&](const LogMessage&) { ++heard; });
    const int written = static_cast<int>(Log::kKeptLines) * 2 + 7;
    for (int i = 0; i < written; ++i) Log::info("line " + std::to_string(i));
    Log::messageReceived().remove(&token);
    const auto& lines = Log::lines();
    EXPECT_LE(lines.size(), Log::kKeptLines);
    EXPECT_GE(lines.size(), Log::kKeptLines / 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "line " + std::to_string(written - 1));
    EXPECT_EQ(lines.front(), "line " + std::to_string(written - static_cast<int>(lines.size())));
    EXPECT_EQ(heard, written);
    Log::clearLines();
}
