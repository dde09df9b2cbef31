/*
 * Composes cache paths in the persistent data folder and loads icons through them; nothing is
 * downloaded or written here.
 */
#include "engine/packages/QuilloraMoreApps.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine::quillora {

std::filesystem::path descriptorFilePath() { return Application::persistentDataPath() / "Tessaline_MoreApps.json"; }

std::filesystem::path iconFilePath(int32_t index) {
    return Application::persistentDataPath() / ("MoreAppIcon_" + std::to_string(index) + ".png");
}

// The index must be the one the icon was stored under: 3 reads MoreAppIcon_3.png. Callers must
// handle null.
std::shared_ptr<Sprite> iconSprite(int32_t index) {
    std::string error;
    auto sprite = Sprite::fromFile(iconFilePath(index), error);
    if (!sprite) Log::warning("Quillora: icon " + std::to_string(index) + " cannot be shown: " + error);
    return sprite;
}

}  // namespace engine::quillora
