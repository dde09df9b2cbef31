/*
 * Turns the saved mode and mission number into scene state, once, when the component starts. The
 * mode string picks the training or driving branch, and an empty or unmatched mode changes
 * nothing. Each branch reads its own level key, then passes the number to activateObjective for
 * the objects and through a sky table to setSky. These steps don't depend on each other's success:
 * a missing objective or sky is logged and the rest still runs.
 */
#include "training/LevelObjectivesManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Text.h"
#include "frontend/Catalogue.h"

using engine::PlayerPrefs;

namespace {
// Entry mission - 1 is an index into skyboxes. Skies are shared between missions: training mission
// 6 gives sky 1, as mission 2 does.
constexpr int kTrainingSkies[9] = {0, 1, 2, 3, 4, 1, 6, 7, 4};
constexpr int kDrivingSkies[10] = {0, 1, 2, 3, 4, 7, 6, 7, 0, 1};
}  // namespace

int LevelObjectivesManager::trainingSky(int mission) {
    return mission >= 1 && mission <= 9 ? kTrainingSkies[mission - 1] : -1;
}

int LevelObjectivesManager::drivingSky(int mission) {
    return mission >= 1 && mission <= 10 ? kDrivingSkies[mission - 1] : -1;
}

void LevelObjectivesManager::awake() {
    engine::trace(engine::formatNumber(PlayerPrefs::getInt(catalogue::keys::Level_training)));
}

void LevelObjectivesManager::start() {
    const std::string mode = PlayerPrefs::getString(catalogue::keys::Mode);
    if (mode.empty()) return;
    if (mode == catalogue::values::TrainingMode) {
        int level = PlayerPrefs::getInt(catalogue::keys::Level_training);
        activateObjective(level, "training", true);
        // The sky is set even when activateObjective returned false, as its range comes from the
        // table and not from Level_Objectives.
        if (int k = trainingSky(level); k >= 0) setSky(k);
    } else if (mode == catalogue::values::DrivingMode) {
        int level = PlayerPrefs::getInt(catalogue::keys::Level_Driving);
        activateObjective(level, "driving", false);
        int k = drivingSky(level);
        // Leaving here for missions outside 1 to 10 also keeps level - 1 below from going negative
        // and wrapping to a huge size_t.
        if (k < 0) return;
        setSky(k);
        // Start point p is mission - 1 for every driving mission.
        const size_t p = static_cast<size_t>(level - 1);
        // A list that is too short and an unset entry both give null, so one check covers them and
        // suv stays where it is.
        engine::GameObject* point = p < suvPositions.size() ? suvPositions[p].get() : nullptr;
        if (!point || !suv) {
            engine::Log::error(displayName() + ": driving mission " + std::to_string(level) +
                               (suv ? " has no start point in suvPositions" : " has no suv to place"));
            return;
        }
        suv->transform()->setPosition(point->transform()->position());
        suv->transform()->setEulerAngles(point->transform()->localEulerAngles());
    }
}

// Each objective is switched off and the chosen one on again on every pass, so the chosen one
// sees enable, disable, enable in this frame, as scenes built for this manager expect.
bool LevelObjectivesManager::activateObjective(int mission, const char* mode, bool showNumber) {
    // The lower bound is tested first, so a negative mission never reaches the cast. With 9
    // objectives, 1 to 9 pass.
    const bool known = mission >= 1 && static_cast<size_t>(mission) <= Level_Objectives.size();
    if (!known) {
        for (auto& objective : Level_Objectives)
            if (objective) objective->setActive(false);
        engine::Log::error(displayName() + ": " + mode + " mission " + std::to_string(mission) + " has no objective object (" +
                           std::to_string(Level_Objectives.size()) + " configured); none is active");
        return false;
    }
    engine::GameObject* chosen = Level_Objectives[static_cast<size_t>(mission - 1)].get();
    for (auto& objective : Level_Objectives) {
        if (objective) objective->setActive(false);
        // Follows the switch-off in each pass, so the chosen objective ends active wherever it
        // sits in the list.
        if (chosen) chosen->setActive(true);
        if (showNumber && LevelNoText) LevelNoText->text = std::to_string(mission);
    }
    if (!chosen) engine::Log::error(displayName() + ": Level_Objectives[" + std::to_string(mission - 1) + "] is not set");
    return chosen != nullptr;
}

void LevelObjectivesManager::setSky(int k) {
    // Both callers pass only k >= 0, which the cast relies on. An unset entry is treated like an
    // index past the end.
    if (static_cast<size_t>(k) < skyboxes.size() && skyboxes[static_cast<size_t>(k)]) {
        engine::RenderState::current().skybox = skyboxes[static_cast<size_t>(k)];
        return;
    }
    engine::Log::error(displayName() + ": skyboxes has no sky " + std::to_string(k) + "; the sky is left as it is");
}

REGISTER_CLASS(LevelObjectivesManager, engine::Component) {
    field("Level_Objectives", &LevelObjectivesManager::Level_Objectives);
    field("skyboxes", &LevelObjectivesManager::skyboxes);
    field("suv", &LevelObjectivesManager::suv);
    field("suvPositions", &LevelObjectivesManager::suvPositions);
    field("LevelNoText", &LevelObjectivesManager::LevelNoText);
}
