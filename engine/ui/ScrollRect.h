#pragma once
// A viewport over larger content: the wheel (scrollDelta x scrollSensitivity pixels) and drags
// move the content, kept within the content's range, and the scrollbars follow (or, moved
// themselves, move the content). Normalised positions are 0..1 of the range, vertical 1 being
// the top; content no taller than the viewport reads 1. Masking the viewport is the scene's
// choice (a Mask on it).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Cloneable<ScrollRect>, public IScrollHandler, public IDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: the scroll rect's own rectangle
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 1.0f;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;

    float verticalNormalizedPosition() const { return Normalized(1); }
    float horizontalNormalizedPosition() const { return Normalized(0); }
    void SetVerticalNormalizedPosition(float t) { SetNormalized(1, t); }
    void SetHorizontalNormalizedPosition(float t) { SetNormalized(0, t); }

    void OnScroll(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Follows the scrollbars when they were moved, else moves them to the content.
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    RectTransform& View() const;
    // Content's low edge and size, and the view's size, along the axis in view space.
    void Measure(int axis, float& offset, float& range) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float t);
    void MoveContent(int axis, float pixels);
    float pushed[2] = {-1.0f, -1.0f};
};

}  // namespace engine
