/*
 * Checks that Attacker's strike depends on what the player stands at, and that the axe button
 * stays locked for a time that depends on it too. Each case loads a new world, moves the player,
 * strikes once and reads the trace and the button.
 */
#include "creatures/Attacker.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "player/PlayerTrigger.h"
#include "tests/player/PlayerWorld.h"

namespace {
std::string withAttacker() {
    std::string scene = player_test::kActionScene;
    const std::string player = R"({"name": "Player", "tag": "Player", "position": [0, 0, 0], )";
    // The prefix must occur in kActionScene exactly as written; otherwise find returns npos and
    // replace throws.
    scene.replace(scene.find(player), player.size(), player + R"("components": [{"class": "Attacker"}], )");
    return scene;
}
}  // namespace

TEST(Attacker, StrikesWhatThePlayerStandsAtAndCoolsTheButtonDownByItsKind) {
    struct Case {
        engine::Vector3 at;
        const char* line;  // traced by the strike; null: no strike
        float coolDown;
    };
    const Case cases[] = {{{60, 0, 0}, "is_wild_Animals_Combat", 4.5f}, {{40, 0, 0}, "animal", 5.7f},
                          {{-30, 0, 0}, nullptr, 0}};
    for (const Case& c : cases) {
        player_test::PlayerWorld w(withAttacker());
        auto* attacker = w.get<Attacker>("Player");
        // The scene text gives Attacker no player_trigger, so the reference must have been filled
        // in during loading.
        ASSERT_EQ(attacker->player_trigger.get(), w.get<PlayerTrigger>("Player/Trigger"));
        w.standAt(c.at);
        attacker->OnCutting(true);
        auto* axe = w.get<engine::Button>("UI/Axe");
        if (!c.line) {
            EXPECT_TRUE(axe->interactable);
            EXPECT_EQ(player_test::PlayerWorld::traced("is_wild_Animals_Combat") +
                          player_test::PlayerWorld::traced("animal"),
                      0);
            continue;
        }
        EXPECT_EQ(player_test::PlayerWorld::traced(c.line), 1) << c.line;
        EXPECT_FALSE(axe->interactable);
        // For 4.5 s this runs about 264 frames, to 4.4 s, where the button is still locked; the 12
        // frames after it reach 4.6 s, past the end.
        w.rt.frames(static_cast<int>((c.coolDown - 0.1f) * 60));
        EXPECT_FALSE(axe->interactable) << c.line;
        w.rt.frames(12);
        EXPECT_TRUE(axe->interactable) << c.line;
    }
}
