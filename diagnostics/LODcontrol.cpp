/*
 * Each frame the camera distance is turned into a level, and models are switched only when that
 * level differs from current. start() hides all models first, so that one at most is visible after
 * the first switch.
 */
#include "diagnostics/LODcontrol.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"

int LODcontrol::levelFor(const std::vector<float>& ranges, float distance) {
    // The bounds are exclusive: with ranges 10 and 30, a distance of 10 gives level 1 and 45 gives
    // level 2.
    for (size_t i = 0; i < ranges.size(); ++i)
        if (distance < ranges[i]) return static_cast<int>(i);
    return static_cast<int>(ranges.size());
}

void LODcontrol::start() {
    for (size_t i = 0; i < lodModels.size(); ++i) show(static_cast<int>(i), false);
    if (lodModels.size() != distRanges.size() + 1)
        engine::Log::error(displayName() + ": lodModels has " + std::to_string(lodModels.size()) +
                           " entries for " + std::to_string(distRanges.size()) + " distRanges; it needs one more");
    if (!playerCam) engine::Log::error(displayName() + ": playerCam is not set");
}

void LODcontrol::update() {
    if (!playerCam) return;
    float d = engine::Vector3::distance(playerCam->transform()->position(), transform()->position());
    int level = levelFor(distRanges, d);
    if (level == current) return;
    // The new model appears before the old one goes, and the initial -2 means there is none to
    // hide.
    show(level, true);
    if (current >= 0) show(current, false);
    current = level;
}

void LODcontrol::show(int index, bool on) {
    // A level without a model is ignored, so a list that is too short shows nothing there.
    if (index < 0 || static_cast<size_t>(index) >= lodModels.size()) return;
    if (engine::GameObject* model = lodModels[static_cast<size_t>(index)].get()) model->setActive(on);
}

REGISTER_CLASS(LODcontrol, engine::Component) {
    field("distRanges", &LODcontrol::distRanges);
    field("lodModels", &LODcontrol::lodModels);
    field("playerCam", &LODcontrol::playerCam);
    field("current", &LODcontrol::current);
}
