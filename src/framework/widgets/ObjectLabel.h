#pragma once
// A screen text that follows a world object, placed in viewport coordinates (0..1), optionally
// kept inside the screen (also for targets behind the camera); its text is its messages, one
// per line. A label whose target or camera is gone removes itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

namespace OrvendaFramework {

class ObjectLabel : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> target;
    engine::Vector3 offset{0.0f, 1.0f, 0.0f};
    bool clampToScreen = false;
    float clampBorderSize = 0.05f;
    bool useMainCamera = true;
    engine::Camera* cameraToUse = nullptr;
    engine::WeakRef<engine::Camera> labelCamera;
    engine::Text* labelText = nullptr;
    std::vector<std::string> messages;

    void Start() override;
    void Update() override;
};

// Labels in the scene; a label leaves it when it removes itself.
class LabelRegistry {
public:
    static inline std::vector<ObjectLabel*> labels;
    static void RemoveLabel(ObjectLabel* label) { std::erase(labels, label); }
};

}  // namespace OrvendaFramework
