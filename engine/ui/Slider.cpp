/*
 * Setters and pointer input all end in Set, which limits the value, updates the visuals and only
 * then notifies, so listeners find the slider up to date. Fill and handle are placed through their
 * anchors.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float v) {
    minimum = v;
    // Applies the new limit to the current value, which can change it and raise the event.
    Set(current, true);
}

void Slider::SetMaxValue(float v) {
    maximum = v;
    Set(current, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    return maximum == minimum ? 0.0f : (current - minimum) / (maximum - minimum);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minimum + (maximum - minimum) * t);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs the lower bound first, so reversed limits are sorted. With minimum 10 and
    // maximum 0, value 10 still normalises to 0 and value 0 to 1.
    float clamped = std::clamp(v, std::min(minimum, maximum), std::max(minimum, maximum));
    if (wholeNumbers) clamped = std::round(clamped);
    const bool changed = clamped != current;
    current = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(current);
}

void Slider::UpdateVisuals() {
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    if (fillRect) {
        // Across the axis the fill keeps its anchorMax, while its anchorMin becomes 0 on both
        // axes.
        Vector2 max = fillRect->anchorMax();
        max[axis] = t;
        fillRect->SetAnchors(Vector2(0.0f), max);
    }
    if (handleRect) {
        Vector2 min = handleRect->anchorMin(), max = handleRect->anchorMax();
        // With equal anchors the handle's length along the axis is its size delta alone.
        min[axis] = max[axis] = t;
        handleRect->SetAnchors(min, max);
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    if (!interactable) return;
    if (const auto t = PointerAlongTrack(gameObject(), direction, e))
        SetNormalizedValue(std::clamp(*t, 0.0f, 1.0f));
}

void Slider::OnCloned(const CloneMap& map) {
    fillRect = map.Map(fillRect);
    handleRect = map.Map(handleRect);
}

}  // namespace engine
