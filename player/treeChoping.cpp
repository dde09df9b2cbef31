/*
 * Fells terrain trees with the player's axe and routes a press of the axe button to whatever the
 * player stands at. OnCutting arms Choop_ and the player's _attack; update() casts a short ray,
 * and a tree hit while both are up starts chopRoutine, which after a delay takes the tree off the
 * list, writes the list to the terrain and spawns FallingTreeTemplate. TreeInstances is the
 * working list, originalTreeInstances the one ResetTrees puts back. While pending_ is up no second
 * fall starts.
 */
#include "player/treeChoping.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Button.h"
#include "frontend/Catalogue.h"
#include "player/LocomotionPlayer.h"
#include "player/PlayerTrigger.h"
#include "survival/SurvivalLevelsManager.h"

namespace {
constexpr int kWoodsMission = 4;
constexpr int kRaftMission = 10;
constexpr float kReach = 1.5f;
// Least height of a hit over the ground, in world units, that counts as a tree.
constexpr float kAboveGround = 0.01f;
constexpr float kFallTime = 4.0f;
constexpr float kWildAnimalCoolDown = 4.5f;
constexpr float kHuntedAnimalCoolDown = 5.7f;
constexpr const char* kSoundObject = "Audio";

void show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject()->setActive(on);
}
}  // namespace

void treeChoping::start() {
    if (engine::Terrain* terrain = engine::Terrain::activeTerrain()) {
        // The first list shrinks as trees fall; the second stays whole for ResetTrees.
        TreeInstances = terrain->treeInstances();
        originalTreeInstances = TreeInstances;
        taken_ = true;
    }
    if (engine::GameObject* player = engine::Runtime::current().scene().findWithTag(catalogue::tags::Player))
        CharCtrlScript = player->getComponent<LocomotionPlayer>();
    player_trigger = getComponentInChildren<PlayerTrigger>(true);
    levels_manager = engine::findObjectOfType<SurvivalLevelsManager>(true);
}

void treeChoping::update() {
    if (!RayOrigin) return;
    const engine::Vector3 origin = RayOrigin->position() + engine::Vector3::up();
    const engine::Vector3 direction = RayOrigin->forward();
    const int mission = engine::PlayerPrefs::getInt(catalogue::keys::Level_survival);
    // In other missions no ray is cast and the button stays as it was.
    if (mission != kWoodsMission && mission != kRaftMission) return;
    engine::RaycastHit hit;
    // Only a complete miss hides the button. A hit on another object or on bare ground returns
    // further down and leaves it unchanged.
    if (!engine::Physics::raycast(origin, direction, kReach, hit)) {
        show(Tree_Cut_Btn, false);
        engine::trace("choop--hidee-----");
        return;
    }
    engine::Terrain* terrain = engine::Terrain::activeTerrain();
    if (!terrain || hit.collider->name() != terrain->gameObject()->name) return;
    // The sampled height counts from the terrain's base; the island's base lies below the sea,
    // so the ground's world height is the sample plus the base.
    const float ground = terrain->sampleHeight(hit.point) + terrain->position().y;
    // Trees are hit as part of the terrain's own collider, so height tells them from soil. With a
    // base at -10 and a sample of 12 the ground is at 2: a hit at 2.005 is soil, one at 3 is a
    // tree.
    if (!(hit.point.y - ground > kAboveGround)) return;
    const int32_t nearest = terrain->nearestTree(hit.point);
    if (Tree_Cut_Btn && Tree_Cut_Btn->interactable) show(Tree_Cut_Btn, true);
    engine::trace("hittt-------" + hit.collider->name());
    // With no tree found the press stays armed. Past this test it is used up, even if another tree
    // is still falling, so holding the button fells one tree.
    if (!(CharCtrlScript && CharCtrlScript->_attack && Choop_) || nearest < 0) return;
    Choop_ = false;
    // The recorded index is good only while the list stands still: one tree falls at a time.
    if (pending_) return;
    choppingPoint = hit.point;
    // The tree's position is worked out now and handed over, since the routine needs it after the
    // entry has left the list.
    const engine::TreeInstance tree = terrain->treeInstances()[static_cast<size_t>(nearest)];
    chop_ = startSequence(chopRoutine(nearest, terrain->terrainData(), terrain->treeWorldPosition(tree)));
    engine::trace("choop-------");
}

// Hiding the player ends its sequences, a falling tree's with them.
void treeChoping::onDisable() {
    // Left up after the sequence has ended, the flag would block every later chop. Switching off
    // this component alone leaves the object active, so the flag is kept.
    if (!gameObject()->activeInHierarchy()) pending_ = false;
}

engine::Sequence treeChoping::chopRoutine(int32_t index, std::shared_ptr<engine::TerrainData> data,
                                          engine::Vector3 treePosition) {
    pending_ = true;
    co_await engine::wait(kFallTime);
    pending_ = false;
    engine::Terrain* terrain = engine::Terrain::activeTerrain();
    // The terrain may have been swapped or the list shortened during the wait, and the index means
    // nothing in another list.
    if (!terrain || terrain->terrainData() != data || index >= static_cast<int32_t>(TreeInstances.size())) {
        engine::Log::error(displayName() + ": the tree to fell is no longer on the terrain");
        co_return;
    }
    // The index came from the terrain's own list, so TreeInstances has to keep the same order and
    // length as that list.
    TreeInstances.erase(TreeInstances.begin() + index);
    terrain->setTreeInstances(TreeInstances);
    // Writing a block, even an empty one, makes the terrain's collision catch up.
    terrain->setHeights(0, 0, terrain->getHeights(0, 0, 0, 0));
    // A missing template costs only the falling tree: the instance is already gone and still
    // counts below.
    if (FallingTreeTemplate) engine::instantiate(FallingTreeTemplate, treePosition, engine::Quaternion::identity());
    else engine::Log::error(displayName() + ": FallingTreeTemplate is not set");
    // In the raft mission trees fall but are not counted.
    if (engine::PlayerPrefs::getInt(catalogue::keys::Level_survival) == kWoodsMission) {
        if (levels_manager) levels_manager->Update_Woods_Status();
        else engine::Log::error(displayName() + ": the scene has no SurvivalLevelsManager");
    }
}

// The flags go up before the trigger is checked, so trees can be felled without one. If several
// trigger flags are set, a rock wins over a wild animal, and that over a hunted one.
void treeChoping::OnCutting(bool) {
    if (CharCtrlScript) CharCtrlScript->_attack = true;
    Choop_ = true;
    if (!player_trigger) {
        engine::Log::error(displayName() + ": no PlayerTrigger among the player's children");
        return;
    }
    // Remembered for treeChopSound, which picks the clips later.
    onStone_ = player_trigger->is_Rocks_Cutting;
    if (player_trigger->is_Rocks_Cutting) {
        CurrentChoping_Obj = false;
        engine::trace("rock_");
        player_trigger->Manage_StonesSlider();
    } else if (player_trigger->is_wild_Animals_Combat) {
        CurrentChoping_Obj = true;
        engine::trace("is_wild_Animals_Combat");
        player_trigger->WildAnimals_Health(kWildAnimalCoolDown);
    } else if (player_trigger->is_Animals_attack) {
        CurrentChoping_Obj = true;
        engine::trace("animal");
        player_trigger->WildAnimals_Health(kHuntedAnimalCoolDown);
        player_trigger->Disable_Btn();
    } else {
        player_trigger->Disable_Btn();
        CurrentChoping_Obj = false;
        engine::trace("tree_");
    }
}

// A release before the ray meets a tree cancels the press; a fall already under way goes on.
void treeChoping::OnCutting_ButtonUp() { Choop_ = false; }

void treeChoping::treeChopSound() {
    // Animals come first, and an empty ExtrachopSounds means silence; only an empty stone list
    // falls back to chopSounds.
    const auto& sounds = CurrentChoping_Obj                       ? ExtrachopSounds
                         : onStone_ && !stoneChopSounds.empty() ? stoneChopSounds
                                                                : chopSounds;
    engine::trace(CurrentChoping_Obj ? "extra" : "norm");
    if (sounds.empty()) return;
    engine::GameObject* audio = engine::Runtime::current().scene().createObject(kSoundObject);
    audio->transform()->setPosition(choppingPoint);
    auto* source = audio->addComponent<engine::AudioSource>();
    // Heard from where the axe struck.
    source->spatialBlend = 1;
    source->minDistance = 2;
    source->maxDistance = 50;
    source->clip = sounds[static_cast<size_t>(engine::Random::range(0, static_cast<int>(sounds.size())))];
    source->play();
    // The temporary sound object lives as long as its clip; an unset clip gives a delay of 0.
    engine::GameObject::destroy(audio, source->clip ? source->clip->length : 0.0f);
}

void treeChoping::ResetTrees() {
    // A tree still falling would write the felled list back after the reset and leave the
    // island short of it for good.
    if (pending_) {
        stopSequence(chop_);
        pending_ = false;
    }
    // Without a first-frame copy there is nothing to restore, and writing an empty list
    // would clear the island.
    engine::Terrain* terrain = engine::Terrain::activeTerrain();
    if (terrain && taken_) {
        terrain->setTreeInstances(originalTreeInstances);
        TreeInstances = originalTreeInstances;
    }
    engine::trace("Quitcalled");
}

REGISTER_CLASS(treeChoping, engine::Component) {
    field("FallingTreeTemplate", &treeChoping::FallingTreeTemplate);
    field("RayOrigin", &treeChoping::RayOrigin);
    // Read-only, because chopRoutine erases by an index taken from the terrain's list and an
    // outside edit could shift the entries. The getter returns a copy.
    readOnly("TreeInstances", [](const treeChoping& t) { return t.TreeInstances; });
    readOnly("CharCtrlScript", [](const treeChoping& t) { return t.CharCtrlScript; });
    field("choppingPoint", &treeChoping::choppingPoint);
    field("chopSounds", &treeChoping::chopSounds);
    field("ExtrachopSounds", &treeChoping::ExtrachopSounds);
    field("stoneChopSounds", &treeChoping::stoneChopSounds);
    field("Tree_Cut_Btn", &treeChoping::Tree_Cut_Btn);
    readOnly("originalTreeInstances", [](const treeChoping& t) { return t.originalTreeInstances; });
    field("Choop_", &treeChoping::Choop_);
    readOnly("player_trigger", [](const treeChoping& t) { return t.player_trigger; });
    readOnly("levels_manager", [](const treeChoping& t) { return t.levels_manager; });
    field("CurrentChoping_Obj", &treeChoping::CurrentChoping_Obj);
    readOnly("chopPending", &treeChoping::chopPending);
    op("OnCutting", &treeChoping::OnCutting);
    op("OnCutting_ButtonUp", &treeChoping::OnCutting_ButtonUp);
    op("treeChopSound", &treeChoping::treeChopSound);
    op("ResetTrees", &treeChoping::ResetTrees);
}
