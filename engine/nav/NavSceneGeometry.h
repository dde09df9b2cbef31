// NavSceneGeometry: what a scene's navigation mesh is built from. The terrain is ground
// (its trees' trunks stand on it as obstacles); every other static collider is a solid whose
// flat top may be walked on and whose sides block. Triggers, colliders that move with a
// body (rigid bodies, character movers) and colliders of navigation agents themselves are
// left out: they move, or they are what walks.
#pragma once

namespace engine {

class NavGeometry;
class Scene;

class NavSceneGeometry {
public:
    static void gather(const Scene& scene, NavGeometry& out);
};

}  // namespace engine
