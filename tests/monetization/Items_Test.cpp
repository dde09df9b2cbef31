/*
 * Tests the shop's item buttons: which preference key unlocks which kind, what a click on an
 * unlocked item does, and which scene files are refused. An item takes its lock from PlayerPrefs
 * when the shop opens, so the tests store keys first, open the shop, then look at the "Lock"
 * overlay and the materials worn by the body.
 */
#include "ShopFixture.h"
#include "monetization/Items_.h"

using engine::PlayerPrefs;
namespace keys = catalogue::keys;

class ItemsTest : public ShopFixture {};

// Each kind reads only its own key; the item writes its video key to the log on its first frame.
TEST_F(ItemsTest, LockFollowsTheKeyOfTheItemsKind) {
    // `key` is the one preference set to 1 before the shop opens; null means none is set.
    struct Case {
        const char* kind;
        const char* key;
        bool locked;
    };
    const Case cases[] = {
        {"coins", nullptr, true},
        {"coins", "Blue_Text_CashSkins", false},
        {"coins", "Blue_Text_videoSkins", true},
        {"rewarded", nullptr, true},
        {"rewarded", "Blue_Text_CashSkins", true},
        {"rewarded", "Blue_Text_videoSkins", false},
        {"rewarded", "Blue_Text_videoOtherSkins", true},
        {"simple", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + (c.key ? c.key : "no key"));
        prefs.clear();
        // The log outlives a scene, so without this the count below would include lines of earlier
        // rounds.
        engine::Log::clearLines();
        if (c.key) PlayerPrefs::setInt(c.key, 1);
        openShop(item("Blue", c.kind, 100));
        EXPECT_EQ(shown("Blue/Lock"), c.locked);
        // The logged value is that of the video key whatever the kind: a coins item with
        // Blue_Text_videoSkins set logs "1" and is still locked.
        EXPECT_EQ(logged(PlayerPrefs::getInt("Blue_Text_videoSkins") == 1 ? "1" : "0"), 1);
    }
}

// An unlocked item, bought earlier or free, is applied and saved at once; no dialog opens.
TEST_F(ItemsTest, UnlockedItemsApplyTheirLookWithoutADialog) {
    PlayerPrefs::setInt("Blue_Text_CashSkins", 1);
    openShop(item("Blue", "coins", 100) + ", " + item("Plain", "simple"));
    itemAt("Blue")->Button_Click();
    EXPECT_FALSE(shown("Dialog"));
    EXPECT_EQ(worn(), "Blue_Shirt Head");
    // The saved value is the item's name, "Blue", while the material put on is "Blue_Shirt".
    EXPECT_EQ(PlayerPrefs::getString(keys::SkinColor), "Blue");
    itemAt("Plain")->Button_Click();
    EXPECT_FALSE(shown("Dialog"));
    EXPECT_EQ(worn(), "Plain_Shirt Head");
    EXPECT_EQ(PlayerPrefs::getString(keys::SkinColor), "Plain");
    EXPECT_EQ(clicks(), 2);
}

// Two items of the same name under the same applier are one item as far as the store knows.
TEST_F(ItemsTest, ItemsOfTheSameNameShareTheirUnlock) {
    // The rows differ in parent and price, but the key Blue_Text_CashSkins holds only the item's
    // name.
    const std::string shop = R"({"name": "Row1", "children": [)" + item("Blue", "coins", 100, "Row1") +
                             R"(]}, {"name": "Row2", "children": [)" + item("Blue", "coins", 300, "Row2") + "]}";
    openShop(shop);
    itemAt("Row1/Blue")->Button_Click();
    wallet()->Unlock_Button();
    // 1000 of starting cash minus the 100 of Row1.
    EXPECT_EQ(PlayerPrefs::getFloat(keys::total_cash), 900.0f);
    // Row2 keeps its overlay for now; the shared key shows there only after the shop is opened
    // again.
    EXPECT_TRUE(shown("Row2/Blue/Lock"));
    openShop(shop);
    EXPECT_FALSE(shown("Row1/Blue/Lock"));
    EXPECT_FALSE(shown("Row2/Blue/Lock"));
}

TEST_F(ItemsTest, SceneFilesMustGiveEveryItemItsApplierAndAnOverlayBelowIt) {
    struct Case {
        const char* objects;
        const char* error;
    };
    // The first item names no applier. The second has one, but its Lock is a sibling instead of a
    // child.
    const Case cases[] = {
        {R"({"name": "Blue", "children": [{"name": "Lock"}], "components": [{"class": "Items_", "Child_": "Blue/Lock"}]})",
         "Blue: Items_.Change_Skin_Instance"},
        {R"({"name": "Lock"}, {"name": "Blue", "components": [{"class": "Items_", "Change_Skin_Instance": "Skins",
             "Child_": "Lock"}]})",
         "Blue: Items_.Child_"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto scene = content.loadSceneText(
            "Shop",
            std::string(R"({"objects": [{"name": "Skins", "components": [{"class": "ChangeSkin"}]}, )") + c.objects +
                "]}",
            "Shop.json", error);
        EXPECT_FALSE(scene);
        // The message must name the file, the object and the field, so that the faulty entry can
        // be found.
        EXPECT_NE(error.find(std::string("Shop.json: object ") + c.error), std::string::npos) << error;
    }
}
