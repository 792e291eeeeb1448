#pragma once
// One vertex of an interface graphic's stream, in the graphic's local space (pixels from its
// pivot).
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vector3 position{0.0f};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0{0.0f};  // 0..1 of the graphic's texture, v from the bottom
    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

}  // namespace engine
