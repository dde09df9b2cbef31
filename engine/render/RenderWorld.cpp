#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RenderWorld::collectScene(const Scene& scene, RenderFrame& out, const Camera* mainCamera) {
    for (Renderer* r : scene.findObjectsOfType<Renderer>()) {
        GameObject* go = r->gameObject();
        DrawItem item;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            item.mesh = skinned->mesh;
            item.skinned = true;
        } else if (auto* filter = go->getComponent<MeshFilter>()) {
            item.mesh = filter->mesh;
        }
        if (!item.mesh) continue;
        item.materials = r->materials;
        item.objectToWorld = Matrix4x4::localToWorld(*go->transform());
        item.layer = go->layer;
        out.draws.push_back(std::move(item));
    }
    for (ParticleSystem* p : scene.findObjectsOfType<ParticleSystem>()) {
        if (!p->isActiveAndEnabled()) continue;
        GameObject* go = p->gameObject();
        out.particles.push_back({go->handle(), p->params(), Matrix4x4::localToWorld(*go->transform()), go->layer});
    }
    for (Canvas* c : scene.findObjectsOfType<Canvas>()) {
        if (c->renderMode != CanvasRenderMode::WorldSpace || !c->isActiveAndEnabled()) continue;
        WorldCanvasItem item{c->gameObject()->handle(), c->transform()->position(), c->transform()->lossyScale(),
                             {100, 100}, {0.5f, 0.5f}, c->gameObject()->layer};
        if (auto* rt = c->getComponent<RectTransform>()) {
            if (rt->sizeDelta.x > 0 && rt->sizeDelta.y > 0) item.size = rt->sizeDelta;
            item.pivot = rt->pivot;
        }
        out.canvases.push_back(item);
    }
    for (Terrain* t : scene.findObjectsOfType<Terrain>())
        if (t->terrainData()) out.terrains.push_back({t->terrainData(), t->position()});
    for (Light* l : scene.findObjectsOfType<Light>()) {
        Transform* t = l->transform();
        out.lights.push_back({l->type, l->color, l->intensity, l->range, l->spotAngle, t->position(), t->forward()});
    }
    for (Camera* c : scene.findObjectsOfType<Camera>())
        out.cameras.push_back({c->worldToCameraMatrix(), c->fieldOfView, c->nearClipPlane, c->farClipPlane, c->depth,
                               c->clearFlags, c->backgroundColor, c->cullingMask, c == mainCamera, c->gameObject()->handle()});
}

RenderFrame RenderWorld::collect(Runtime& rt) {
    RenderFrame frame;
    const Camera* main = Camera::main();
    collectScene(rt.scene(), frame, main);
    collectScene(rt.persistentScene(), frame, main);
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const CameraItem& a, const CameraItem& b) { return a.depth < b.depth; });
    frame.settings = RenderState::current();
    return frame;
}

}  // namespace engine
