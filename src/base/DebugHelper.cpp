#include "base/DebugHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"

namespace Kestrovan {

DebugHelper::~DebugHelper() {
    if (Instance == this) Instance = nullptr;
}

void DebugHelper::Awake() { Instance = this; }

void DebugHelper::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DebugHelper::PlaceText(const glm::vec3& position, BlockPosition key, std::string_view text, bool forceNew) {
    if (Instance != nullptr) Instance->Place(position, key, text, forceNew);
}

void DebugHelper::Place(const glm::vec3& position, BlockPosition key, std::string_view text, bool forceNew) {
    const std::int64_t id = key.GetKey();
    if (!forceNew) {
        const auto found = labels.find(id);
        if (found != labels.end()) {
            found->second->text = std::string(text);
            return;
        }
    }
    engine::GameObject& object = debugTextTemplate != nullptr ? engine::Instantiate(*debugTextTemplate, &transform())
                                                             : engine::GameObject::Create("Debug Label", &transform());
    object.layer = engine::LayerMask::NameToLayer("Debug");
    object.transform().SetLocalPosition(position);
    DebugLabel* label = object.GetComponent<DebugLabel>();
    if (label == nullptr) label = &object.AddComponent<DebugLabel>();
    label->text = std::string(text);
    labels[id] = label;
}

const DebugLabel* DebugHelper::Label(BlockPosition key) const {
    const auto found = labels.find(key.GetKey());
    return found != labels.end() ? found->second : nullptr;
}

void DebugHelper::OnGUI() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    for (const auto& [id, label] : labels) {
        const glm::vec3 screen = camera->WorldToScreenPoint(label->transform().position());
        if (screen.z <= 0.0f) continue;  // behind the camera
        engine::Overlay::DrawText({screen.x, screen.y}, label->text, engine::Color::white, labelPixelSize);
    }
}

}  // namespace Kestrovan
