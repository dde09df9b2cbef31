// A distance-based model switcher: shows the model of the first distance range the camera is
// within (the last model beyond every range) and hides the one shown before.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
}  // namespace engine

class LODcontrol : public engine::Component {
public:
    std::vector<float> distRanges;                      // ascending
    std::vector<engine::Ref<engine::GameObject>> lodModels;  // one more than distRanges
    engine::Ref<engine::Camera> playerCam;
    int32_t current = -2;  // the model shown; -2 until the first switch

    void start() override;
    void update() override;

    // The model for a distance: the first range it is below, else one past the last range.
    [[nodiscard]] static int levelFor(const std::vector<float>& ranges, float distance);

private:
    void show(int index, bool on);
};
