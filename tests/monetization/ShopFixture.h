// The skin shop as the character-selection scene wires it: a body with two material slots,
// its skin applier "Skins", the wallet with its unlock dialog (confirm, not enough, success),
// the watch-a-video dialog beside it, and item buttons.
#pragma once

#include "../frontend/MenuFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "monetization/CurrentCash.h"
#include "monetization/Items_.h"

class ShopFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        for (const char* name : {"Body", "Head", "Blue_Shirt", "Red_Shirt", "Plain_Shirt"}) {
            auto m = std::make_shared<engine::Material>();
            m->name = name;
            content.addAsset("Material", m);
        }
    }

    // `items`: more JSON objects (item buttons), comma-separated, after the shop's own.
    void openShop(const std::string& items, float startingCash = 1000) {
        open(R"([
            {"name": "Body", "components": [{"class": "MeshRenderer", "materials": ["Body", "Head"]}]},
            {"name": "Skins", "components": [{"class": "ChangeSkin", "character_Body": "Body",
                "Changing_mats": ["Blue_Shirt", "Red_Shirt", "Plain_Shirt"], "Dialogues_": ["Dialog"]}]},
            {"name": "CashText", "components": [{"class": "Text"}]},
            {"name": "Dialog", "active": false, "children": [
                {"name": "Confirm", "children": [{"name": "Price", "components": [{"class": "Text"}]}]},
                {"name": "NotEnough", "active": false}, {"name": "Success", "active": false}]},
            {"name": "Watch", "active": false},
            {"name": "Wallet", "components": [{"class": "AudioSource", "clip": "click"},
                {"class": "CurrentCash", "Cash_Text": "CashText", "Current_Cash": )" +
             engine::formatNumber(startingCash) + R"(, "UnlockDialogue": "Dialog",
                 "Coin_Text_Dialogue": "Dialog/Confirm/Price", "Unlocked_": "Dialog/Confirm",
                 "NotEnoughCash_": "Dialog/NotEnough", "Success_": "Dialog/Success",
                 "WatchVideoDialogue": "Watch"}]})" +
             (items.empty() ? "" : ", " + items) + "]");
    }

    // An item button with a lock overlay "Lock"; `under` is the path of its parent, if any.
    static std::string item(const std::string& name, const char* kind, float cost = 0, const std::string& under = "") {
        return R"({"name": ")" + name + R"(", "children": [{"name": "Lock"}], "components": [{"class": "Items_",
            "Items_Value": ")" +
               kind + R"(", "cost_": )" + engine::formatNumber(cost) +
               R"(, "Change_Skin_Instance": "Skins", "Current_Cash_Instance": "Wallet", "Child_": ")" +
               (under.empty() ? "" : under + "/") + name + R"(/Lock"}]})";
    }

    CurrentCash* wallet() { return one<CurrentCash>(); }
    Items_* itemAt(const std::string& path) { return obj(path)->getComponent<Items_>(); }
    std::string cashText() { return obj("CashText")->getComponent<engine::Text>()->text; }
    std::string worn() {
        std::string s;
        for (auto& m : obj("Body")->getComponent<engine::MeshRenderer>()->materials)
            s += (s.empty() ? "" : " ") + m->name;
        return s;
    }
    // Which of the unlock dialog, its panels and the watch-a-video dialog are shown (each by its
    // own flag), e.g. "Dialog Confirm".
    std::string panels() {
        std::string s;
        for (const char* p : {"Dialog", "Dialog/Confirm", "Dialog/NotEnough", "Dialog/Success", "Watch"})
            if (shown(p)) s += (s.empty() ? "" : " ") + std::string(p).substr(std::string(p).rfind('/') + 1);
        return s;
    }
};
