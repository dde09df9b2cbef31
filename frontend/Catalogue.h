// The one catalogue of the game's meeting points: preference keys, scene names, tags and
// the object names game code compares. Every component uses these constants; no key, scene
// or tag is written as a literal anywhere else.
#pragma once

namespace catalogue {

namespace keys {
inline constexpr const char* Level_survival = "Level_survival";
inline constexpr const char* Level_training = "Level_training";
inline constexpr const char* Level_Driving = "Level_Driving";
inline constexpr const char* unlocking_no_pref_survival = "unlocking_no_pref_survival";
inline constexpr const char* unlocking_no_pref_training = "unlocking_no_pref_training";
inline constexpr const char* unlocking_no_pref_Driving = "unlocking_no_pref_Driving";
inline constexpr const char* Mode = "Mode";
inline constexpr const char* ModeValue = "ModeValue";
inline constexpr const char* army = "army";
inline constexpr const char* SkinColor = "SkinColor";
inline constexpr const char* LevelEnd = "LevelEnd";
inline constexpr const char* timeUp = "timeUp";
inline constexpr const char* tutorial = "tutorial";
inline constexpr const char* rate = "rate";
inline constexpr const char* total_cash = "total_cash";
inline constexpr const char* First__Time_Cash = "First__Time_Cash";
inline constexpr const char* is_cross_promo_available = "is_cross_promo_available";
// Composed unlock keys: item object name + suffix + name of the object carrying the skin.
inline constexpr const char* suffixCash = "_Text_Cash";
inline constexpr const char* suffixVideo = "_Text_video";
}  // namespace keys

// Values stored under the keys above.
namespace values {
inline constexpr const char* Survival = "Survival";
inline constexpr const char* TrainingMode = "TrainingMode";
inline constexpr const char* DrivingMode = "DrivingMode";
inline constexpr const char* ShootingMode = "ShootingMode";
inline constexpr const char* complete = "complete";
inline constexpr const char* GameOver = "GameOver";
}  // namespace values

namespace scenes {
inline constexpr const char* Home = "Home";
inline constexpr const char* ModeSelection = "ModeSelection";
inline constexpr const char* LevelSelection_Survival = "LevelSelection_Survival";
inline constexpr const char* LevelSelection_Training = "LevelSelection_Training";
inline constexpr const char* LevelSelection_Driving = "LevelSelection_Driving";
inline constexpr const char* GamePlay_Surv = "GamePlay_Surv";
inline constexpr const char* GamePlay_Train = "GamePlay_Train";
inline constexpr const char* DrivingScene = "DrivingScene";
inline constexpr const char* LevelEnd = "LevelEnd";
inline constexpr const char* Levels = "Levels";
inline constexpr const char* MAinMenu = "MAinMenu";
}  // namespace scenes

namespace tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* Untagged = "Untagged";
inline constexpr const char* rocks = "rocks";
inline constexpr const char* wildAnimals = "wildAnimals";
inline constexpr const char* Animals = "Animals";
inline constexpr const char* bullet = "bullet";
inline constexpr const char* wall = "wall";
inline constexpr const char* doorway = "doorway";
inline constexpr const char* underWater = "underWater";
inline constexpr const char* MainCamera = "MainCamera";
}  // namespace tags

// Layers game code assigns or looks for.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int AnimalParts = 14;
}  // namespace layers

namespace names {
inline constexpr const char* SeaTriggers = "SeaTriggers";
inline constexpr const char* horse = "horse";
inline constexpr const char* horseMountPoint = "horseMountPoint";
inline constexpr const char* shark = "shark";
inline constexpr const char* survivor = "survivor";
inline constexpr const char* dog = "dog";
inline constexpr const char* Soldier = "Soldier";
inline constexpr const char* PushRemover = "PushRemover";
inline constexpr const char* climbWall = "climbWall";
inline constexpr const char* FadImage = "FadImage";
inline constexpr const char* army1 = "army1";
inline constexpr const char* army2 = "army2";
inline constexpr const char* army3 = "army3";
// Contained in a name rather than equal to it.
inline constexpr const char* containsMap = "map";
inline constexpr const char* containsGazelle = "Gazelle";
inline constexpr const char* containsSheep = "Sheep";
inline constexpr const char* containsBear = "BEAR";
inline constexpr const char* containsLion = "Lion";
inline constexpr const char* containsWolf = "Wolf";
inline constexpr const char* towerPartPrefix = "Tower_Part_";  // "Tower_Part_1" to "Tower_Part_8"
// The ironSource placement of the skin shop's video, whose reward name alone pays out, and
// the placement of the pause ad.
inline constexpr const char* rewardedPlacement = "Rewarded";
inline constexpr const char* pausePlacement = "DefaultRewardedVideo";
// The bool parameter that opens the game's own dialogs.
inline constexpr const char* dialogOpen = "Open";
}  // namespace names

// Input axes and engine buttons game code reads (the virtual joystick's axes included).
namespace input {
inline constexpr const char* Horizontal = "Horizontal";
inline constexpr const char* Vertical = "Vertical";
inline constexpr const char* h1 = "h1";
inline constexpr const char* v1 = "v1";
inline constexpr const char* MouseScrollWheel = "Mouse ScrollWheel";
inline constexpr const char* Jump = "Jump";
}  // namespace input

// Settings keys (content/settings.json).
namespace settings {
inline constexpr const char* package_name = "package_name";
inline constexpr const char* store_web_host = "store_web_host";
inline constexpr const char* more_apps_url = "more_apps_url";
inline constexpr const char* privacy_policy_url = "privacy_policy_url";
inline constexpr const char* other_product_url = "other_product_url";
inline constexpr const char* cross_promo_url = "cross_promo_url";
inline constexpr const char* admob_app_id = "admob_app_id";
inline constexpr const char* admob_banner_id = "admob_banner_id";
inline constexpr const char* admob_interstitial_id = "admob_interstitial_id";
inline constexpr const char* admob_rewarded_id = "admob_rewarded_id";
inline constexpr const char* admob_test_device_a = "admob_test_device_a";
inline constexpr const char* admob_test_device_b = "admob_test_device_b";
inline constexpr const char* admob_keyword_k1 = "admob_keyword_k1";
inline constexpr const char* admob_keyword_k2 = "admob_keyword_k2";
inline constexpr const char* ironsource_app_key = "ironsource_app_key";
}  // namespace settings

}  // namespace catalogue
