#include "interaction/FaceSceneCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Kestrovan {

void FaceSceneCamera::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const engine::Transform& view = camera->transform();
    // Parallel to the view rather than at the camera: every object turns alike, as a billboard.
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace Kestrovan
