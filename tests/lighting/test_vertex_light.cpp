/*
 * Checks the light computed for one corner of a block face, and the curve that turns a light level
 * into an intensity. The fixture fills a world with air and zeroes the centre chunk's light, so a
 * lit cell there is one that a test set through Put. A test places the block and the cells around
 * its face, asks CalculateVertexLight for one corner and compares the answer with an average
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "lighting/LightingManager.h"

namespace {

using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::FaceDirection;
using Kestrovan::LightingManager;
using Kestrovan::RenderLayer;
using Kestrovan::VertexCorner;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;

class VertexLight : public ::testing::Test {
protected:
    VertexLight() : world(ChunkWorldOptions{W, H, 2}) {
        world.Definition(BlockType::Stone).transparency = RenderLayer::Solid;
        world.FillLayers(0, H, BlockType::Air);
        lighting.Initialise();
        centre().lightValues.Fill(0);
        LightingManager::PopulateNeighbourChunks(centre());
    }

    Chunk& centre() { return world.At(0, 0); }
    static std::int32_t Index(std::int32_t x, std::int32_t y, std::int32_t z) {
        return Chunk::ConvertBlockIndex(x, y, z);
    }
    // Sets the block and its light together. Light defaults to 0, so a cell put without a value is
    // dark, even where it is air.
    void Put(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type, std::int32_t light = 0) {
        centre().SetBlockSimple(Index(x, y, z), type, true);
        centre().lightValues.Set(static_cast<std::size_t>(Index(x, y, z)), light);
    }
    float Vertex(FaceDirection face, std::int32_t x, std::int32_t y, std::int32_t z, VertexCorner corner) {
        return LightingManager::CalculateVertexLight(face, Index(x, y, z), corner, centre());
    }

    ChunkWorld world;
    LightingManager lighting;
    // Declared after lighting, so it is constructed before the constructor body calls Initialise
    // and destroyed first, while the object it points to still exists.
    KestrovanTest::ScopedInstance<LightingManager> lightingInstance{&lighting};
};

TEST_F(VertexLight, AveragesOnlyLitSamples) {
    Put(4, 10, 4, BlockType::Stone);    // the block whose top face is lit
    Put(4, 11, 4, BlockType::Air, 90);  // in front of the face
    Put(3, 11, 4, BlockType::Air, 60);  // left edge of the top-left corner
    Put(4, 11, 5, BlockType::Air, 0);   // up edge: dark, not counted
    Put(3, 11, 5, BlockType::Air, 30);  // the diagonal
    // The block itself is opaque and adds nothing: (90 + 60 + 30) / 3.
    EXPECT_FLOAT_EQ(Vertex(FaceDirection::Top, 4, 10, 4, VertexCorner::TopLeft), 60.0f);
}

TEST_F(VertexLight, BothEdgesOpaqueHideTheDiagonal) {
    Put(4, 10, 4, BlockType::Stone);
    Put(4, 11, 4, BlockType::Air, 80);
    Put(3, 11, 4, BlockType::Stone);
    Put(4, 11, 5, BlockType::Stone);
    Put(3, 11, 5, BlockType::Air, 20);
    // With both edges opaque the front cell's 80 is the only sample left. Counting the open
    // diagonal as well would give (80 + 20) / 2 = 50.
    EXPECT_FLOAT_EQ(Vertex(FaceDirection::Top, 4, 10, 4, VertexCorner::TopLeft), 80.0f);
}

TEST_F(VertexLight, CornerLastSamplesTheBlockAndItsFrontOnly) {
    Put(4, 10, 4, BlockType::Air, 40);
    Put(4, 11, 4, BlockType::Air, 80);
    Put(3, 11, 4, BlockType::Air, 10);
    // (40 + 80) / 2 = 60. The lit left edge must stay out: with its 10 the average would drop to
    // about 43.
    EXPECT_FLOAT_EQ(Vertex(FaceDirection::Top, 4, 10, 4, VertexCorner::Last), 60.0f);
}

TEST_F(VertexLight, AllOpaqueOrDarkGivesZero) {
    Put(4, 10, 4, BlockType::Stone);
    Put(4, 11, 4, BlockType::Air, 0);
    Put(3, 11, 4, BlockType::Stone);
    Put(4, 11, 5, BlockType::Stone);
    EXPECT_FLOAT_EQ(Vertex(FaceDirection::Top, 4, 10, 4, VertexCorner::TopLeft), 0.0f);

    std::vector<glm::vec2> lights;
    LightingManager::PopulateLightList({{0, 0, 0}}, {FaceDirection::Top}, {Index(4, 10, 4)},
                                       {VertexCorner::TopLeft}, lights, centre());
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_FLOAT_EQ(lights[0].x, LightingManager::LightValueToIntensity(0.0f));
    EXPECT_FLOAT_EQ(lights[0].x, lights[0].y);
}

TEST_F(VertexLight, AMissingNeighbourChunkCountsAsFullyLit) {
    world.Remove(1, 0);
    // The block sits at x = 7, so its right face looks at x = 8, which belongs to the removed
    // chunk. The 40 set above the block must not pull the result down.
    Put(W - 1, 10, 4, BlockType::Stone);
    Put(W - 1, 11, 4, BlockType::Air, 40);
    // Right face at the chunk's edge: the block in front lies in the missing chunk (100), and so
    // do the edge and diagonal samples.
    const float value = LightingManager::CalculateVertexLight(FaceDirection::Right, Index(W - 1, 10, 4),
                                                              VertexCorner::TopRight, centre());
    EXPECT_FLOAT_EQ(value, 100.0f);
}

TEST_F(VertexLight, IntensityCurveIsSmoothStep) {
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        // For t = 0.25, a light level of 25, the curve gives 0.1875 - 0.03125 = 0.15625.
        EXPECT_NEAR(LightingManager::LightValueToIntensity(t * 100.0f), 3 * t * t - 2 * t * t * t, 1e-5f)
            << t;
    }
}

}  // namespace
