#include "engine/render/ShadowView.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShadowView ShadowView::fit(const ViewSetup& view, Vector3 direction, const ShadowSettings& settings) {
    Vector3 dir = direction.sqrMagnitude() > 1e-8f ? direction.normalized() : Vector3::down();
    // The camera's view from its near plane to the shadow distance, as eight corners.
    Matrix4x4 inv = (view.projection * view.view).inverse();
    const float reach = std::min(settings.distance, view.farClip);
    Vector3 corners[8];
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            Vector3 nearPoint = inv.multiplyPoint({x, y, -1}), farPoint = inv.multiplyPoint({x, y, 1});
            Vector3 ray = farPoint - nearPoint;
            float length = ray.magnitude();
            corners[n++] = nearPoint;
            corners[n++] = length > reach ? nearPoint + ray * (reach / length) : farPoint;
        }
    Vector3 centre;
    for (Vector3 c : corners) centre = centre + c * 0.125f;
    float radius = 0;
    for (Vector3 c : corners) radius = std::max(radius, (c - centre).magnitude());
    // Whole metres, so the box keeps its size while the view turns.
    radius = std::max(1.0f, std::ceil(radius));

    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Quaternion look = Quaternion::lookRotation(dir, up);
    Matrix4x4 rotation = Matrix4x4::rotate(look);
    Matrix4x4 toLight = rotation.inverse();
    ShadowView out;
    out.texelWorld = 2 * radius / static_cast<float>(std::max(1, settings.mapSize));
    Vector3 local = toLight.multiplyPoint3x4(centre);
    local.x = std::floor(local.x / out.texelWorld) * out.texelWorld;
    local.y = std::floor(local.y / out.texelWorld) * out.texelWorld;
    out.centre = rotation.multiplyPoint3x4(local);

    const float depth = settings.casterReach + 2 * radius;
    Vector3 origin = out.centre - dir * (settings.casterReach + radius);
    out.light.view = Matrix4x4::trs(origin, look, Vector3::one()).inverse();
    Matrix4x4 p;
    p.m[0][0] = 1 / radius;
    p.m[1][1] = 1 / radius;
    p.m[2][2] = 2 / depth;
    p.m[2][3] = -1;
    out.light.projection = p;
    out.light.eye = view.eye;
    // Casters take their levels of detail as the camera sees them, two coarser: a shadow
    // shows an outline, softened.
    out.light.lodFocal = view.lodFocal > 0 ? view.lodFocal : view.projection.m[1][1];
    out.light.lodBias = 2;
    // The forest's shadows at two levels, near and far, so each tree part is two draws.
    out.light.treeLevel = 2;
    out.light.farClip = depth;
    return out;
}

}  // namespace engine
