/*
 * Drives the world one frame at a time: the clock advances once, then come a pending load, start
 * hooks, physics steps, update hooks, due sequences and late updates, and last the freeing of
 * destroyed objects and the rendering. requestLoad only notes a scene name that applyPendingLoad
 * picks up, so a load asked for by a hook does not pull the scene from under the running pass.
 * Time and SceneManager are thin static fronts to the current Runtime.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
// Each Runtime remembers the one before it in previous_ and puts it back when destroyed, so nested
// runtimes must end in the reverse order of their creation.
Runtime* g_runtime = nullptr;
constexpr double kStepSlack = 1e-7;
}  // namespace

bool SystemRegistry::add(Factory f) {
    static_cast<void>(factories());
    const_cast<std::vector<Factory>&>(factories()).push_back(std::move(f));
    return true;
}
const std::vector<SystemRegistry::Factory>& SystemRegistry::factories() {
    // Built on first use, so factories can be added from static initialisers whatever order those
    // run in.
    static std::vector<Factory> f;
    return f;
}

Runtime::Runtime() : previous_(g_runtime) {
    g_runtime = this;
    Scheduler::setCurrent(&scheduler_);
    scene_ = std::make_unique<Scene>("");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    for (const auto& f : SystemRegistry::factories()) systems_.push_back(f());
    // A stable sort keeps systems of equal order() in the order they were registered.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    scene_->activate();
    persistent_->activate();
}

Runtime::~Runtime() {
    // g_runtime must point here until both scenes are unloaded, because Scene::unload goes through
    // Runtime::current(). The systems are dropped after the scenes, so component teardown can
    // still reach them.
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_->unload();
    persistent_->unload();
    scheduler_.stopAll();
    scene_.reset();
    persistent_.reset();
    systems_.clear();
    g_runtime = previous_;
    Scheduler::setCurrent(previous_ ? &previous_->scheduler_ : nullptr);
}

Runtime& Runtime::current() {
    assert(g_runtime && "no Runtime exists: create one before touching scenes");
    return *g_runtime;
}

bool Runtime::exists() { return g_runtime != nullptr; }

void Runtime::advanceClock() {
    float unscaled = static_cast<float>(clock_.fixedFrameTime);
    clock_.unscaledDeltaTime = unscaled;
    clock_.unscaledTime += unscaled;
    // Game time is capped and scaled, while unscaledTime takes the frame whole: a 1/60 s frame
    // below the cap at scale 0.5 adds about 0.0083 to time and 0.0167 to unscaledTime. Scale 0
    // stops game time, yet frameCount goes on.
    clock_.deltaTime = std::min(unscaled, Time::kMaximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.frameCount++;
    scheduler_.setClock(clock_.time, clock_.frameCount);
}

void Runtime::frame() {
    if (presenter_) presenter_->beforeFrame(*this);
    advanceClock();
    for (auto& s : systems_) s->beginFrame();

    // 1. A pending scene load.
    if (pendingLoad_) applyPendingLoad();

    // 2. First-frame hooks.
    persistent_->runStart();
    scene_->runStart();

    // 3. Physics steps for the game time that has passed.
    const double step = Time::kFixedDeltaTime;
    // Runs zero or more steps until physics has caught up with game time. If the step were 0.02,
    // frames of 1/60 s would run none at 0.0167 and one at 0.0333. The slack lets a step run when
    // rounding leaves the time a hair short of it.
    while (clock_.physicsTime + step <= clock_.time + kStepSlack) {
        clock_.physicsTime += step;
        persistent_->runFixedUpdate();
        scene_->runFixedUpdate();
        for (auto& s : systems_) s->physicsStep(Time::kFixedDeltaTime);
    }

    // 4. Frame hooks.
    persistent_->runUpdate();
    scene_->runUpdate();

    // 5. Timed sequences and scheduled calls.
    scheduler_.resumeDue(clock_.time, clock_.frameCount);

    // 6. After-frame hooks.
    persistent_->runLateUpdate();
    scene_->runLateUpdate();

    for (auto& s : systems_) s->endFrame();
    // Objects destroyed during the hook passes stay in memory until here, so pointers to them hold
    // through the passes, and they are gone before rendering.
    persistent_->flushDestroyed();
    scene_->flushDestroyed();

    // 7. Render.
    if (presenter_) presenter_->present(*this);
}

void Runtime::quit() {
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        std::vector<Component*> comps = s->components();
        for (Component* c : comps)
            if (!c->gameObject()->isDestroyed()) callHook(c, &Component::onApplicationQuit, "onApplicationQuit");
    }
}

void Runtime::requestLoad(const std::string& name) {
    if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return;
    }
    // A later request replaces an earlier one, while a rejected request leaves the earlier one
    // standing.
    pendingLoad_ = name;
}

void Runtime::requestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because the build list has " + std::to_string(buildList_.size()) +
                   " scenes");
        return;
    }
    pendingLoad_ = buildList_[static_cast<size_t>(buildIndex)];
}

int Runtime::activeBuildIndex() const {
    auto it = std::find(buildList_.begin(), buildList_.end(), scene_->name());
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void Runtime::applyPendingLoad() {
    std::string name = *pendingLoad_;
    // Cleared before the loader and the hooks in setScene run, so a load they request stays
    // pending for the next frame. A failed load is not retried and the current scene goes on.
    pendingLoad_.reset();
    std::string error;
    std::unique_ptr<Scene> next = loader_ ? loader_(name, error) : nullptr;
    if (!next) {
        if (error.empty()) error = "no scene loader is set";
        Log::error("Scene '" + name + "' couldn't be loaded: " + error);
        return;
    }
    setScene(std::move(next));
}

void Runtime::setScene(std::unique_ptr<Scene> next) {
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_->unload();
    scene_ = std::move(next);
    // Both marks move to the present before activate(), so the new scene's hooks see zero time
    // since the load and physics does not step through time from before it.
    clock_.sceneStartTime = clock_.time;
    clock_.physicsTime = clock_.time;
    scene_->activate();
    for (auto& s : systems_) s->sceneLoaded(*scene_);
}

GameObject* Runtime::find(std::string_view name) const {
    if (GameObject* o = scene_->find(name)) return o;
    return persistent_->find(name);
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    if (GameObject* o = scene_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

float Time::deltaTime() { return Runtime::current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return Runtime::current().clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Runtime::current().clock().time); }
float Time::unscaledTime() { return static_cast<float>(Runtime::current().clock().unscaledTime); }
float Time::timeSinceLevelLoad() {
    const Clock& c = Runtime::current().clock();
    return static_cast<float>(c.time - c.sceneStartTime);
}
float Time::timeScale() { return Runtime::current().clock().timeScale; }
// A negative scale becomes 0, which freezes game time instead of reversing it.
void Time::setTimeScale(float scale) { Runtime::current().clock().timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return Runtime::current().clock().frameCount; }

void SceneManager::loadScene(const std::string& name) { Runtime::current().requestLoad(name); }
void SceneManager::loadScene(int buildIndex) { Runtime::current().requestLoad(buildIndex); }
std::string SceneManager::activeSceneName() { return Runtime::current().scene().name(); }
int SceneManager::activeSceneBuildIndex() { return Runtime::current().activeBuildIndex(); }
const std::vector<std::string>& SceneManager::buildList() { return Runtime::current().buildList(); }

}  // namespace engine
