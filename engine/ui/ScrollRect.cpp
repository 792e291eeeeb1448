/*
 * Turns wheel, drag and scrollbar input into shifts of the content's anchored position. No scroll
 * position is stored: Measure derives offset and range afresh from the content's corners in the
 * viewport's space, and MoveContent applies the resulting shift. LateUpdate exchanges values with
 * the scrollbars, where pushed tells a bar moved by others from one set here.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace engine {

RectTransform& ScrollRect::View() const {
    return viewport ? *viewport : RectTransform::Of(gameObject());
}

void ScrollRect::Measure(int axis, float& offset, float& range) const {
    // Without content both stay 0, which callers read as nothing to scroll.
    offset = range = 0.0f;
    if (!content) return;
    const RectTransform& view = View();
    const Rect vr = view.rect();
    float lo = 1e30f, hi = -1e30f;
    for (const Vector3& corner : content->GetWorldCorners()) {
        const float v = view.transform().InverseTransformPoint(corner)[axis];
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    range = std::max(0.0f, (hi - lo) - vr.size()[axis]);
    // Vertical: how far the content's bottom sits below the view's (range at the top).
    offset = axis == 1 ? vr.yMin() - lo : hi - vr.xMax();
}

float ScrollRect::Normalized(int axis) const {
    float offset, range;
    Measure(axis, offset, range);
    // Content that fits has no range to divide by; horizontally it reads 0.
    if (range <= 0.0f) return axis == 1 ? 1.0f : 0.0f;
    return axis == 1 ? offset / range : offset / range;
}

void ScrollRect::SetNormalized(int axis, float t) {
    float offset, range;
    Measure(axis, offset, range);
    const float desired = std::clamp(t, 0.0f, 1.0f) * range;
    // Raising the content lowers the vertical offset, while moving it right raises the horizontal
    // one, hence the opposite signs. Vertically, offset 100 of range 300 with t = 1 moves the
    // content by -200, down to its top.
    MoveContent(axis, axis == 1 ? offset - desired : desired - offset);
}

void ScrollRect::MoveContent(int axis, float pixels) {
    if (!content || pixels == 0.0f) return;
    Vector2 p = content->anchoredPosition();
    p[axis] += pixels;
    content->SetAnchoredPosition(p);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    // Wheel up shows what is above: the content goes down.
    if (vertical) {
        float offset, range;
        Measure(1, offset, range);
        const float move = std::clamp(-e.scrollDelta.y * scrollSensitivity, -offset, range - offset);
        MoveContent(1, -move);
    } else if (horizontal) {
        float offset, range;
        Measure(0, offset, range);
        const float move = std::clamp(e.scrollDelta.y * scrollSensitivity, -offset, range - offset);
        MoveContent(0, -move);
    }
    e.used = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float offset, range;
        Measure(axis, offset, range);
        // Vertically, a shift up by d lowers the offset by d, so offset 100 of range 300 allows
        // -200 to 100.
        float d = e.delta[axis];
        // Keep the content inside its range.
        if (axis == 1)
            d = std::clamp(d, offset - range, offset);
        else
            d = std::clamp(d, offset - range, offset);
        MoveContent(axis, d);
    }
}

void ScrollRect::LateUpdate() {
    Scrollbar* bars[2] = {horizontalScrollbar, verticalScrollbar};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar || !content) continue;
        // A negative entry means nothing was pushed yet, so on the first pass the content sets the
        // bar. After that, a value other than the pushed one means the bar was moved, and the
        // content follows it.
        if (pushed[axis] >= 0.0f && bar->value() != pushed[axis]) SetNormalized(axis, bar->value());
        float offset, range;
        Measure(axis, offset, range);
        const float view = View().rect().size()[axis];
        // The handle covers the visible share of the content: a view of 100 with range 300 gives
        // 0.25.
        bar->SetSize(range + view > 0.0f ? view / (range + view) : 1.0f);
        bar->SetValueWithoutNotify(Normalized(axis));
        // Read back from the bar, after its own clamping, so that the exact comparison in the next
        // frame holds.
        pushed[axis] = bar->value();
    }
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content = map.Map(content);
    viewport = map.Map(viewport);
    horizontalScrollbar = map.Map(horizontalScrollbar);
    verticalScrollbar = map.Map(verticalScrollbar);
}

}  // namespace engine
