#include "engine/platform/GameHost.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshDiskCache.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"

namespace engine {

std::filesystem::path GameHost::defaultContentDir() {
#ifdef TENDAYS_CONTENT_DIR
    return TENDAYS_CONTENT_DIR;
#else
    return "content";
#endif
}

GameHost::GameHost(GameHostOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) options_.dataDir = Application::defaultDataPath();
    if (options_.contentDir.empty()) options_.contentDir = defaultContentDir();
    Application::reset();
    // The events in memory mirror this install's analytics file; a host in the same process
    // after another starts with its own, as a new process would.
    Analytics::reset();
    Application::setPlatform(options_.platform);
    Application::setPersistentDataPath(options_.dataDir);
    NavMeshDiskCache::setFolder(options_.dataDir / "navcache");
    Random::seed(options_.seed);
    prefs_ = std::make_unique<PreferenceStore>(options_.dataDir);
    PreferenceStore::setCurrent(prefs_.get());
    content_ = std::make_unique<ContentLibrary>(options_.contentDir);
    ContentLibrary::setCurrent(content_.get());
    runtime_ = std::make_unique<Runtime>();
    runtime_->clock().fixedFrameTime = options_.frameTime;
    runtime_->setPresenter(options_.presenter);
    std::vector<std::string> scenes;
    if (!Settings::load(options_.contentDir / "settings.json", error_)) return;
    // Sample web data shipped with the content, answered without a network.
    if (Settings::has("http_bundle_url") && Settings::has("http_bundle_folder"))
        Http::setBundle(Settings::get("http_bundle_url"), options_.contentDir / Settings::get("http_bundle_folder"));
    if (!content_->readBuildList(scenes, error_)) return;
    if (scenes.empty()) {
        error_ = (options_.contentDir / "build.json").string() + ": the build list is empty";
        return;
    }
    runtime_->setBuildList(scenes);
    ContentLibrary* lib = content_.get();
    runtime_->setLoader([lib](const std::string& name, std::string& err) { return lib->loadScene(name, err); });
}

GameHost::~GameHost() {
    runtime_->quit();
    runtime_.reset();
    prefs_->save();
    if (ContentLibrary::current() == content_.get()) ContentLibrary::setCurrent(nullptr);
    if (&PreferenceStore::current() == prefs_.get()) PreferenceStore::setCurrent(nullptr);
    NavMeshDiskCache::setFolder({});
    // The log lines and the events in memory serve this host's console; kept after it, the
    // last run's thousands of lines would sit in the heap until the next host starts.
    Log::clearLines();
    Analytics::reset();
}

bool GameHost::start() {
    if (!ok()) return false;
    runtime_->requestLoad(runtime_->buildList().front());
    runtime_->frame();
    return runtime_->scene().name() == runtime_->buildList().front();
}

}  // namespace engine
