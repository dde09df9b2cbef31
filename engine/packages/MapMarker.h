// A marker on the minimap: an icon that stands for its object (a horse, a shelter site, the
// next goal). The minimap places every visible marker whose object is active; hiding the
// marker's object, or calling hide(), takes it off the map.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class MapMarker : public Component {
public:
    std::string icon;          // the icon's name, for the backend that draws the map
    bool visible = true;
    bool rotateWithObject = false;  // the icon turns with its object's heading

    void show() { visible = true; }
    void hide() { visible = false; }
    void onDisable() override { onMap = false; }

    // Written by the minimap after every frame: where the icon sits on the map canvas
    // (canvas units from the map's centre) and whether it is on the map at all.
    Vector2 mapPosition;
    float mapRotation = 0;  // degrees, clockwise
    bool onMap = false;
};

}  // namespace engine
