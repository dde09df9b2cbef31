#include "engine/packages/MapMarker.h"

#include "engine/core/Reflection.h"

namespace engine {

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
