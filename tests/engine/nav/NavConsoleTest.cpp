/*
 * Runs a whole play script against a small content folder built on the spot and expects it to
 * pass. The script loads the scene, sends the agent round the wall by setting its destination,
 * places it on another object and finally disables it. Script expectations do the checking, so the
 * C++ side looks only at the final status and prints the script's output on failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/console/ScriptRunner.h"
#include "tests/engine/nav/NavFixtures.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

// Scripts drive agents by their console names: destination, remaining distance, place.
TEST(NavConsole, ScriptsWalkAndPlaceAgents) {
    navtest::GeometryFeed feed(navtest::fieldWithWall());
    TempFolder temp("tendays-nav-console");
    const fs::path root = temp.path();
    fs::create_directories(root / "content/scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the runner opens them.
    std::ofstream(root / "content/build.json") << R"({"scenes": ["Field"]})";
    std::ofstream(root / "content/settings.json") << "{}";
    std::ofstream(root / "content/scenes/Field.json") << R"({"objects": [
        {"name": "Wolf", "position": [-8, 0, 0], "components": [{"class": "NavAgent", "speed": 5}]},
        {"name": "Den", "position": [-12, 0, 12]}]})";
    // The separate wait for zero velocity matters, because a remaining distance below 0.1 is
    // reached while the agent is still moving. Placing the agent must also drop the path it had.
    std::ofstream(root / "walk.play") << R"(load Field
expect @Wolf:NavAgent.remainingDistance == 0
set @Wolf:NavAgent.destination 8 0 0
expect @Wolf:NavAgent.hasPath == true
expect @Wolf:NavAgent.remainingDistance > 23
until @Wolf:NavAgent.remainingDistance < 0.1 within 10
until @Wolf:NavAgent.velocity == 0 0 0 within 1
expect @Wolf.position.x ~= 8
expect @Wolf.position.z ~= 0
expect @Wolf.position.y < 0.11
place @Wolf at @Den
expect @Wolf:NavAgent.hasPath == false
expect @Wolf.position.x ~= -12
expect @Wolf.position.z ~= 12
call @Wolf:NavAgent.setDestination 8 0 0
set @Wolf:NavAgent.enabled false
expect @Wolf:NavAgent.isActiveAndEnabled == false
expect @Wolf:NavAgent.hasPath == false
)";
    std::ostringstream out;
    GameHostOptions options;
    options.contentDir = root / "content";
    ScriptRunner runner(options, out);
    EXPECT_EQ(runner.runFile(root / "walk.play"), ScriptStatus::Passed) << out.str();
}
