/*
 * Keeps a list of text labels in the world and draws the visible ones as screen text. Static calls
 * reach the current helper through Instance; Place then updates a key's first label or appends a
 * new one. The map stores indices into the list, so entries are only appended, and the list and
 * map are cleared together.
 */
#include "base/DebugHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"

namespace Kestrovan {

DebugHelper::~DebugHelper() {
    // Another helper's Awake may have taken over Instance, and destroying this one must not unset
    // that.
    if (Instance == this) Instance = nullptr;
}

void DebugHelper::Awake() {
    Instance = this;
}

void DebugHelper::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DebugHelper::PlaceText(const glm::vec3& position, BlockPosition key, std::string_view text,
                            bool forceNew) {
    if (Instance != nullptr) Instance->Place(position, key, text, forceNew);
}

void DebugHelper::Place(const glm::vec3& position, const BlockPosition& key, std::string_view text,
                        bool forceNew) {
    const auto found = firstLabel.find(key);
    if (!forceNew && found != firstLabel.end()) {
        // The weak reference is null once the label is destroyed, and a new one is then made
        // below. An updated label stays where it is; position is not applied.
        if (DebugLabel* label = labels[found->second].label.get()) {
            label->text.assign(text);
            return;
        }
    }
    Entry entry = CreateLabel(position);
    entry.label->text.assign(text);
    // A key's first label stays the one that later placings update, unless it was destroyed.
    if (found == firstLabel.end()) {
        // The size before push_back is the index the new entry is about to get.
        firstLabel.emplace(key, labels.size());
    } else if (!labels[found->second].label) {
        found->second = labels.size();
    }
    labels.push_back(std::move(entry));
}

DebugHelper::Entry DebugHelper::CreateLabel(const glm::vec3& position) {
    // Instantiated under the helper with the template's local values, so its scale is kept.
    engine::GameObject& object = debugTextPrefab != nullptr
                                     ? engine::Instantiate(*debugTextPrefab, &transform())
                                     : engine::GameObject::Create("Debug Label", &transform());
    object.layer = engine::LayerMask::NameToLayer("Debug");
    object.transform().SetLocalPosition(position);
    DebugLabel* label = object.GetComponentInChildren<DebugLabel>(true);
    // A template without a DebugLabel gets one on its root, so the caller can rely on entry.label.
    if (label == nullptr) label = &object.AddComponent<DebugLabel>();
    return {label, &object};
}

void DebugHelper::ClearAll() {
    for (const Entry& entry : labels) {
        // Destroys the root object rather than the label's own, which may be just a child of it.
        if (engine::GameObject* object = entry.object.get()) engine::Destroy(*object);
    }
    labels.clear();
    firstLabel.clear();
}

const DebugLabel* DebugHelper::Label(const BlockPosition& key) const {
    const auto found = firstLabel.find(key);
    return found != firstLabel.end() ? labels[found->second].label.get() : nullptr;
}

void DebugHelper::OnGUI() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    // The view is taken once and used for every label in this pass.
    const engine::CameraView view = camera->view();
    const auto width = static_cast<float>(engine::Screen::width);
    const auto height = static_cast<float>(engine::Screen::height);
    for (const Entry& entry : labels) {
        const DebugLabel* label = entry.label.get();
        // Destroyed labels keep their slot in the list, so null entries are expected here.
        if (label == nullptr || label->isDestroyPending() || !label->gameObject().activeInHierarchy())
            continue;
        const glm::vec3 screen = view.WorldToScreenPoint(label->transform().position());
        // Behind the camera, or off the screen (thousands of labels would flood the overlay).
        if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > width || screen.y > height)
            continue;
        engine::Overlay::DrawText({screen.x, screen.y}, label->text, engine::Color::white, labelPixelSize);
    }
}

}  // namespace Kestrovan
