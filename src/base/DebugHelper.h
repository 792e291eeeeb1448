#pragma once
// Floating text labels for debugging the world: one child object per label on the "Debug"
// layer, drawn over the frame where the main camera sees it. A label is kept under its key, so
// placing the same key again only replaces the text. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Kestrovan {

// The text a debug label shows.
class DebugLabel : public engine::Cloneable<DebugLabel> {
public:
    std::string text;

    DebugLabel() = default;
    DebugLabel(const DebugLabel&) = default;
};

class DebugHelper : public engine::Component {
public:
    inline static DebugHelper* Instance = nullptr;

    // Template of a label object (its scale is kept); none gives a bare label.
    engine::GameObject* debugTextTemplate = nullptr;
    float labelPixelSize = 12.0f;

    ~DebugHelper() override;

    void Awake() override;
    void OnDestroy() override;
    // Draws the labels in front of the main camera.
    void OnGUI() override;

    // position is local to the service's object (the world, as the service sits at the origin).
    // Without forceNew, a label already kept under key gets the new text; otherwise a new label is
    // made and kept under key. Nothing happens while there is no service.
    static void PlaceText(const glm::vec3& position, BlockPosition key, std::string_view text, bool forceNew);

    // The label kept under a key, or null.
    const DebugLabel* Label(BlockPosition key) const;
    std::size_t LabelCount() const { return labels.size(); }

private:
    void Place(const glm::vec3& position, BlockPosition key, std::string_view text, bool forceNew);

    std::unordered_map<std::int64_t, DebugLabel*> labels;
};

}  // namespace Kestrovan
