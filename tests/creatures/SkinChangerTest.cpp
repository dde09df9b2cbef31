/*
 * Checks that a soldier wears the material chosen in the saved preferences and that a climb button
 * appears near certain walls. The fixture stores the choice, registers the materials by name,
 * loads a soldier facing a wall, and runs three frames before a test looks at the result. The
 * order matters, since the choice and the materials must exist when the scene comes up.
 */
#include "creatures/SkinChanger.h"

#include <gtest/gtest.h>

#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/survival/SurvivalWorld.h"

using engine::PlayerPrefs;

namespace {
struct Soldier : survival_test::SurvivalWorld {
    Soldier(const std::string& army, float wallDistance, const std::string& wallName = "climbWall") {
        // An empty army leaves the preference unwritten, which is how the tests cover a player who
        // has not chosen yet.
        if (!army.empty()) PlayerPrefs::setString("army", army);
        for (const char* m : {"Default", "Desert", "Urban", "Jungle"}) {
            auto mat = std::make_shared<engine::Material>();
            mat->name = m;
            lib.addAsset("Material", mat);
        }
        load(R"({"objects": [
          {"name": "Soldier", "components": [{"class": "SkinChanger", "body": "Soldier/Body",
             "mats": ["Desert", "Urban", "Jungle"], "IsCastRay": true, "ClimbBtn": "ClimbBtn"}],
           "children": [{"name": "Body", "components": [{"class": "SkinnedMeshRenderer", "materials": ["Default"]}]}]},
          {"name": "ClimbBtn", "active": false},
          {"name": ")" + wallName + R"(", "position": [0, 1, )" + std::to_string(wallDistance + 0.05f) + R"(], "components": [
             {"class": "BoxCollider", "size": [4, 4, 0.1]}]}]})");
        rt.frames(3);
    }
    std::string skin() { return get<engine::SkinnedMeshRenderer>("Soldier/Body")->sharedMaterial()->name; }
};
}  // namespace

TEST(SkinChanger, DressesTheChosenSoldierAndLeavesAnyOtherAlone) {
    // The number in the name counts from one into mats, so army1 is entry 0, Desert. With three
    // entries army4 matches none, and the soldier keeps the Default material from the scene.
    const std::pair<const char*, const char*> cases[] = {
        {"army1", "Desert"}, {"army2", "Urban"}, {"army3", "Jungle"}, {"army4", "Default"}, {"", "Default"}};
    for (auto [army, skin] : cases) {
        Soldier s(army, 5);
        EXPECT_EQ(s.skin(), skin) << army;
    }
}

TEST(SkinChanger, OffersTheClimbButtonOnlyCloseToAClimbablePart) {
    struct Case {
        float distance;
        const char* name;
        bool offered;
    };
    // Both distance and name have to fit: climbWall at 0.5 is offered but not at 0.8, and neither
    // Tower_Part_9 nor a name that merely contains "wall" will do.
    for (Case c : {Case{0.5f, "climbWall", true}, Case{0.8f, "climbWall", false}, Case{0.5f, "Tower_Part_8", true},
                   Case{0.5f, "Tower_Part_9", false}, Case{0.5f, "garden wall", false}}) {
        Soldier s("", c.distance, c.name);
        EXPECT_EQ(s.shown("ClimbBtn"), c.offered) << c.name << " at " << c.distance;
    }
}
