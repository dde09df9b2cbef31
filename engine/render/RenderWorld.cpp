/*
 * Flattens the runtime's two scenes into one frame of plain values. collect() runs collectScene()
 * on the active scene and then on the persistent one, both appending to the same lists, and
 * finally sorts the cameras and copies the render state. Within a scene the renderers go first,
 * because they fill the draw list and bone palette that the pass for held objects reads: an object
 * with a BoneAttachment can be placed only once its body has a draw item and skinning matrices.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PoseEvaluator.h"
#include "engine/render/BoneAttachment.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SightLine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// What poses a body: the nearest animator with a controller on its object or above it, and the
// nearest clip player.
struct PoseSource {
    const Animator* animator = nullptr;
    const ClipPlayer* clips = nullptr;
};
// Climbs from the object to the root, looking for each kind separately, so the two may come from
// different objects. A disabled component, or an animator without a controller, is passed over and
// the climb goes on. Either pointer may stay null.
PoseSource poseSource(const GameObject& go) {
    PoseSource s;
    for (const Transform* t = go.transform(); t && !(s.animator && s.clips); t = t->parent()) {
        const auto* a = t->gameObject()->getComponent<Animator>();
        if (!s.animator && a && a->controller() && a->enabled()) s.animator = a;
        const auto* c = t->gameObject()->getComponent<ClipPlayer>();
        if (!s.clips && c && c->enabled()) s.clips = c;
    }
    return s;
}

// The bone-carrying draw item of `body`'s object or its children, already collected.
const DrawItem* bodyDrawn(const std::vector<DrawItem>& draws, size_t from,
                         const std::unordered_map<const GameObject*, size_t>& posed, const GameObject& parent) {
    // Indices below `from` belong to draws that were in the frame before this scene.
    auto at = [&](const GameObject& g) -> const DrawItem* {
        auto it = posed.find(&g);
        return it != posed.end() && it->second >= from ? &draws[it->second] : nullptr;
    };
    if (const DrawItem* d = at(parent)) return d;
    const Transform* t = parent.transform();
    // Only direct children are searched, in order, and the first with a boned item wins.
    for (int i = 0; i < t->childCount(); ++i)
        if (const DrawItem* d = at(*t->child(i)->gameObject())) return d;
    return nullptr;
}
}  // namespace

void RenderWorld::collectScene(const Scene& scene, RenderFrame& out, const Camera* mainCamera) {
    // Both outlive the call, so calls must not overlap. `model` is scratch space, read only right
    // after evaluate() has returned true.
    static PoseEvaluator poses;
    static std::vector<Matrix4x4> model;
    const size_t firstDraw = out.draws.size();
    std::unordered_map<const GameObject*, size_t> posed;  // object -> its draw item
    std::vector<std::pair<size_t, const BoneAttachment*>> attached;
    for (Renderer* r : scene.findObjectsOfType<Renderer>()) {
        GameObject* go = r->gameObject();
        DrawItem item;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            item.mesh = skinned->mesh;
            item.skinned = true;
        } else if (auto* filter = go->getComponent<MeshFilter>()) {
            item.mesh = filter->mesh;
        }
        // Reached with no mesh when the skinned renderer has none set, or when a plain one has no
        // MeshFilter or an empty one.
        if (!item.mesh) continue;
        item.materials = r->materials;
        item.objectToWorld = Matrix4x4::localToWorld(*go->transform());
        item.layer = go->layer;
        if (item.mesh->hasBones()) {
            const Skeleton& skeleton = *item.mesh->skeleton;
            const PoseSource source = poseSource(*go);
            if ((source.animator || source.clips) && poses.evaluate(source.animator, source.clips, *item.mesh, model)) {
                // Taken before the matrices are appended: with 20 already in the palette, this
                // mesh starts at 20 and its bone 3 lands at 23.
                item.palette = static_cast<int32_t>(out.bonePalette.size());
                for (size_t b = 0; b < skeleton.size(); ++b) out.bonePalette.push_back(model[b] * skeleton.inverseBind[b]);
            }
            // The index the item gets from the push_back below, so nothing may be pushed in
            // between. An index also survives the list reallocating, which a pointer would not. A
            // mesh left at rest is entered too.
            posed[go] = out.draws.size();
        }
        // The parent is required here because the later pass dereferences it unchecked.
        if (const auto* a = go->getComponent<BoneAttachment>(); a && a->enabled() && go->transform()->parent())
            attached.emplace_back(out.draws.size(), a);
        out.draws.push_back(std::move(item));
    }
    // Held objects follow their bone: at rest the bone's skinning matrix is the identity.
    for (auto [index, a] : attached) {
        const GameObject* parent = a->transform()->parent()->gameObject();
        const DrawItem* body = bodyDrawn(out.draws, firstDraw, posed, *parent);
        // A body at rest has moved no bone, so the held object keeps its own transform.
        if (!body || body->palette < 0) continue;
        const int b = body->mesh->skeleton->find(a->bone);
        if (b < 0) continue;
        const Matrix4x4& skin = out.bonePalette[static_cast<size_t>(body->palette + b)];
        DrawItem& item = out.draws[index];
        // Read from the right: world to the body's model space, the bone's movement there, and
        // back to world. With an unscaled, unturned body at x = 10 and a bone raised by 1, an
        // object at (10, 1.5, 0) becomes (0, 1.5, 0), then (0, 2.5, 0), then (10, 2.5, 0).
        item.objectToWorld = body->objectToWorld * skin * body->objectToWorld.inverse() * item.objectToWorld;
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
            // Both sides must be positive: a sizeDelta of (0, 50) keeps the default 100 by 100,
            // though the pivot is still taken.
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
    for (Camera* c : scene.findObjectsOfType<Camera>()) {
        // A camera that keeps its sight line clear is drawn from where the line is clear.
        auto* sight = c->getComponent<SightLine>();
        // Asking the sight line for its view also advances its easing, at most once a frame.
        const Matrix4x4 view = sight && sight->isActiveAndEnabled() ? sight->worldToCamera() : c->worldToCameraMatrix();
        out.cameras.push_back({view, c->fieldOfView, c->nearClipPlane, c->farClipPlane, c->depth,
                               c->clearFlags, c->backgroundColor, c->cullingMask, c == mainCamera, c->gameObject()->handle()});
    }
}

RenderFrame RenderWorld::collect(Runtime& rt) {
    RenderFrame frame;
    const Camera* main = Camera::main();
    collectScene(rt.scene(), frame, main);
    collectScene(rt.persistentScene(), frame, main);
    // Lower depth draws first. The sort is stable, so cameras of equal depth keep their collection
    // order, the active scene's before the persistent one's.
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const CameraItem& a, const CameraItem& b) { return a.depth < b.depth; });
    frame.settings = RenderState::current();
    return frame;
}

}  // namespace engine
