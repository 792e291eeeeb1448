/*
 * Projects a followed object's position into the viewport each frame and puts a text there. Start
 * picks the camera once, so later changes to useMainCamera or cameraToUse have no effect.
 */
#include "framework/widgets/ObjectLabel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace OrvendaFramework {

void ObjectLabel::Start() {
    labelCamera = useMainCamera ? engine::Camera::main() : cameraToUse;
    labelText = GetComponent<engine::Text>();
}

void ObjectLabel::Update() {
    engine::GameObject* followed = target.get();
    engine::Camera* cam = labelCamera.get();
    if (!followed || !cam) {
        // Leaves the registry before being destroyed, so that the list keeps no pointer to a dead
        // label.
        LabelRegistry::RemoveLabel(this);
        engine::Destroy(gameObject());
        return;
    }
    engine::Vector3 p;
    if (clampToScreen) {
        const engine::Transform& ct = cam->transform();
        engine::Vector3 local = ct.InverseTransformPoint(followed->transform().position());
        // A target behind the camera, say at z = -5, is moved to z = 1 in front, so that its
        // projection is not mirrored. In this branch offset is applied along the camera's axes,
        // otherwise along the world's.
        local.z = std::max(local.z, 1.0f);
        p = cam->WorldToViewportPoint(ct.TransformPoint(local + offset));
        p.x = std::clamp(p.x, clampBorderSize, 1.0f - clampBorderSize);
        p.y = std::clamp(p.y, clampBorderSize, 1.0f - clampBorderSize);
    } else {
        p = cam->WorldToViewportPoint(followed->transform().position() + offset);
    }
    transform().SetPosition(p);
    if (labelText) {
        std::string text;
        for (const auto& m : messages) text += m + "\n";
        labelText->SetText(text);
    }
}

}  // namespace OrvendaFramework
