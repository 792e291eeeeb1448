#pragma once
// The projection maths of a camera, free of components so it can be tested alone.
// Screen points are pixels from the bottom-left of the camera's pixel rectangle, viewport points
// 0..1; the z of both is the distance in front of the camera in world units.
#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Ray.h"

namespace engine {

struct PixelRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

struct CameraView {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height
    PixelRect pixelRect;

    float aspect() const { return pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height : 1.0f; }
    // The engine's world is +z forward; view space is OpenGL's (-z forward).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToClipMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const { return Frustum::FromMatrix(worldToClipMatrix()); }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    Vector3 ScreenToViewport(const Vector3& s) const {
        return {(s.x - pixelRect.x) / pixelRect.width, (s.y - pixelRect.y) / pixelRect.height, s.z};
    }
    Vector3 ViewportToScreen(const Vector3& v) const {
        return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
    }
};

}  // namespace engine
