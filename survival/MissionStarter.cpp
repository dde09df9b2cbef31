/*
 * Activates the controller's object and marks the raft mission, for whichever of start() and the
 * skip button comes first.
 */
#include "survival/MissionStarter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "frontend/Catalogue.h"
#include "survival/GameController_sur.h"

void MissionStarter::Skip() {
    if (!GameController_) {
        engine::Log::error(displayName() + ": GameController_ is not set");
        return;
    }
    // An active object means the handover is done, so a second call changes nothing.
    if (GameController_->activeSelf()) return;
    GameController_->setActive(true);
    if (engine::PlayerPrefs::getInt(catalogue::keys::Level_survival) != kRaftMission) return;
    // SurvivalLevelsManager::ActivateLevels() reads this flag to leave out the sharks and borders.
    if (auto* controller = GameController_->getComponent<GameController_sur>()) controller->IsRafterLevel = true;
}

REGISTER_CLASS(MissionStarter, engine::Component) {
    field("GameController_", &MissionStarter::GameController_);
    op("Skip", &MissionStarter::Skip);
}
