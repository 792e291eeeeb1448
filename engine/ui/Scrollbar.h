#pragma once
// A position 0..1 along a track, with a handle of `size` (0..1 of the track). Vertical bars run
// bottom to top: value 1 is the top. Writing value clamps it to 0..1 and raises onValueChanged
// when it changed; dragging the track moves it.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/TrackPointer.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Cloneable<Scrollbar>, public IPointerDownHandler, public IDragHandler {
public:
    using Direction = TrackDirection;
    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;

    Direction direction = Direction::BottomToTop;
    RectTransform* handleRect = nullptr;
    UiEvent<float> onValueChanged;
    bool interactable = true;

    float value() const { return current; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return handleSize; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& e) override { FromPointer(e); }
    void OnDrag(PointerEventData& e) override { FromPointer(e); }
    void OnCloned(const CloneMap& map) override;

private:
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float current = 0.0f;
    float handleSize = 0.2f;
};

}  // namespace engine
