// Scene loading by name or build index. A load is applied at the start of the next frame;
// a name outside the build list is refused with a log line and the current scene runs on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneManager {
public:
    // Builds a scene, dormant, or returns null and sets `error`.
    using Loader = std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;

    static void loadScene(const std::string& name);
    static void loadScene(int buildIndex);
    [[nodiscard]] static std::string activeSceneName();
    [[nodiscard]] static int activeSceneBuildIndex();
    [[nodiscard]] static const std::vector<std::string>& buildList();
};

}  // namespace engine
