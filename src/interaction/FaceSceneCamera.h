#pragma once
// Keeps its object turned the way the camera looks (labels and sprites that must face the
// viewer). Main thread only.
#include "engine/core/Component.h"

namespace Kestrovan {

class FaceSceneCamera : public engine::Cloneable<FaceSceneCamera> {
public:
    FaceSceneCamera() = default;
    FaceSceneCamera(const FaceSceneCamera&) = default;

    // Nothing while there is no camera.
    void Update() override;
};

}  // namespace Kestrovan
