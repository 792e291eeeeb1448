/*
 * Converts a primary-button pointer event into a fraction of a control's length by projecting the
 * screen position into the control's local rectangle.
 */
#include "engine/ui/TrackPointer.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<float> PointerAlongTrack(GameObject& control, TrackDirection direction,
                                       const PointerEventData& e) {
    if (e.button != 0) return std::nullopt;
    const RectTransform& rt = RectTransform::Of(control);
    Canvas* canvas = rt.canvas();
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, e.position, canvas ? canvas->camera() : nullptr, local))
        return std::nullopt;
    const Rect r = rt.rect();
    // With r.x = -100 and r.width = 200, a local x of 50 gives 150 / 200 = 0.75. The floor keeps a
    // zero-size rectangle from dividing by zero.
    return direction == TrackDirection::LeftToRight ? (local.x - r.x) / std::max(1e-6f, r.width)
                                                    : (local.y - r.y) / std::max(1e-6f, r.height);
}

}  // namespace engine
