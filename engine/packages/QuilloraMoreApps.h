// The more-apps utility functions of the Quillora package: where the cross-promotion cache
// lives in the persistent data folder, and the sprite of a cached icon.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/ui/Sprite.h"

namespace engine::quillora {

// "Tessaline_MoreApps.json": the last downloaded descriptor that parsed.
[[nodiscard]] std::filesystem::path descriptorFilePath();
// "MoreAppIcon_" + index + ".png": the icon bytes as downloaded, whatever their format.
[[nodiscard]] std::filesystem::path iconFilePath(int32_t index);
// The cached icon as a sprite; null (with a warning) when the file is missing or no image.
[[nodiscard]] std::shared_ptr<Sprite> iconSprite(int32_t index);

}  // namespace engine::quillora
