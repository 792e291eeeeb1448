#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider's
// rectangle (left to right, or bottom to top). The fill rectangle's anchorMax and the handle's
// anchors follow the normalised value. Writing value clamps it (and rounds with wholeNumbers)
// and raises onValueChanged when it changed.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/TrackPointer.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Cloneable<Slider>, public IPointerDownHandler, public IDragHandler {
public:
    using Direction = TrackDirection;
    Slider() = default;
    Slider(const Slider&) = default;

    bool interactable = true;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UiEvent<float> onValueChanged;

    float minValue() const { return minimum; }
    float maxValue() const { return maximum; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return current; }
    void SetValue(float v);
    // Without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override { FromPointer(e); }
    void OnDrag(PointerEventData& e) override { FromPointer(e); }
    void OnCloned(const CloneMap& map) override;

private:
    void FromPointer(const PointerEventData& e);
    void Set(float v, bool notify);
    void UpdateVisuals();
    float minimum = 0.0f, maximum = 1.0f, current = 0.0f;
};

}  // namespace engine
