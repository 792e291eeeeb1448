#pragma once
// Clips everything below its object to its rectangle, on screen and for pointer hits. The clip
// is the screen-aligned bounds of the rectangle (a rotated mask clips to its bounding box).
// The mask's own graphic draws only when showMaskGraphic is set; it is not clipped by itself.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Cloneable<Mask> {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    bool showMaskGraphic = true;
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed() const;
};

}  // namespace engine
