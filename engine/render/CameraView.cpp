/*
 * Maps points between world, viewport and screen space from a pose and lens settings alone. The
 * screen functions convert to or from viewport space and leave the projection to the viewport
 * functions. Rays are built from two unprojected points, so one path serves both projections.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Matrix4x4 CameraView::worldToCameraMatrix() const {
    Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation);
    // The z flip comes after the inverse: a point 5 units ahead has z = 5 in camera space and -5
    // in the view space glm's projections expect.
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4x4 CameraView::projectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-5f);
    // Keeps far beyond near, since equal planes would divide by zero in the projection.
    float f = std::max(farClipPlane, n + 1e-4f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), n, f);
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // Points behind the camera mirror through the centre, as the classic engine reports them.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreen(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToWorldPoint(const Vector3& v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic)
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, -v.z};
    else {
        // Half the view height at distance 1. With 60 degrees t is about 0.577, so at v.z = 10 the
        // top edge lies 5.77 units above the axis. At v.z = 0 every viewport point lands on the
        // camera position.
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        view = {nx * v.z * t * aspect(), ny * v.z * t, -v.z};
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1.0f));
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewport(s));
}

Ray CameraView::ViewportPointToRay(const Vector3& v) const {
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray CameraView::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewport(s));
}

}  // namespace engine
