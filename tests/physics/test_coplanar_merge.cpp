// Merging the rectangles of collision meshes keeps the surface and its facing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CoplanarMerge.h"
#include "fixtures/BlockMeshes.h"

namespace {

using engine::Vector3;

// Unrolls the index list into three corners per triangle, the form that MergeCoplanarRectangles
// takes. Shared vertices are repeated.
std::vector<Vector3> Corners(const engine::Mesh& mesh) {
    std::vector<Vector3> corners;
    for (std::uint32_t i : mesh.GetTriangles(0)) corners.push_back(mesh.vertices()[i]);
    return corners;
}

// Area per facing direction (+x, -x, +y, -y, +z, -z) and the total of any other facing.
std::vector<double> AreaByFacing(const std::vector<Vector3>& v, const std::vector<std::uint32_t>& idx) {
    // Slots 0 to 5 are axis * 2, plus 1 for the negative side, so +y is 2 and -z is 5; slot 6
    // takes the rest.
    std::vector<double> area(7, 0.0);
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        // The cross product is twice the triangle's area in length, and its direction follows the
        // winding. A flipped triangle therefore moves its area to the opposite slot.
        const Vector3 n = glm::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
        const double a = 0.5 * glm::length(n);
        int slot = 6;
        for (int axis = 0; axis < 3; ++axis) {
            Vector3 unit(0.0f);
            unit[axis] = 1.0f;
            if (glm::dot(glm::normalize(n), unit) > 0.9999f) slot = axis * 2;
            if (glm::dot(glm::normalize(n), unit) < -0.9999f) slot = axis * 2 + 1;
        }
        area[static_cast<std::size_t>(slot)] += a;
    }
    return area;
}

// The slab has a raised box, a single raised block and a missing corner block, so the faces to
// merge include some with holes and notches.
TEST(CoplanarMerge, KeepsEveryFacingsAreaWithFarFewerTriangles) {
    fixtures::BlockGrid grid(engine::Vector3Int(16, 8, 16));
    grid.Fill({0, 0, 0}, {16, 3, 16});
    grid.Fill({4, 3, 4}, {9, 5, 7});
    grid.Set(12, 3, 12, true);
    grid.Set(0, 2, 0, false);
    const auto mesh = grid.SectionMesh({0, 0, 0}, {16, 8, 16});
    const std::vector<Vector3> corners = Corners(*mesh);
    // The corners are already unrolled, so index i is simply i; this lets one area function
    // measure both forms.
    std::vector<std::uint32_t> identity(corners.size());
    for (std::uint32_t i = 0; i < identity.size(); ++i) identity[i] = i;

    const engine::TriangleSoup merged = engine::MergeCoplanarRectangles(corners);
    const auto before = AreaByFacing(corners, identity);
    const auto after = AreaByFacing(merged.vertices, merged.indices);
    for (std::size_t slot = 0; slot < before.size(); ++slot)
        EXPECT_NEAR(after[slot], before[slot], 1e-6) << slot;
    // Requires the merged mesh to have less than a fifth of the original indices.
    EXPECT_LT(merged.indices.size() * 5, identity.size());
}

TEST(CoplanarMerge, LeavesOtherTrianglesAlone) {
    // A sloped quad and a lone right triangle: nothing to merge.
    const std::vector<Vector3> corners = {{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1},
                                          {1, 1, 0}, {5, 0, 0}, {5, 0, 1}, {6, 0, 1}};
    const engine::TriangleSoup merged = engine::MergeCoplanarRectangles(corners);
    ASSERT_EQ(merged.indices.size(), corners.size());
    // Compared corner by corner, so the order of the triangles and of their corners must be kept
    // too, not just the shape.
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_EQ(merged.vertices[merged.indices[i]], corners[i]);
}

}  // namespace
