// Cameras: a perspective view from the object's pose. The main camera is the first enabled
// camera, in scene order, whose object is active and tagged "MainCamera".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in ascending depth
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int32_t cullingMask = -1;  // layers drawn, one bit per layer

    Camera();
    ~Camera() override;

    // Called every frame by game code, so it walks the few live cameras, not the scene.
    [[nodiscard]] static Camera* main();
    // Enabled cameras on active objects, in drawing order (depth, then scene order).
    [[nodiscard]] static std::vector<Camera*> allCameras();

    // World to view space: the camera at the origin looking along +z, y up.
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 projectionMatrix(float aspect) const;
    // (0, 0) bottom left to (1, 1) top right; z is the distance in front of the camera.
    [[nodiscard]] Vector3 worldToViewportPoint(Vector3 world, float aspect) const;
};

template <>
struct EnumNames<Camera::ClearFlags> {
    static std::vector<std::string> names() { return {"Skybox", "SolidColor", "Depth", "Nothing"}; }
};

}  // namespace engine
