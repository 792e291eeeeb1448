#pragma once
// What sliders and scroll bars share: the direction a track runs in and where a press or drag of
// the primary button lies along the control's own rectangle.
#include <optional>

#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;

enum class TrackDirection { LeftToRight, BottomToTop };

// 0 at the rectangle's left (or bottom) edge, 1 at its right (or top), not clamped; none for
// another button, or when the pointer's ray misses the rectangle's plane.
std::optional<float> PointerAlongTrack(GameObject& control, TrackDirection direction,
                                       const PointerEventData& e);

}  // namespace engine
