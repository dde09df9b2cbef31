// The runtime: one game thread's world. Owns the active and persistent scenes, the
// scheduler, the clock and the engine systems, and runs the frame in its fixed order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/FramePresenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/System.h"

namespace engine {

struct Clock {
    double time = 0;            // game time
    double unscaledTime = 0;
    double sceneStartTime = 0;  // game time when the active scene started
    double physicsTime = 0;     // game time simulated by physics steps
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    double fixedFrameTime = 1.0 / 60.0;  // headless unscaled frame time (--dt)

    // The fixed frame times a run takes (--dt, a recording's frame times). Shorter frames
    // would let a run take any number of frames to reach a game second; a window's own are
    // held to 1 ms .. 100 ms, and a headless frame of a second is already three times the
    // longest game step (Time::kMaximumDeltaTime).
    static constexpr double kShortestFrameTime = 0.001;
    static constexpr double kLongestFrameTime = 1.0;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] static Runtime& current();
    [[nodiscard]] static bool exists();

    // One frame: load, start, physics steps, frame hooks, sequences, after-frame, destroy.
    void frame();
    // A window backend that draws every frame (null: headless).
    void setPresenter(FramePresenter* presenter) { presenter_ = presenter; }
    [[nodiscard]] FramePresenter* presenter() const { return presenter_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A clean quit: every component's onApplicationQuit, in scene order (persistent last).
    void quit();

    [[nodiscard]] Scene& scene() { return *scene_; }
    [[nodiscard]] Scene& persistentScene() { return *persistent_; }
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] Clock& clock() { return clock_; }

    // Scene loading.
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    [[nodiscard]] const std::vector<std::string>& buildList() const { return buildList_; }
    void setLoader(SceneManager::Loader loader) { loader_ = std::move(loader); }
    void requestLoad(const std::string& name);
    void requestLoad(int buildIndex);
    [[nodiscard]] bool loadPending() const { return pendingLoad_.has_value(); }
    // Replaces the active scene now with a scene built by the caller (tests, tools).
    void setScene(std::unique_ptr<Scene> scene);
    [[nodiscard]] int activeBuildIndex() const;

    template <class T>
    [[nodiscard]] T* system() const {
        for (auto& s : systems_)
            if (auto* p = dynamic_cast<T*>(s.get())) return p;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    // Finds across the active and persistent scenes.
    template <class T>
    [[nodiscard]] T* findObjectOfType(bool includeInactive = false) const {
        if (T* p = scene_->findObjectOfType<T>(includeInactive)) return p;
        return persistent_->findObjectOfType<T>(includeInactive);
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        auto out = scene_->findObjectsOfType<T>(includeInactive);
        auto more = persistent_->findObjectsOfType<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }
    [[nodiscard]] GameObject* find(std::string_view name) const;
    [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;

private:
    void applyPendingLoad();
    void advanceClock();

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    Scheduler scheduler_;
    Clock clock_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::string> buildList_;
    SceneManager::Loader loader_;
    std::optional<std::string> pendingLoad_;
    FramePresenter* presenter_ = nullptr;
    Runtime* previous_ = nullptr;
};

// Shorthands for game code.
template <class T>
[[nodiscard]] T* findObjectOfType(bool includeInactive = false) {
    return Runtime::current().findObjectOfType<T>(includeInactive);
}
[[nodiscard]] inline GameObject* findGameObject(std::string_view name) { return Runtime::current().find(name); }
[[nodiscard]] inline GameObject* findWithTag(std::string_view tag) { return Runtime::current().findWithTag(tag); }

}  // namespace engine
