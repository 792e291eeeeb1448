/*
 * Keeps one process-wide list of the enabled cameras and turns a camera's fields into a
 * CameraView. OnEnable and OnDisable maintain the list, allCameras sorts a copy of it, and main
 * searches that copy. Views are rebuilt on every call from the transform and the screen size, so
 * they are never stale.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    Registry().push_back(this);
}

// The list holds raw pointers, so a camera must leave it before it is destroyed.
void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Rounds to the nearest pixel (0.5 of 1281 gives 641) and stays at 1 or more, so aspect() never
// divides by zero.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(rect.width * static_cast<float>(Screen::width) + 0.5f));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(rect.height * static_cast<float>(Screen::height) + 0.5f));
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.pixelRect = {rect.x * static_cast<float>(Screen::width), rect.y * static_cast<float>(Screen::height),
                   static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
    return v;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> sorted = Registry();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

Camera* Camera::main() {
    auto cams = allCameras();
    // The list is in depth order, so among several cameras of this name the lowest depth wins.
    for (Camera* c : cams)
        if (c->gameObject().name == "Main Camera") return c;
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace engine
