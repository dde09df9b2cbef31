/*
 * Dresses a character by replacing materials on its renderer with those whose names contain the
 * chosen item's name. The renderer is found in awake, its materials are copied into a working list
 * in start, and both the final choice and the preview go through dress, which edits that list and
 * hands it back to the renderer. Only the final choice is stored and closes the dialogs.
 */
#include "frontend/ChangeSkin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "frontend/Catalogue.h"

using engine::PlayerPrefs;

void ChangeSkin::awake() {
    body_ = character_Body ? character_Body->getComponent<engine::Renderer>() : nullptr;
    if (!body_)
        engine::Log::error(displayName() + ": character_Body " +
                           (character_Body ? "'" + character_Body->path() + "' has no renderer" : "is not set") +
                           "; skins cannot be shown");
}

void ChangeSkin::start() {
    PlayerPrefs::setString(catalogue::keys::SkinColor, "");
    // The length of this list is the number of slots dress can fill, since dress replaces elements
    // but never adds any.
    if (body_) all_character_mats = body_->materials;
}

// Matches fill the slots from 0 upwards in the order of Changing_mats, not by the slot a material
// was meant for. With three slots and two matches, slots 0 and 1 change and slot 2 keeps what it
// had, even from an earlier skin.
void ChangeSkin::dress(const engine::GameObject& item, bool remember) {
    i = 0;
    for (const auto& mat : Changing_mats) {
        // Matches beyond the body's slots have nowhere to go.
        if (!mat || mat->name.find(item.name) == std::string::npos) continue;
        if (static_cast<size_t>(i) >= all_character_mats.size()) break;
        all_character_mats[static_cast<size_t>(i)] = mat;
        ++i;
        if (remember) {
            engine::trace("yes");
            // Reached only for a material that was placed, so an item without a match leaves the
            // stored skin unchanged.
            PlayerPrefs::setString(catalogue::keys::SkinColor, item.name);
            PlayerPrefs::save();
        } else {
            engine::trace("yes" + std::to_string(i));
        }
    }
    if (body_) body_->materials = all_character_mats;
}

void ChangeSkin::ChangeSkin_(engine::Ref<engine::GameObject> name) {
    if (!name) {
        engine::Log::error(displayName() + ": ChangeSkin_ needs an item object");
        return;
    }
    dress(*name, true);
    for (auto& dialog : Dialogues_)
        if (dialog) dialog->setActive(false);
}

// A preview edits the same list as a real choice, so it stays on the body until a later call
// overwrites those slots.
void ChangeSkin::TempChangeSkin_(engine::Ref<engine::GameObject> name) {
    if (!name) {
        engine::Log::error(displayName() + ": TempChangeSkin_ needs an item object");
        return;
    }
    dress(*name, false);
}

REGISTER_CLASS(ChangeSkin, engine::Component) {
    field("character_Body", &ChangeSkin::character_Body);
    field("Changing_mats", &ChangeSkin::Changing_mats);
    field("Dialogues_", &ChangeSkin::Dialogues_);
    field("all_character_mats", &ChangeSkin::all_character_mats);
    field("i", &ChangeSkin::i);
    op("ChangeSkin_", &ChangeSkin::ChangeSkin_);
    op("TempChangeSkin_", &ChangeSkin::TempChangeSkin_);
}
