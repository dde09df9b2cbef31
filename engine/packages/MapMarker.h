// A marker on the minimap: an icon that stands for its object (a horse, a shelter site, the
// next goal). The minimap places every visible marker whose object is active; hiding the
// marker's object, or calling hide(), takes it off the map.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class MapMarker : public Component {
public:
    ~MapMarker() override;

    std::string icon;          // the icon's name, for the backend that draws the map
    bool visible = true;
    bool rotateWithObject = false;  // the icon turns with its object's heading

    void show() { visible = true; }
    void hide() { visible = false; }
    void onEnable() override;
    void onDisable() override;

    // The markers enabled on active objects, in every scene, in the order they were enabled:
    // the map reads them every frame, so it keeps this list rather than searching the scene.
    [[nodiscard]] static const std::vector<MapMarker*>& enabledMarkers() noexcept { return s_enabled; }

    // Written by the minimap after every frame: where the icon sits on the map canvas
    // (canvas units from the map's centre) and whether it is on the map at all.
    Vector2 mapPosition;
    float mapRotation = 0;  // degrees, clockwise
    bool onMap = false;

private:
    void leaveList();
    static inline std::vector<MapMarker*> s_enabled;
};

}  // namespace engine
