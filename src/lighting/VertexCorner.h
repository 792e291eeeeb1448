#pragma once
#include <cstdint>

namespace Kestrovan {

// The corner of its face that a mesh vertex lies on; Last for vertices of custom shapes.
enum class VertexCorner : std::int32_t {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    Last = 4
};

}  // namespace Kestrovan
