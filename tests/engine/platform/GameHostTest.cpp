#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GameHost.h"
#include "tests/support/TempFolder.h"

using namespace engine;

// A finished game host takes its log lines and its events in memory with it (the next host
// in the process, a soak round or a script, would find a run's thousands of lines still in
// the heap); the install's analytics file keeps the events.
TEST(GameHostRecords, AFinishedHostLeavesNoLinesOrEventsInMemory) {
    TempFolder data{"tendays-host-records"};
    {
        GameHostOptions options;
        options.dataDir = data.path();
        GameHost host(options);
        ASSERT_TRUE(host.start()) << host.error();
        Log::info("a line of this run");
        Analytics::customEvent("Level Number Of Gameplay", {{"Level Number", 1}});
        ASSERT_FALSE(Log::lines().empty());
        ASSERT_EQ(Analytics::sent().size(), 1u);
    }
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_TRUE(Analytics::sent().empty());
    std::ifstream in(data.path() / Analytics::kFileName);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("Level Number Of Gameplay"), std::string::npos);
}
