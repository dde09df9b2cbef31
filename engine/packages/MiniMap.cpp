/*
 * Each late update finds the followed target, puts the optional camera above it and converts
 * marker positions into canvas positions around it. Results are written into the markers
 * themselves for whoever draws the map. Without a target nothing is touched, so markers keep their
 * last placement.
 */
#include "engine/packages/MiniMap.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/packages/MapMarker.h"
#include "engine/scene/Scene.h"

namespace engine {

REGISTER_CLASS(MiniMap, Component) {
    field("targets", &MiniMap::targets);
    field("following", &MiniMap::following);
    field("mapCanvas", &MiniMap::mapCanvas);
    field("mapCamera", &MiniMap::mapCamera);
    field("cameraHeight", &MiniMap::cameraHeight);
    field("mapScale", &MiniMap::mapScale);
    field("mapRadius", &MiniMap::mapRadius);
    field("rotateWithTarget", &MiniMap::rotateWithTarget);
    field("pinToRim", &MiniMap::pinToRim);
    op("Follow", &MiniMap::follow);
}

void MiniMap::follow(const std::string& key) {
    for (const FollowTarget& t : targets)
        if (t.name == key) {
            following = key;
            return;
        }
    std::string known;
    for (const FollowTarget& t : targets) known += (known.empty() ? "" : ", ") + t.name;
    Log::warning(displayName() + ": no follow target '" + key + "' (targets: " + (known.empty() ? "none" : known) +
                 ")");
}

Transform* MiniMap::followed() const {
    // An empty key matches the first entry; with duplicate names the earlier one wins.
    for (const FollowTarget& t : targets)
        if (following.empty() || t.name == following) return t.target.get();
    return nullptr;
}

void MiniMap::lateUpdate() {
    Transform* target = followed();
    if (!target) return;
    Vector3 centre = target->position();
    float heading = rotateWithTarget ? target->eulerAngles().y : 0.0f;

    if (Transform* cam = mapCamera.get()) {
        cam->setPosition(centre + Vector3(0, cameraHeight, 0));
        cam->setRotation(Quaternion::euler(90, heading, 0));
    }

    // Map space: x right, y up the canvas; with a turning map the target's heading is up.
    Quaternion toMap = Quaternion::angleAxis(-heading, Vector3::up());
    const Scene* scene = gameObject()->scene();
    for (MapMarker* m : MapMarker::enabledMarkers()) {
        // The marker list spans all scenes, so those of other scenes are passed over.
        if (m->gameObject()->scene() != scene || !m->isActiveAndEnabled()) continue;
        m->onMap = false;
        if (!m->visible) continue;
        Vector3 local = toMap * (m->transform()->position() - centre);
        Vector2 p{local.x * mapScale, local.z * mapScale};
        float dist = p.magnitude();
        if (dist > mapRadius) {
            if (!pinToRim) continue;
            // Shortens the offset but keeps its direction: (90, 120) is 150 long, and with radius
            // 100 becomes (60, 80).
            p = p * (mapRadius / dist);
        }
        m->mapPosition = p;
        m->mapRotation = m->rotateWithObject ? mathf::repeat(m->transform()->eulerAngles().y - heading, 360) : 0.0f;
        m->onMap = true;
    }
}

}  // namespace engine
