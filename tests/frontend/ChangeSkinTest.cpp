/*
 * Drives the skin picker on a small screen: a body with two material slots, a dialog, three colour
 * items and a picker holding four candidate materials. Set-up registers the materials before the
 * screen opens, because the scene text names them, and opening also runs the first frame, on which
 * the picker copies the body's materials. The tests then hand an item object to the picker and
 * read back the worn materials, the match count, the stored skin name and the dialog.
 */
#include "MenuFixture.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/ChangeSkin.h"

using engine::PlayerPrefs;

namespace {
const char* kScreen = R"([
    {"name": "Body", "components": [{"class": "MeshRenderer", "materials": ["Body", "Head"]}]},
    {"name": "Dialog"},
    {"name": "Blue"}, {"name": "Red"}, {"name": "Green"},
    {"name": "Skins", "components": [{"class": "ChangeSkin", "character_Body": "Body", "Dialogues_": ["Dialog"],
        "Changing_mats": ["Red_Shirt", "Blue_Shirt", "Blue_Pants", "Blue_Hat"]}]}])";
}  // namespace

class ChangeSkinTest : public MenuFixture {
protected:
    ChangeSkin* skin = nullptr;
    void SetUp() override {
        MenuFixture::SetUp();
        for (const char* name : {"Body", "Head", "Red_Shirt", "Blue_Shirt", "Blue_Pants", "Blue_Hat"}) {
            auto m = std::make_shared<engine::Material>();
            m->name = name;
            content.addAsset("Material", m);
        }
        // A leftover value, so that the first test can see the first frame clear it.
        PlayerPrefs::setString(catalogue::keys::SkinColor, "Old");
        open(kScreen);
        skin = one<ChangeSkin>();
    }
    std::string worn() {
        std::string s;
        for (auto& m : obj("Body")->getComponent<engine::MeshRenderer>()->materials)
            s += (s.empty() ? "" : " ") + m->name;
        return s;
    }
};

TEST_F(ChangeSkinTest, FirstFrameCopiesTheBodyMaterialsAndResetsTheSkinName) {
    EXPECT_EQ(PlayerPrefs::getString(catalogue::keys::SkinColor), "");
    ASSERT_EQ(skin->all_character_mats.size(), 2u);
    EXPECT_EQ(skin->all_character_mats[1]->name, "Head");
}

// Matches fill the slots from the first on, in list order; extra matches are ignored and
// slots beyond the matches keep what they had.
TEST_F(ChangeSkinTest, MaterialsMatchByNameIntoTheSlotsInOrder) {
    // Blue matches three candidates but the body has two slots: shirt and pants go in, the hat is
    // dropped and i ends at 2.
    skin->ChangeSkin_(obj("Blue"));
    EXPECT_EQ(worn(), "Blue_Shirt Blue_Pants");
    EXPECT_EQ(skin->i, 2);
    EXPECT_EQ(PlayerPrefs::getString(catalogue::keys::SkinColor), "Blue");
    EXPECT_FALSE(shown("Dialog"));
    EXPECT_EQ(logged("yes"), 2);

    obj("Dialog")->setActive(true);
    // Red has one match, so slot 0 changes and slot 1 keeps the pants. Unlike ChangeSkin_, this
    // call leaves the stored name at Blue and the dialog open.
    skin->TempChangeSkin_(obj("Red"));
    EXPECT_EQ(worn(), "Red_Shirt Blue_Pants");
    EXPECT_EQ(skin->i, 1);
    EXPECT_EQ(PlayerPrefs::getString(catalogue::keys::SkinColor), "Blue");
    EXPECT_TRUE(shown("Dialog"));
    EXPECT_EQ(logged("yes1"), 1);
}

TEST_F(ChangeSkinTest, AnItemMatchingNothingLeavesTheBodyButClosesTheDialogs) {
    skin->ChangeSkin_(obj("Green"));
    EXPECT_EQ(worn(), "Body Head");
    EXPECT_EQ(skin->i, 0);
    // Still the empty string from the first frame: an item without a match is not stored.
    EXPECT_EQ(PlayerPrefs::getString(catalogue::keys::SkinColor), "");
    EXPECT_FALSE(shown("Dialog"));
}
