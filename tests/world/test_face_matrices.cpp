/*
 * Checks the tables that decide how a block is drawn: the matrix for a facing code and the texture
 * layer for a face. Matrices are tested by sending sample points through them, so the tests depend
 * on the resulting turn and not on how the matrix was put together. Codes outside the table must
 * give an unrotated result and a warning, and odd faces must still pick a layer from the block's
 * own texture list.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::Block;
using Kestrovan::ChunkManager;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;

// The fourth component is 1, so a translation hidden in the matrix would also move the point and
// be noticed.
glm::vec3 Apply(const glm::mat4& matrix, const glm::vec3& point) {
    return glm::vec3(matrix * glm::vec4(point, 1.0f));
}

// Rotations built from sines and cosines leave small rounding errors, so components are compared
// with a tolerance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(DirectionMatrices, TurnMeshesOntoTheirFacing) {
    ChunkWorld world;
    const ChunkManager& manager = world.manager();
    struct Case {
        std::int32_t code;
        glm::vec3 point;
        glm::vec3 expected;
    };
    // Code -2 shows the order: the flip takes (1, 2, 3) to (-1, -2, 3), and the turn that Right
    // uses, (x, y, z) to (z, y, -x), then gives (3, -2, 1). Turning first would give (-3, -2, -1).
    const std::vector<Case> cases = {
        {static_cast<std::int32_t>(FaceDirection::Top), {1, 2, 3}, {1, 2, 3}},
        {static_cast<std::int32_t>(FaceDirection::Bottom), {1, 2, 3}, {1, 2, 3}},
        {static_cast<std::int32_t>(FaceDirection::Front), {1, 2, 3}, {1, 2, 3}},
        {static_cast<std::int32_t>(FaceDirection::Right), {0, 0, 1}, {1, 0, 0}},
        {static_cast<std::int32_t>(FaceDirection::Right), {1, 0, 0}, {0, 0, -1}},
        {static_cast<std::int32_t>(FaceDirection::Left), {0, 0, 1}, {-1, 0, 0}},
        {static_cast<std::int32_t>(FaceDirection::Back), {1, 2, 3}, {-1, 2, -3}},
        // Negative codes flip the mesh upside down first, then turn it.
        {-2, {1, 2, 3}, {3, -2, 1}},
        {-1, {1, 2, 3}, {-1, -2, 3}},
        {-5, {1, 2, 3}, {1, -2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ExpectNear(Apply(manager.GetDirectionMatrix(c.code), c.point), c.expected);
    }
    ExpectNear(Apply(manager.upsideDownMatrix, glm::vec3(1, 2, 3)), glm::vec3(-1, -2, 3));
}

TEST(DirectionMatrices, CodesOutsideTheTableWarnAndStayUnrotated) {
    ChunkWorld world;
    const ChunkManager& manager = world.manager();
    engine::LogCapture capture;
    ExpectNear(Apply(manager.GetDirectionMatrix(6), glm::vec3(1, 2, 3)), glm::vec3(1, 2, 3));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Wrong direction passed to chunk: Last"));
    // -6 is one below the lowest code that turned a mesh above. INT32_MIN is included because its
    // negation does not fit in 32 bits, so a lookup must not negate before checking the range.
    for (const std::int32_t code : {7, -6, INT32_MIN}) {
        ExpectNear(Apply(manager.GetDirectionMatrix(code), glm::vec3(1, 2, 3)), glm::vec3(1, 2, 3));
    }
    // One warning for code 6 and three from the loop.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "Wrong direction passed to chunk: "), 4u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Wrong direction passed to chunk: -6"));
}

TEST(TextureLookup, PerFaceLayersWithTheLastOneRepeated) {
    Block sides;
    sides.customSides = true;
    sides.texture = {7, 8, 9, 9, 9, 9};
    Block plain;
    // Without customSides the first layer serves for each face, so the 8 in second place must not
    // appear even for Bottom.
    plain.texture = {7, 8, 0, 0, 0, 0};
    struct Case {
        FaceDirection face;
        std::int32_t withSides;
    };
    // Last has the value 6, one past the six listed layers, and is expected to read the final
    // entry.
    const std::vector<Case> cases = {
        {FaceDirection::Top, 7},
        {FaceDirection::Bottom, 8},
        {FaceDirection::Right, 9},
        {FaceDirection::Left, 9},
        {FaceDirection::Back, 9},
        {FaceDirection::Last, 9},
        // A hanging torch's -1 reads the first layer, not before the table.
        {static_cast<FaceDirection>(-1), 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChunkManager::GetTextureIndex(sides, c.face), c.withSides);
        EXPECT_EQ(ChunkManager::GetTextureIndex(plain, c.face), 7);
    }
}

}  // namespace
