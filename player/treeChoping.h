// The player's axe: the handler of the cut button, and the felling of the terrain's trees.
// The island's trees are tree instances painted on the terrain; a short ray in front of the
// player finds the trunk, and a swing fells the nearest instance, which a falling tree
// replaces. Felled trees change the terrain's shared data, which outlives the scene, so the
// trees as they stood on the first frame are kept and written back on every way out.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/terrain/TreeInstance.h"

namespace engine {
class AudioClip;
class Button;
class ObjectTemplate;
class TerrainData;
class Transform;
}  // namespace engine

class LocomotionPlayer;
class PlayerTrigger;
class SurvivalLevelsManager;

class treeChoping : public engine::Component {
public:
    std::shared_ptr<engine::ObjectTemplate> FallingTreeTemplate;
    engine::Ref<engine::Transform> RayOrigin;
    // The working copy of the terrain's trees; felled trees leave it.
    std::vector<engine::TreeInstance> TreeInstances;
    engine::Ref<LocomotionPlayer> CharCtrlScript;  // found on the first frame
    engine::Vector3 choppingPoint;
    std::vector<std::shared_ptr<engine::AudioClip>> chopSounds;
    std::vector<std::shared_ptr<engine::AudioClip>> ExtrachopSounds;
    // The swing on rocks, where set (the axe rings on stone); otherwise chopSounds serve.
    std::vector<std::shared_ptr<engine::AudioClip>> stoneChopSounds;
    engine::Ref<engine::Button> Tree_Cut_Btn;
    // The active terrain's trees as they were on the first frame.
    std::vector<engine::TreeInstance> originalTreeInstances;
    bool Choop_ = false;  // the cut button is held
    engine::Ref<PlayerTrigger> player_trigger;          // found on the first frame
    engine::Ref<SurvivalLevelsManager> levels_manager;  // found on the first frame
    bool CurrentChoping_Obj = false;                    // the last press hit an animal
    bool onStone_ = false;                              // the last press broke stones

    void start() override;
    void update() override;
    void onDisable() override;
    // Quitting restores the trees too: the terrain data would otherwise keep the gaps.
    void onApplicationQuit() override { ResetTrees(); }

    void OnCutting(bool val);
    void OnCutting_ButtonUp();
    void treeChopSound();
    // Puts every tree of the terrain back as it was when the scene started.
    void ResetTrees();
    // A felled tree is on its way down and not yet taken off the terrain.
    [[nodiscard]] bool chopPending() const { return pending_; }

private:
    engine::Sequence chopRoutine(int32_t index, std::shared_ptr<engine::TerrainData> data, engine::Vector3 treePosition);

    bool taken_ = false;
    bool pending_ = false;
    engine::SequenceId chop_;
};
