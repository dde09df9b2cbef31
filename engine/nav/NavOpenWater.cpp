/*
 * Gives navigation a flat ring of ground quads for each water object. Two static initialisers hook
 * it in: one adds gatherWater to Navigation's geometry sources, the other adds validateWater to
 * the content validators. The validator reports bad radii or segment counts, and appendTo applies
 * the same limits again by adding nothing.
 */
#include "engine/nav/NavOpenWater.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
void gatherWater(const Scene& scene, NavGeometry& out) {
    for (NavOpenWater* w : scene.findObjectsOfType<NavOpenWater>()) w->appendTo(out);
}
const bool g_sourceAdded = (Navigation::addGeometrySource(&gatherWater), true);
}  // namespace

void NavOpenWater::appendTo(NavGeometry& out) const {
    // Written as negated comparisons so that a NaN radius is turned away too.
    if (!(innerRadius >= 0) || !(outerRadius > innerRadius) || segments < 3) return;
    const Vector3 c = transform()->position();
    const float step = 2 * 3.14159265f / static_cast<float>(segments);
    // A point on the circle round the object's position; its rotation is not used. With 48
    // segments a step is 7.5 degrees, and at radius 150 the middle of a straight edge lies about
    // 0.32 inside the true circle.
    auto at = [&](float r, int i) {
        float a = step * static_cast<float>(i);
        return Vector3{c.x + r * std::cos(a), c.y, c.z + r * std::sin(a)};
    };
    // The last quad asks for i + 1 == segments, a full turn, which closes the ring on the first
    // quad up to float rounding.
    for (int i = 0; i < segments; ++i)
        out.addQuad(at(innerRadius, i), at(outerRadius, i), at(outerRadius, i + 1), at(innerRadius, i + 1),
                    NavSurface::Ground);
}

namespace {
void validateWater(const Scene& scene, std::vector<std::string>& errors) {
    for (NavOpenWater* w : scene.findObjectsOfType<NavOpenWater>(true)) {
        if (!(w->innerRadius >= 0) || !(w->outerRadius > w->innerRadius))
            errors.push_back(w->gameObject()->path() + ": NavOpenWater: outerRadius must be above innerRadius, " +
                             "and innerRadius 0 or more");
        if (w->segments < 3) errors.push_back(w->gameObject()->path() + ": NavOpenWater: segments must be 3 or more");
    }
}
const bool g_validatorAdded = (ContentLibrary::addValidator(&validateWater), true);
}  // namespace

REGISTER_CLASS_AS(NavOpenWater, Component, "NavOpenWater") {
    field("innerRadius", &NavOpenWater::innerRadius);
    field("outerRadius", &NavOpenWater::outerRadius);
    field("segments", &NavOpenWater::segments);
}

}  // namespace engine
