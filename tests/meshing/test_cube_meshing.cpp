/*
 * Checks the geometry that ChunkMeshBuilder produces for cube blocks, and which height slices
 * MeshManager marks for rebuilding. A typical test puts a few blocks into the centre chunk of an
 * all-air world, runs CalculateMeshData and counts the output, at four vertices and six indices
 * per quad. The builder's vertex lists run in parallel: one index finds the position, texture
 * coordinate, face, corner and owning block of the same vertex, and a step of four moves to the
 * next quad. Each calculation starts its output afresh, so a test may change blocks and calculate
 * again.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "lighting/LightingManager.h"
#include "meshing/ChunkMeshBuilder.h"
#include "streaming/MeshManager.h"

namespace {

using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkMeshBuilder;
using Kestrovan::ColliderType;
using Kestrovan::FaceDirection;
using Kestrovan::RenderLayer;
using Kestrovan::VertexCorner;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;

// A 3 x 3 world of 8 x 32 chunks, all air, with a combined builder bound to the centre chunk.
class CubeMeshing : public ::testing::Test {
protected:
    CubeMeshing() : world(ChunkWorldOptions{W, H, 2}), builder(-1) {
        world.FillLayers(0, H, BlockType::Air);
        Solid(BlockType::Stone);
        Solid(BlockType::Dirt);
        auto& glass = world.Definition(BlockType::Glass);
        glass.transparency = RenderLayer::Transparent;
        glass.colliderType = ColliderType::Cube;
        auto& water = world.Definition(BlockType::Water);
        water.transparency = RenderLayer::Transparent;
        auto& leaves = world.Definition(BlockType::OakLeaves);
        leaves.transparency = RenderLayer::SemiTransparent;
        leaves.colliderType = ColliderType::Cube;
        // The binding lasts for the whole test: blocks changed later through Put are picked up by
        // the next calculation without another call.
        builder.SetChunk(&centre());
        // These tests look at geometry only and set up no light values.
        lighting.disableAllLighting = true;
    }

    // Makes a type an ordinary full cube. Both mesh flags are cleared so that nothing in its
    // definition turns it into a custom or invisible shape.
    void Solid(BlockType type) {
        auto& d = world.Definition(type);
        d.transparency = RenderLayer::Solid;
        d.colliderType = ColliderType::Cube;
        d.customMesh = false;
        d.emptyMesh = false;
    }
    Chunk& centre() { return world.At(0, 0); }
    void Put(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type) {
        centre().SetBlockSimple(Chunk::ConvertBlockIndex(x, y, z), type, true);
    }
    // Adds up all material slots, so a count does not depend on which slot a block's material
    // uses.
    std::size_t Indices() const {
        std::size_t total = 0;
        for (const auto& slot : builder.materialTriangles) total += slot.size();
        return total;
    }

    ChunkWorld world;
    ChunkMeshBuilder builder;
    Kestrovan::LightingManager lighting;
    // Declared after lighting, so it is destroyed before the object it points to.
    KestrovanTest::ScopedInstance<Kestrovan::LightingManager> lightingInstance{&lighting};
};

TEST_F(CubeMeshing, SingleCubeInAirHasSixFaces) {
    Put(3, 10, 4, BlockType::Stone);
    ASSERT_TRUE(builder.CalculateMeshData());
    EXPECT_EQ(builder.vertices.size(), 24u);
    EXPECT_EQ(Indices(), 36u);
    EXPECT_EQ(builder.uvs.size(), 24u);
    EXPECT_EQ(builder.vertexFaces.size(), 24u);
    EXPECT_EQ(builder.colliderVertices.size(), 24u);
    EXPECT_EQ(builder.colliderTriangles.size(), 36u);
}

TEST_F(CubeMeshing, FacesAreCulledByLayerPairs) {
    struct Case {
        const char* name;
        BlockType below, above;
        // Four per visible quad: 10 quads give 40, 12 give 48, and leaves on solid give 6 + 5 = 11
        // quads, or 44.
        std::size_t expectedVertices;
    };
    const Case cases[] = {
        // Two solid cubes share a hidden face each: 12 faces minus 2.
        {"solid on solid", BlockType::Stone, BlockType::Dirt, 40},
        // Solid under glass keeps its top face; glass shows no face towards solid but one inward
        // copy of its front face: 6 + 5 + 1.
        {"glass on solid", BlockType::Stone, BlockType::Glass, 48},
        // Solid keeps its top face under leaves; the leaves hide their bottom against it.
        {"leaves on solid", BlockType::Stone, BlockType::OakLeaves, 44},
    };
    for (const Case& c : cases) {
        world.FillLayers(0, H, BlockType::Air);
        Put(3, 10, 4, c.below);
        Put(3, 11, 4, c.above);
        ASSERT_TRUE(builder.CalculateMeshData());
        EXPECT_EQ(builder.vertices.size(), c.expectedVertices) << c.name;
        // Each quad adds six indices for its four vertices, so 40 vertices mean 60 indices.
        EXPECT_EQ(Indices(), c.expectedVertices / 4 * 6) << c.name;
    }
}

TEST_F(CubeMeshing, TwoWaterBlocksDrawNoFaceBetweenThem) {
    Put(3, 10, 4, BlockType::Water);
    ASSERT_TRUE(builder.CalculateMeshData());
    // A lone water block draws every face outward and inward.
    EXPECT_EQ(builder.vertices.size(), 48u);
    Put(4, 10, 4, BlockType::Water);
    ASSERT_TRUE(builder.CalculateMeshData());
    // Each block loses the face it shares with the other. The remaining five are drawn outward and
    // inward, which makes ten quads or 40 vertices per block.
    EXPECT_EQ(builder.vertices.size(), 2u * 40u);
}

TEST_F(CubeMeshing, EdgeCubeDrawsTowardsAMissingNeighbourChunk) {
    world.Remove(-1, 0);
    for (std::int32_t y = 0; y < H; ++y) {
        for (std::int32_t z = 0; z < W; ++z) {
            for (std::int32_t x = 0; x < W; ++x) Put(x, y, z, BlockType::Stone);
        }
    }
    ASSERT_TRUE(builder.CalculateMeshData());
    // Only the faces that look into air or into unloaded space: the Left side (missing chunk) and
    // the top and bottom of the chunk column, whose neighbours are not loaded either.
    std::size_t left = 0;
    for (FaceDirection f : builder.vertexFaces) left += f == FaceDirection::Left;
    // One quad for each cell of the x = 0 side: 8 x 32 cells with four vertices are 1024. The Left
    // faces further in are hidden by the stone next to them.
    EXPECT_EQ(left, static_cast<std::size_t>(4 * W * H));
}

TEST_F(CubeMeshing, FrontFaceVerticesCornersAndClockwiseWinding) {
    // z = 7 is the last row of the chunk, so the front face looks into the air of the neighbour
    // chunk. Five dirt blocks then cover the other sides.
    Put(3, 10, 7, BlockType::Stone);
    // Leave only the front face visible.
    Put(2, 10, 7, BlockType::Dirt);
    Put(4, 10, 7, BlockType::Dirt);
    Put(3, 11, 7, BlockType::Dirt);
    Put(3, 9, 7, BlockType::Dirt);
    Put(3, 10, 6, BlockType::Dirt);
    builder.CalculateMeshData();
    // Find the stone's front face among the emitted quads.
    const std::int32_t stone = Chunk::ConvertBlockIndex(3, 10, 7);
    // The size of the list stands for "not found", and the assertion after the loop rejects it
    // before first is used as an index.
    std::size_t first = builder.vertices.size();
    for (std::size_t i = 0; i < builder.vertices.size(); i += 4) {
        if (builder.vertexBlockIndices[i] == stone && builder.vertexFaces[i] == FaceDirection::Front)
            first = i;
    }
    ASSERT_LT(first, builder.vertices.size());
    // A block's centre lies on its whole coordinates, so the cube at (3, 10, 7) reaches half a
    // unit to each side and its front plane is z = 7.5.
    const glm::vec3 expected[4] = {
        {2.5f, 9.5f, 7.5f}, {3.5f, 9.5f, 7.5f}, {3.5f, 10.5f, 7.5f}, {2.5f, 10.5f, 7.5f}};
    const VertexCorner corners[4] = {VertexCorner::BottomLeft, VertexCorner::BottomRight,
                                     VertexCorner::TopRight, VertexCorner::TopLeft};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(builder.vertices[first + k], expected[k]);
        EXPECT_EQ(builder.vertexCorners[first + k], corners[k]);
    }
    // Every triangle winds clockwise seen from outside. In the engine's left-handed axes (+x right,
    // +y up, +z forward) that is the winding whose (b - a) x (c - a) points out of the block.
    for (const auto& slot : builder.materialTriangles) {
        for (std::size_t t = 0; t + 2 < slot.size(); t += 3) {
            const glm::vec3 a = builder.vertices[static_cast<std::size_t>(slot[t])];
            const glm::vec3 b = builder.vertices[static_cast<std::size_t>(slot[t + 1])];
            const glm::vec3 c = builder.vertices[static_cast<std::size_t>(slot[t + 2])];
            const glm::vec3 faceCentre = (a + b + c) / 3.0f;
            const std::int32_t owner = builder.vertexBlockIndices[static_cast<std::size_t>(slot[t])];
            const glm::vec3 ownerCentre =
                glm::vec3(Chunk::ConvertBlockIndex(owner).x(), Chunk::ConvertBlockIndex(owner).y(),
                          Chunk::ConvertBlockIndex(owner).z());
            const glm::vec3 outward = faceCentre - ownerCentre;
            // Bottom left, bottom right, top right of the front face gives (1, 0, 0) x (1, 1, 0) =
            // (0, 0, 1), which points out of the block. This holds for every triangle because the
            // scene has only solid blocks; glass or water would also emit inward quads and fail
            // here.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f);
        }
    }
}

TEST_F(CubeMeshing, TurnedBlockShowsTurnedTextureFaces) {
    auto& furnace = world.Definition(BlockType::Stone);
    furnace.customSides = true;
    furnace.texture = {10, 11, 12, 13, 14, 15};  // Top, Bottom, Right, Left, Front, Back
    Put(3, 10, 4, BlockType::Stone);
    // Turning the block to Right carries its Front texture, layer 14, to the +x side and its Right
    // texture, layer 12, to the +z side. Top keeps layer 10.
    centre().SetBlockDirectionSimple(3, 10, 4, FaceDirection::Right);
    ASSERT_TRUE(builder.CalculateMeshData());
    // The four vertices of a quad share one face and one layer, so looking at the first is enough.
    // vertexFaces names the side in the world, not the side of the texture shown on it.
    for (std::size_t i = 0; i < builder.vertices.size(); i += 4) {
        const float layer = builder.uvs[i].z;
        switch (builder.vertexFaces[i]) {
            case FaceDirection::Right:
                EXPECT_EQ(layer, 14.0f) << "+x side shows the Front texture";
                break;
            case FaceDirection::Front:
                EXPECT_EQ(layer, 12.0f) << "+z side shows the Right texture";
                break;
            case FaceDirection::Top:
                EXPECT_EQ(layer, 10.0f);
                break;
            default:
                break;
        }
    }
}

TEST_F(CubeMeshing, EmptyMeshKeepsColliderWithoutRenderGeometry) {
    auto& barrier = world.Definition(BlockType::Stone);
    // The collider type is still Cube from the fixture, so the six collider faces remain although
    // nothing is drawn, and the calculation still returns true.
    barrier.emptyMesh = true;
    Put(3, 10, 4, BlockType::Stone);
    ASSERT_TRUE(builder.CalculateMeshData());
    EXPECT_TRUE(builder.vertices.empty());
    EXPECT_EQ(Indices(), 0u);
    EXPECT_EQ(builder.colliderVertices.size(), 24u);
}

TEST_F(CubeMeshing, OverflowIsReportedPastTheLimitOnly) {
    engine::LogCapture capture;
    builder.vertices.assign(ChunkMeshBuilder::VertexLimit - 4, glm::vec3(0));
    // A mesh of exactly VertexLimit vertices is still accepted. The list is sized by hand and
    // AddFaceCollider called directly, so the limit is reached without meshing that many blocks.
    builder.vertices.resize(ChunkMeshBuilder::VertexLimit);
    builder.AddFaceCollider(world.Definition(BlockType::Stone), ColliderType::None);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "*** SHIT ***"));
    // One more quad crosses the limit, and the error must now be in the log.
    builder.vertices.resize(ChunkMeshBuilder::VertexLimit + 4);
    builder.AddFaceCollider(world.Definition(BlockType::Stone), ColliderType::None);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "*** SHIT ***"));
}

TEST(MeshJobMarking, HeightsMarkTheirSliceAndTheEdgeNeighbour) {
    ChunkWorld world(ChunkWorldOptions{16, 128, 8});
    Kestrovan::MeshManager job;
    struct Case {
        std::int32_t y;
        std::vector<bool> marked;  // first three slices
    };
    // The slices are 16 high. Heights 15 and 16 touch the border between the first two and mark
    // both, since a block there can show or hide a face in the other slice; 14 and 17 mark only
    // their own. A height of -1 marks every slice checked.
    const Case cases[] = {
        {0, {true, false, false}}, {14, {true, false, false}}, {15, {true, true, false}},
        {16, {true, true, false}}, {17, {false, true, false}}, {-1, {true, true, true}},
    };
    for (const Case& c : cases) {
        // Each call replaces the earlier marks: height 17 expects the first slice unmarked
        // although 16 marked it just before.
        job.MarkSubMeshesAtHeight(c.y);
        for (std::size_t i = 0; i < c.marked.size(); ++i)
            EXPECT_EQ(job.subMeshNeedsBuilt[i], c.marked[i]) << c.y;
    }
    Kestrovan::ThreadSafeList<std::int32_t> none;
    job.MarkSubMeshesAtHeight(20);
    // An empty list must leave existing marks alone. Height 20 lies in slice 20 / 16 = 1, which
    // has to stay marked.
    job.MarkSubMeshes(none);
    EXPECT_TRUE(job.subMeshNeedsBuilt[1]);
}

}  // namespace
