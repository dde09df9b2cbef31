// A live runtime with an in-memory preference store, a content library holding the clips
// "click" and "music", and a loader that records every scene load and opens an empty scene of that name.
// Screens are built from JSON object lists, the way scene files wire them, plus a main camera
// with an audio source for the clicks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "frontend/Catalogue.h"

class MenuFixture : public ::testing::Test {
protected:
    engine::PreferenceStore prefs;
    engine::ContentLibrary content{"/nonexistent-content"};
    engine::Runtime rt;
    std::vector<std::string> loaded;

    void SetUp() override {
        engine::PreferenceStore::setCurrent(&prefs);
        engine::ContentLibrary::setCurrent(&content);
        for (const char* name : {"click", "music"}) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = name;
            clip->length = 0.2f;
            content.addAsset("AudioClip", clip);
        }
        namespace s = catalogue::scenes;
        rt.setBuildList({"Boot", s::Home, s::ModeSelection, s::LevelSelection_Survival, s::LevelSelection_Training,
                         s::LevelSelection_Driving, "CharacterSelection", s::GamePlay_Surv, s::GamePlay_Train,
                         s::DrivingScene, s::LevelEnd, s::Levels, s::MAinMenu});
        rt.setLoader([this](const std::string& name, std::string&) {
            loaded.push_back(name);
            return std::make_unique<engine::Scene>(name);
        });
        engine::Log::clearLines();
        engine::AudioLog::clear();
    }
    void TearDown() override {
        engine::PreferenceStore::setCurrent(nullptr);
        engine::ContentLibrary::setCurrent(nullptr);
    }

    // Makes a scene of these objects (a JSON array) the live one and runs its first frame.
    void open(const std::string& objects, const std::string& name = "Screen") {
        const std::string text = R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
            "components": [{"class": "Camera"}, {"class": "AudioSource"}]}, )" +
                                 objects.substr(objects.find('[') + 1) + "}";
        std::string error;
        auto scene = content.loadSceneText(name, text, name + ".json", error);
        ASSERT_TRUE(scene) << error;
        rt.setScene(std::move(scene));
        rt.frame();
    }

    engine::GameObject* obj(const std::string& path) { return rt.scene().findByPath(path); }
    bool shown(const std::string& path) {
        engine::GameObject* o = obj(path);
        return o && o->activeSelf();
    }
    template <class T>
    T* one() {
        return rt.findObjectOfType<T>(true);
    }
    [[nodiscard]] static int clicks() { return engine::AudioLog::playedCount("click"); }
    [[nodiscard]] static int logged(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::Log::lines()) n += l == line;
        return n;
    }
};
