#pragma once
// A view of the scene drawn into the window. Cameras draw in order of `depth`; each clears to
// its background colour or the sky, then draws the renderers whose layer is in its mask.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/render/CameraView.h"

#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Cloneable<Camera> {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0.0f;
    std::uint32_t cullingMask = LayerMask::Everything;
    // Part of the screen drawn into, 0..1 (x, y from the bottom-left, width, height).
    PixelRect rect{0.0f, 0.0f, 1.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return view().aspect(); }
    // The maths of this camera for its transform and the current screen size.
    CameraView view() const;

    Ray ScreenPointToRay(const Vector3& screen) const { return view().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(const Vector3& viewport) const { return view().ViewportPointToRay(viewport); }
    Vector3 WorldToScreenPoint(const Vector3& world) const { return view().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(const Vector3& world) const { return view().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const { return view().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const {
        return view().ViewportToWorldPoint(viewport);
    }
    Matrix4x4 worldToCameraMatrix() const { return view().worldToCameraMatrix(); }
    Matrix4x4 projectionMatrix() const { return view().projectionMatrix(); }

    // The enabled camera on an object named "Main Camera", else the enabled camera of lowest
    // depth; null when there is none.
    static Camera* main();
    // Enabled cameras sorted by depth (ties in enable order).
    static std::vector<Camera*> allCameras();
};

}  // namespace engine
