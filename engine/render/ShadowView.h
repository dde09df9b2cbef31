// The view of a directional light's shadow map: an orthographic box turned along the light,
// fitted around the near part of the camera's view. The box is sized from a bounding sphere
// (so turning the camera does not resize it) and its centre is moved onto the map's texel grid
// (so moving the camera slides the map by whole texels and the shadow edges do not crawl).
#pragma once

#include "engine/render/RenderQueue.h"

namespace engine {

struct ShadowSettings {
    int mapSize = 2048;           // texels a side
    float distance = 30;          // how far from the eye shadows are drawn
    float casterReach = 80;       // how far towards the light casters are taken in
};

struct ShadowView {
    ViewSetup light;        // its eye is the camera's, so levels of detail follow the main view
    float texelWorld = 0;   // world units per texel
    Vector3 centre;         // of the fitted sphere, on the texel grid

    // The light's view for `view`, shining along `direction`.
    [[nodiscard]] static ShadowView fit(const ViewSetup& view, Vector3 direction, const ShadowSettings& settings);
};

}  // namespace engine
