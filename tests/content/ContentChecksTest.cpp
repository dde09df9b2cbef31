// Checks over everything the game ships in content/: each scene, and each object template on
// its own (code instantiates some that no scene places). One table of checks, each run over
// every scene and template; a check's findings name the file and the object. What a finger can
// reach at each moment of play is ReachableControlsTest's table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// The folders whose classes are the game's own components.
const char* const kGameFolders[] = {"survival", "frontend", "player",   "creatures",
                                    "story",    "training", "monetization", "diagnostics"};

// Game components that no scene or template places, each with its reason. Keep it short: a
// class here is either made by code or waits for the content that will use it.
const std::map<std::string, std::string> kDeliberatelyUnplaced = {
    // The ad wrappers make themselves on first use and outlive every scene.
    {"AdmobBanner", "made by AdNetwork on first use"},
    {"AdmobInterstitial", "made by AdNetwork on first use"},
    {"Admob_Rewarded", "made by AdNetwork on first use"},
    // They serve animals of the creature package's enemy controller; the island's animals are
    // driven by the wild-animal components instead.
    {"EnemySences", "no animal runs on the enemy controller"},
    {"HitDetector", "no animal runs on the enemy controller, and nothing shoots"},
    // The survival controller holds the player's health; this one's only operation does nothing.
    {"PlayerHealth", "the survival controller holds the player's health"},
    // Cut-scene helpers of other stories: every day's story is the AnimationManager's.
    {"AnimControl", "no story of ours sets a parameter late"},
    {"FirstAnim", "the first day's intro is the AnimationManager's"},
    // Superseded here (README, Content): the walking and hint of the camp's soldiers is the NPC
    // state machine's, the raft's camera rides on the raft and the minimap package keeps the
    // map's markers.
    {"BasicMove", "the camp's people walk by the NPC state machine"},
    {"JoyHelper", "no soldier walks up to a hint"},
    {"cameraFollow", "the player's camera orbits, the raft's rides on the raft"},
    {"PlayerMap", "the minimap package keeps the player's and the goal's markers"},
};

struct Unit {
    std::string file;  // content-relative, for the findings
    std::unique_ptr<engine::Scene> scene;
};

void eachObject(GameObject* o, const std::function<void(GameObject&)>& fn) {
    fn(*o);
    for (engine::Transform* child : o->transform()->children()) eachObject(child->gameObject(), fn);
}
void eachObject(const Unit& u, const std::function<void(GameObject&)>& fn) {
    for (GameObject* root : u.scene->roots()) eachObject(root, fn);
}

std::string gameFolderOf(const engine::ClassInfo& cls) {
    static const std::string root = fs::path(TENDAYS_TEST_DIR).parent_path().string() + "/";
    std::string file = cls.sourceFile;
    if (file.rfind(root, 0) == 0) file.erase(0, root.size());
    const std::string folder = file.substr(0, file.find('/'));
    for (const char* f : kGameFolders)
        if (folder == f) return folder;
    return {};
}

// A check looks at every unit, then may conclude over all of them.
struct Check {
    const char* what;
    std::function<void(const Unit&, std::vector<std::string>&)> each;
    std::function<void(std::vector<std::string>&)> atEnd;
};

class ContentChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lib_ = std::make_unique<engine::ContentLibrary>(TENDAYS_CONTENT_DIR);
        engine::ContentLibrary::setCurrent(lib_.get());
        const fs::path content(TENDAYS_CONTENT_DIR);
        std::vector<fs::path> scenes, templates;
        for (const auto& e : fs::directory_iterator(content / "scenes")) scenes.push_back(e.path());
        for (const auto& e : fs::directory_iterator(content / "templates")) templates.push_back(e.path());
        std::sort(scenes.begin(), scenes.end());
        std::sort(templates.begin(), templates.end());
        for (const fs::path& p : scenes) {
            std::string error;
            auto scene = lib_->loadScene(p.stem().string(), error);
            if (!scene) loadErrors_.push_back(error);
            else units_.push_back({"scenes/" + p.filename().string(), std::move(scene)});
        }
        // A template that reaches into the scene ("/GameController") only loads where a scene
        // places it, and is checked there; one that no file places must load on its own.
        std::set<std::string> usedTemplates;
        for (const auto& files : {scenes, templates})
            for (const fs::path& p : files) collectTemplates(nlohmann::json::parse(std::ifstream(p)), usedTemplates);
        for (const fs::path& p : templates) {
            const std::string name = p.stem().string();
            std::string error;
            auto scene = lib_->loadSceneText("Template_" + name, R"({"objects": [{"name": ")" + name +
                                                                      R"(", "template": ")" + name + R"("}]})",
                                             "templates/" + p.filename().string(), error);
            if (scene) units_.push_back({"templates/" + p.filename().string(), std::move(scene)});
            else if (!usedTemplates.count(name)) loadErrors_.push_back(error);
        }
    }
    static void collectTemplates(const nlohmann::json& j, std::set<std::string>& out) {
        if (j.is_object()) {
            auto t = j.find("template");
            if (t != j.end() && t->is_string()) out.insert(t->get<std::string>());
            for (const auto& [key, value] : j.items()) collectTemplates(value, out);
        } else if (j.is_array()) {
            for (const auto& value : j) collectTemplates(value, out);
        }
    }
    static void TearDownTestSuite() {
        units_.clear();
        engine::ContentLibrary::setCurrent(nullptr);
        lib_.reset();
    }

    static inline std::unique_ptr<engine::ContentLibrary> lib_;
    static inline std::vector<Unit> units_;
    static inline std::vector<std::string> loadErrors_;
};

TEST_F(ContentChecks, EveryPartIsInPlayAndEveryControlWorks) {
    for (const std::string& e : loadErrors_) ADD_FAILURE() << "content does not load: " << e;

    std::set<std::string> placed;
    const Check checks[] = {
        {"every game component is placed in a scene or template, or listed as deliberately unplaced",
         [&](const Unit& u, std::vector<std::string>&) {
             eachObject(u, [&](GameObject& o) {
                 for (const auto& c : o.components()) placed.insert(c->classInfo()->name);
             });
         },
         [&](std::vector<std::string>& findings) {
             for (const engine::ClassInfo* cls : engine::Registry::all()) {
                 if (!cls->factory || gameFolderOf(*cls).empty()) continue;
                 const bool listed = kDeliberatelyUnplaced.count(cls->name) > 0;
                 if (!placed.count(cls->name) && !listed)
                     findings.push_back(gameFolderOf(*cls) + "/" + cls->name + ": placed in no scene or template");
                 if (placed.count(cls->name) && listed)
                     findings.push_back(cls->name + ": placed now; take it off the unplaced list");
             }
         }},
        {"every button is bound (onClick, or onDown and onUp)",
         [](const Unit& u, std::vector<std::string>& findings) {
             eachObject(u, [&](GameObject& o) {
                 for (engine::Button* b : o.getComponents<engine::Button>())
                     if (b->onClick.empty() && b->onDown.empty() && b->onUp.empty())
                         findings.push_back(u.file + ": " + o.path() + ": a Button with no binding");
             });
         },
         nullptr},
    };

    for (const Check& check : checks) {
        std::vector<std::string> findings;
        for (const Unit& u : units_) check.each(u, findings);
        if (check.atEnd) check.atEnd(findings);
        std::string text;
        for (const std::string& f : findings) text += "\n  " + f;
        EXPECT_TRUE(findings.empty()) << check.what << ":" << text;
    }
}

}  // namespace
