/*
 * Keeps a static list of raw pointers to the enabled markers, which the minimap walks each frame.
 * A marker therefore has to leave the list both when disabled and when destroyed; leaving twice is
 * harmless.
 */
#include "engine/packages/MapMarker.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

// A scene dropped whole destroys its markers without their disable hook.
MapMarker::~MapMarker() { leaveList(); }

void MapMarker::onEnable() {
    // The search keeps a repeated enable from listing a marker twice.
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end()) s_enabled.push_back(this);
}

void MapMarker::onDisable() {
    onMap = false;
    leaveList();
}

void MapMarker::leaveList() { std::erase(s_enabled, this); }

REGISTER_CLASS(MapMarker, Component) {
    field("icon", &MapMarker::icon);
    field("visible", &MapMarker::visible);
    field("rotateWithObject", &MapMarker::rotateWithObject);
    readOnly("mapPosition", [](const MapMarker& m) { return m.mapPosition; });
    readOnly("onMap", [](const MapMarker& m) { return m.onMap; });
    op("Show", &MapMarker::show);
    op("Hide", &MapMarker::hide);
}

}  // namespace engine
