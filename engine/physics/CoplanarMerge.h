#pragma once
// Collision geometry needs fewer triangles than drawing: pairs of triangles that make an
// axis-aligned rectangle (as faces of boxes and walls do) are merged with their neighbours in the
// same plane into larger rectangles. The covered surface and its facing stay exactly the same;
// every other triangle is kept as it is. Fewer triangles make the tree faster to build, smaller,
// and the sweeps cheaper.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TriangleSoup {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// Triangles are given as corner positions, three per triangle, clockwise seen from the front.
TriangleSoup MergeCoplanarRectangles(std::span<const Vector3> corners);

}  // namespace engine
