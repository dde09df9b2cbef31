// No control stands in another's way, and every word reads, on a 1280x720 phone and on an
// 800x480 one: at each moment of the game's normal course the console's `overlapping` finds no
// two shown controls over one another, none under the minimap and none past the screen's edge.
// While the survivor is out on the island, the controls that show only now and then (at the
// horse, in a doorway, in deep water, at a tree, on the raft) are shown too, the way the game
// shows them. Every text shown is drawn at 14 pixels or more on the smaller screen (some 1.9 mm
// on a 5-inch phone).
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ScriptError.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "tests/content/HudMoments.h"
#include "tests/support/TempFolder.h"

namespace {

using hudmoments::Moment;

struct Row {
    Moment moment;
    int width, height;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.moment.name << " at " << r.width << "x" << r.height; }

constexpr float kSmallestText = 14;  // pixels

// The controls that show only now and then, and what the game hides while they show.
struct Occasional {
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};
const Occasional kOnFoot{{"UI/MainCanves/PlayerControls/RideButton", "UI/MainCanves/PlayerControls/DoorButton",
                          "UI/MainCanves/PlayerControls/SwimUpButton", "UI/MainCanves/TreeCutButton"},
                         {}};
const Occasional kOnTheRaft{{"UI/SwimmerCanvas"}, {"UI/MainCanves"}};

class ClearControls : public testing::TestWithParam<Row> {
protected:
    void TearDown() override { engine::Screen::setSize(1280, 720); }

    // The texts shown now that a phone would draw too small to read, with their size.
    static std::string smallTexts(engine::Runtime& rt) {
        engine::UILayout layout;
        layout.build(rt, engine::Screen::width(), engine::Screen::height());
        std::string found;
        for (const engine::UiNode& node : layout.nodes()) {
            auto* go = dynamic_cast<engine::GameObject*>(engine::ObjectTable::get(node.object));
            auto* text = go ? go->getComponent<engine::Text>() : nullptr;
            if (!text || !text->isActiveAndEnabled() || text->text.empty()) continue;
            const float pixels = static_cast<float>(text->fontSize) * node.scale;
            if (pixels < kSmallestText)
                found += go->path() + " (" + std::to_string(pixels) + " px) ";
        }
        return found;
    }
};

TEST_P(ClearControls, NoControlInAnothersWayAndEveryWordReads) {
    const Row& row = GetParam();
    TempFolder temp{"tendays-clear"};
    engine::GameHostOptions options;
    options.dataDir = temp.path();
    engine::GameHost host(options);
    ASSERT_TRUE(host.ok()) << host.error();
    std::ostringstream out;
    engine::CommandInterpreter console(host, out, temp.path());
    engine::Screen::setSize(row.width, row.height);
    auto run = [&](const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) console.execute(line);
    };
    try {
        run(row.moment.lines);
        run("expect overlapping == \"\"");
        EXPECT_EQ(smallTexts(host.runtime()), "");
        if (!row.moment.play) return;
        for (const Occasional& o : {kOnFoot, kOnTheRaft}) {
            std::vector<engine::GameObject*> changed;
            for (const char* path : o.shown)
                if (auto* go = host.runtime().scene().findByPath(path); go && !go->activeSelf()) {
                    go->setActive(true);
                    changed.push_back(go);
                }
            std::vector<engine::GameObject*> hidden;
            for (const char* path : o.hidden)
                if (auto* go = host.runtime().scene().findByPath(path); go && go->activeSelf()) {
                    go->setActive(false);
                    hidden.push_back(go);
                }
            SCOPED_TRACE(o.shown.front());
            EXPECT_NO_THROW(run("expect overlapping == \"\"")) << out.str();
            EXPECT_EQ(smallTexts(host.runtime()), "");
            for (auto* go : changed) go->setActive(false);
            for (auto* go : hidden) go->setActive(true);
        }
    } catch (const engine::ScriptError& e) {
        ADD_FAILURE() << e.what() << "\n" << out.str();
    }
}

std::vector<Row> rows() {
    std::vector<Row> all;
    for (const Moment& m : hudmoments::moments())
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 480}}) all.push_back({m, w, h});
    return all;
}

std::string rowName(const testing::TestParamInfo<Row>& info) {
    std::string s;
    for (char c : info.param.moment.name) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return s + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Moments, ClearControls, testing::ValuesIn(rows()), rowName);

}  // namespace
