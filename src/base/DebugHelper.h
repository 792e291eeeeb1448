#pragma once
// Floating text labels for debugging the world: one child object per label on the "Debug"
// layer, drawn over the frame where the main camera sees it. A label is found again by its key,
// so placing the same key again only replaces the text. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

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

    // Template of a label object (its scale is kept, its DebugLabel takes the text); none gives a
    // bare label.
    engine::GameObject* debugTextPrefab = nullptr;
    float labelPixelSize = 12.0f;

    ~DebugHelper() override;

    void Awake() override;
    void OnDestroy() override;
    // Draws the labels in front of the main camera.
    void OnGUI() override;

    // position is local to the service's object (the world, as the service sits at the origin);
    // callers key a block's label by its world block position. Without forceNew, the first label
    // kept under key gets the new text; otherwise a new label is made. Nothing happens while
    // there is no service.
    static void PlaceText(const glm::vec3& position, BlockPosition key, std::string_view text, bool forceNew);

    // Destroys every label; a key placed afterwards makes a new one.
    void ClearAll();

    // The first live label kept under a key, or null.
    const DebugLabel* Label(const BlockPosition& key) const;
    // The labels placed since the last ClearAll, in placing order; one destroyed elsewhere is null.
    const DebugLabel* LabelAt(std::size_t index) const { return labels.at(index).label.get(); }
    std::size_t LabelCount() const { return labels.size(); }

private:
    struct KeyHash {
        std::size_t operator()(const BlockPosition& p) const noexcept {
            return static_cast<std::size_t>(BlockPosition::ComputeKey(p.x(), p.y(), p.z()));
        }
    };

    // The label object may be a template's tree whose text sits on a child: both are kept.
    struct Entry {
        engine::WeakRef<DebugLabel> label;
        engine::WeakRef<engine::GameObject> object;
    };

    void Place(const glm::vec3& position, const BlockPosition& key, std::string_view text, bool forceNew);
    Entry CreateLabel(const glm::vec3& position);

    std::vector<Entry> labels;
    // Index in labels of the first label of each key: placing stays O(1) with thousands of labels.
    std::unordered_map<BlockPosition, std::size_t, KeyHash> firstLabel;
};

}  // namespace Kestrovan
