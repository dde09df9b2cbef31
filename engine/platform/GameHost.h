// Everything one run of the game needs, wired together: the preference store in the data
// folder, the content library, the runtime with its build list and scene loader. The
// executable, the console and tests each make one. A clean end saves the preferences.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

namespace engine {

struct GameHostOptions {
    std::filesystem::path dataDir;     // empty: Application::defaultDataPath()
    std::filesystem::path contentDir;  // empty: the content folder of this source tree
    double frameTime = 1.0 / 60.0;     // headless unscaled frame time
    RuntimePlatform platform = RuntimePlatform::Android;
    uint64_t seed = 1;
    FramePresenter* presenter = nullptr;  // a window that draws every frame; null: headless
};

class GameHost {
public:
    explicit GameHost(GameHostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // False when the build list could not be read; error() says why.
    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

    // Launch as a player does: load the first scene of the build list and run its frame.
    bool start();

    [[nodiscard]] Runtime& runtime() { return *runtime_; }
    [[nodiscard]] ContentLibrary& content() { return *content_; }
    [[nodiscard]] PreferenceStore& prefs() { return *prefs_; }
    [[nodiscard]] const GameHostOptions& options() const { return options_; }

    [[nodiscard]] static std::filesystem::path defaultContentDir();

private:
    GameHostOptions options_;
    std::string error_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
