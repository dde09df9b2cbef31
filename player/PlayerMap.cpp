/*
 * Copies world positions to two marker images on every update, dropping the height. The player's
 * position passes through PlayerX and PlayerY, which keep their last values while no player is
 * found; the goal is read directly from questTarget.
 */
#include "player/PlayerMap.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Catalogue.h"

namespace {
void place(engine::Image& sprite, float x, float y) {
    if (auto* rect = sprite.getComponent<engine::RectTransform>()) rect->anchoredPosition = {x, y};
}
}  // namespace

void PlayerMap::start() {
    player = engine::findWithTag(catalogue::tags::Player);
    if (QuestTargetSprite) QuestTargetSprite->setEnabled(false);
}

void PlayerMap::update() {
    // A player still hidden on the first frame (a story plays) is looked for until it shows.
    if (!player) player = engine::findWithTag(catalogue::tags::Player);
    if (player) {
        const engine::Vector3 p = player->transform()->position();
        // A player at world (120, 5, -40) gets the marker position (120, -40).
        PlayerX = p.x;
        PlayerY = p.z;
    }
    if (PlayerSprite) place(*PlayerSprite, PlayerX, PlayerY);
    if (!QuestTargetSprite) return;
    if (!questTarget) {
        QuestTargetSprite->setEnabled(false);
        return;
    }
    QuestTargetSprite->setEnabled(true);
    const engine::Vector3 t = questTarget->transform()->position();
    place(*QuestTargetSprite, t.x, t.z);
    // Undoes the enabling above for a goal that is set but inactive in the scene, so its marker is
    // placed but stays hidden.
    if (!questTarget->activeInHierarchy()) QuestTargetSprite->setEnabled(false);
}

REGISTER_CLASS(PlayerMap, engine::Component) {
    field("PlayerSprite", &PlayerMap::PlayerSprite);
    field("QuestTargetSprite", &PlayerMap::QuestTargetSprite);
    field("questTarget", &PlayerMap::questTarget);
    field("PlayerX", &PlayerMap::PlayerX);
    field("PlayerY", &PlayerMap::PlayerY);
    readOnly("player", [](const PlayerMap& m) { return m.player; });
}
