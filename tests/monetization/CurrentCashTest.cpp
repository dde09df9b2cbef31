/*
 * Exercises the wallet through the shop scene: the starting grant, a purchase with coins, and an
 * unlock paid for by a video. Balance and unlocks live in PlayerPrefs, which works on whichever
 * PreferenceStore is current, so a test sets the keys before openShop and reads them back after
 * the click. A purchase runs from the item's Button_Click, which opens a dialog, to the wallet's
 * Unlock_Button or an AdNetwork payout.
 */
#include <filesystem>

#include "ShopFixture.h"
#include "monetization/AdNetwork.h"
#include "monetization/CurrentCash.h"
#include "tests/support/TempFolder.h"

using engine::PlayerPrefs;
namespace keys = catalogue::keys;

class CurrentCashTest : public ShopFixture {};

// The starting cash is granted on the very first run only, even once it has been spent.
TEST_F(CurrentCashTest, StartingCashIsGrantedOnceAcrossRuns) {
    TempFolder temp("tendays-wallet");
    const auto folder = temp.path() / "data";
    {
        // The inner scope stands for one run of the game; the store is gone before a second one
        // opens the same folder.
        engine::PreferenceStore firstRun(folder);
        engine::PreferenceStore::setCurrent(&firstRun);
        openShop("", 1000);
        EXPECT_EQ(cashText(), "1000");
        // Spends everything and saves, so that only the First__Time_Cash mark can stop a second
        // grant of 1000.
        PlayerPrefs::setFloat(keys::total_cash, 0);
        PlayerPrefs::save();
    }
    engine::PreferenceStore laterRun(folder);
    engine::PreferenceStore::setCurrent(&laterRun);
    EXPECT_EQ(PlayerPrefs::getInt(keys::First__Time_Cash), 1);
    openShop("", 1000);
    EXPECT_EQ(cashText(), "0");
    EXPECT_EQ(PlayerPrefs::getFloat(keys::total_cash), 0.0f);
    // laterRun dies at the end of this test, so the fixture's own store must be current again
    // before tear-down.
    engine::PreferenceStore::setCurrent(&prefs);
}

// Paying: a price equal to the balance is enough; a cent short shows the not-enough panel.
TEST_F(CurrentCashTest, PayingUnlocksWhenThePriceIsCovered) {
    struct Case {
        float balance;
        bool unlocks;
        const char* cashAfter;
        const char* panelsAfter;
    };
    // At a price of 500, 750.5 leaves 250.5 and 500 leaves 0, while 499.99 stays untouched.
    const Case cases[] = {{500, true, "0", "Dialog Success"},
                          {499.99f, false, "499.99", "Dialog NotEnough"},
                          {750.5f, true, "250.5", "Dialog Success"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        prefs.clear();
        // Marks the grant as already made; otherwise the starting cash would interfere with the
        // balance under test.
        PlayerPrefs::setInt(keys::First__Time_Cash, 1);
        PlayerPrefs::setFloat(keys::total_cash, c.balance);
        openShop(item("Blue", "coins", 500));
        itemAt("Blue")->Button_Click();
        EXPECT_EQ(panels(), "Dialog Confirm");
        EXPECT_EQ(obj("Dialog/Confirm/Price")->getComponent<engine::Text>()->text, "500");
        EXPECT_EQ(worn(), "Blue_Shirt Head");  // previewed while the dialog is open

        wallet()->Unlock_Button();
        EXPECT_EQ(cashText(), c.cashAfter);
        EXPECT_EQ(engine::formatNumber(PlayerPrefs::getFloat(keys::total_cash)), c.cashAfter);
        EXPECT_EQ(panels(), c.panelsAfter);
        EXPECT_EQ(shown("Blue/Lock"), !c.unlocks);
        EXPECT_EQ(PlayerPrefs::getInt("Blue_Text_CashSkins"), c.unlocks ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::getString(keys::SkinColor), c.unlocks ? "Blue" : "");
    }
}

// A paid-out video unlocks the last chosen item, even after the dialog was closed, and pays
// no cash; with nothing chosen a payout changes nothing.
TEST_F(CurrentCashTest, VideoRewardUnlocksTheChosenItem) {
    PlayerPrefs::setInt(keys::First__Time_Cash, 1);
    PlayerPrefs::setFloat(keys::total_cash, 40);
    openShop(item("Red", "rewarded") + R"(, {"name": "Ads", "components": [{"class": "All_Ads_Manager",
        "is_Rewarded_Add": true, "rewarding_Object": "Wallet"}]})");
    // No item has been clicked yet, so this payout has nothing to unlock.
    AdNetwork::Rewarded_Ad_Event_Announcements(1, "name");
    EXPECT_TRUE(shown("Red/Lock"));
    EXPECT_EQ(PlayerPrefs::getInt("Red_Text_videoSkins"), 0);

    itemAt("Red")->Button_Click();
    EXPECT_EQ(panels(), "Watch");
    wallet()->Cancel();
    // "Confirm" is listed by its own flag although its parent Dialog is hidden.
    EXPECT_EQ(panels(), "Confirm");
    AdNetwork::Rewarded_Ad_Event_Announcements(1, "name");
    EXPECT_FALSE(shown("Red/Lock"));
    EXPECT_EQ(PlayerPrefs::getInt("Red_Text_videoSkins"), 1);
    EXPECT_EQ(worn(), "Red_Shirt Head");
    EXPECT_EQ(PlayerPrefs::getString(keys::SkinColor), "Red");
    EXPECT_EQ(PlayerPrefs::getFloat(keys::total_cash), 40.0f);
    EXPECT_EQ(panels(), "");
}
