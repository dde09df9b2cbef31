/*
 * Tracks live cameras in a shared list that the constructor and destructor maintain, and picks the
 * main camera and the drawing order from it. Both go through one filter, so they agree on which
 * cameras count. The rest turns an object's pose and the lens fields into matrices and viewport
 * positions.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

REGISTER_CLASS_AS(Camera, Component, "Camera") {
    field("fieldOfView", &Camera::fieldOfView);
    field("nearClipPlane", &Camera::nearClipPlane);
    field("farClipPlane", &Camera::farClipPlane);
    field("depth", &Camera::depth);
    field("clearFlags", &Camera::clearFlags);
    field("backgroundColor", &Camera::backgroundColor);
    field("cullingMask", &Camera::cullingMask);
}

namespace {
// Live cameras in creation order, which is their order in their scene.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> all;
    return all;
}

// Enabled cameras on active objects: the active scene's first, then the persistent ones.
std::vector<Camera*> shownCameras() {
    Runtime& rt = Runtime::current();
    std::vector<Camera*> out;
    // Scenes form the outer loop, so creation order decides only between cameras of the same
    // scene.
    for (const Scene* scene : {&rt.scene(), &rt.persistentScene()})
        for (Camera* c : liveCameras())
            if (c->gameObject() && c->gameObject()->scene() == scene && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}
}  // namespace

Camera::Camera() { liveCameras().push_back(this); }
// Without this the list would keep a dangling pointer; erasing preserves the order of the others.
Camera::~Camera() { std::erase(liveCameras(), this); }

Camera* Camera::main() {
    for (Camera* c : shownCameras())
        if (c->gameObject()->compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = shownCameras();
    // Stability keeps scene order among equal depths: 0, -1, 0 draws second, first, third.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Unit scale keeps the object's own scale from stretching the view.
    return Matrix4x4::trs(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    return Matrix4x4::perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::worldToViewportPoint(Vector3 world, float aspect) const {
    Vector3 view = worldToCameraMatrix().multiplyPoint3x4(world);
    Vector3 ndc = projectionMatrix(aspect).multiplyPoint(view);
    // Maps -1..1 to 0..1, so 0 gives 0.5; z comes from view space, not from the projection.
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, view.z};
}

}  // namespace engine
