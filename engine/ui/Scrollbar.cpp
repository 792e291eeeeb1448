/*
 * Each write of the value or the handle size clamps it and recomputes the handle's anchors along
 * the track. Pointer input goes through SetValue and so notifies listeners.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Scrollbar::SetValue(float v) {
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    const bool changed = clamped != current;
    current = clamped;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(current);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    current = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    handleSize = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    Vector2 min = handleRect->anchorMin(), max = handleRect->anchorMax();
    // The handle travels only over the part of the track it does not cover: size 0.2 at value 0.5
    // gives anchors 0.4 and 0.6.
    min[axis] = (1.0f - handleSize) * current;
    max[axis] = min[axis] + handleSize;
    handleRect->SetAnchors(min, max);
}

// Inverts the anchor formula of UpdateVisuals: track position 0.5 with size 0.2 gives 0.4 / 0.8 =
// 0.5. The small floor prevents a division by zero when the handle fills the track.
void Scrollbar::FromPointer(const PointerEventData& e) {
    if (!interactable) return;
    // The handle's centre follows the pointer.
    if (const auto t = PointerAlongTrack(gameObject(), direction, e))
        SetValue((*t - handleSize * 0.5f) / std::max(1e-6f, 1.0f - handleSize));
}

void Scrollbar::OnCloned(const CloneMap& map) {
    handleRect = map.Map(handleRect);
}

}  // namespace engine
