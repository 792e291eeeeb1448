/*
 * Tests BlockRef, a chunk pointer with a position local to that chunk. Normalise turns a position
 * outside the chunk into one inside a neighbour and reports the face at which a chunk was missing.
 * The block accessors forward to the chunk, and GetBlockType also follows the neighbour. Worlds
 * come from the ChunkWorld fixture, whose At takes x, z and then the layer.
 */
#include "world/BlockRef.h"

#include <gtest/gtest.h>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"

namespace {

using namespace Kestrovan;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

struct Resolved {
    BlockRef ref;
    bool notFound;
    FaceDirection side;
};

Resolved Normalised(BlockRef ref) {
    // Both start at values the successful cases do not expect, so a Normalise that forgets to
    // write them is caught.
    bool notFound = true;
    FaceDirection side = FaceDirection::Top;
    ref.Normalise(notFound, side);
    return {ref, notFound, side};
}

TEST(BlockRef, NormaliseStepsAtMostOneChunkPerAxis) {
    ChunkWorld world(ChunkWorldOptions{.chunkWidth = 8, .chunkHeight = 32, .meshCount = 2, .layers = 2});
    Chunk& centre = world.At(0, 0);
    // A step subtracts or adds one chunk size: at width 8, x -1 becomes 7 in the left chunk, and
    // at height 32, y 32 becomes 0 in the layer above. From -9 a single step leaves -1, still
    // outside.
    const struct {
        BlockPosition from;
        Chunk* chunk;
        BlockPosition to;
    } cases[] = {
        {{3, 4, 5}, &centre, {3, 4, 5}},
        {{-1, 5, 3}, &world.At(-1, 0), {7, 5, 3}},
        {{8, 0, 0}, &world.At(1, 0), {0, 0, 0}},
        {{2, 32, -1}, &world.At(0, -1, 1), {2, 0, 7}},
        {{-9, 0, 0}, &world.At(-1, 0), {-1, 0, 0}},  // more than a chunk out stays out
    };
    for (const auto& c : cases) {
        const Resolved r = Normalised(BlockRef(c.from, &centre));
        EXPECT_FALSE(r.notFound);
        EXPECT_EQ(r.side, FaceDirection::Last);
        EXPECT_EQ(r.ref.chunk, c.chunk) << c.from.ToString();
        EXPECT_EQ(r.ref.position, c.to) << c.from.ToString();
    }

    // x first (into the right chunk of the upper layer), then y (into the chunk below that).
    const Resolved diagonal = Normalised(BlockRef(8, -1, 0, &world.At(0, 0, 1)));
    // x 8 becomes 0 in the right chunk, then y -1 becomes 31 in the layer below it.
    EXPECT_EQ(diagonal.ref.chunk, &world.At(1, 0, 0));
    EXPECT_EQ(diagonal.ref.position, BlockPosition(0, 31, 0));

    // The constructor's normalise does the same.
    EXPECT_EQ(BlockRef(-1, 5, 3, &centre, true).chunk, &world.At(-1, 0));
}

TEST(BlockRef, NormaliseReportsTheFaceOfAMissingChunk) {
    ChunkWorld world;
    world.Remove(-1, 0);
    const Resolved r = Normalised(BlockRef(-1, 5, 3, &world.At(0, 0)));
    EXPECT_TRUE(r.notFound);
    EXPECT_EQ(r.side, FaceDirection::Left);
    // The chunk is null but the position has already been wrapped, from x -1 to 15, so it is local
    // to the place where the chunk would be.
    EXPECT_EQ(r.ref.chunk, nullptr);
    EXPECT_EQ(r.ref.position, BlockPosition(15, 5, 3));

    // With the default height of 128, y 128 is the first cell above, and no layer is loaded there.
    const Resolved above = Normalised(BlockRef(0, 128, 0, &world.At(0, 0)));
    EXPECT_TRUE(above.notFound);
    EXPECT_EQ(above.side, FaceDirection::Top);
}

TEST(BlockRef, WithoutAChunkNothingIsFoundAndTheTypeIsAir) {
    const Resolved r = Normalised(BlockRef(1, 2, 3, nullptr));
    EXPECT_TRUE(r.notFound);
    // Last tells a reference that had no chunk to begin with from one that lacks a neighbour on a
    // known face.
    EXPECT_EQ(r.side, FaceDirection::Last);

    engine::LogCapture capture;
    EXPECT_EQ(BlockRef(1, 2, 3, nullptr).GetBlockType(), BlockType::Air);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "null"));
}

TEST(BlockRef, ForwardsToTheChunk) {
    ChunkWorld world(ChunkWorldOptions{.centre = {2, 0, -1}});
    Chunk& centre = world.At(0, 0);
    BlockRef ref(1, 2, 3, &centre);
    // Chunk index 2, 0, -1 at width 16 starts at 32, 0, -16, so local 1, 2, 3 is world 33, 2, -13.
    EXPECT_EQ(ref.GetWorldPosition(), BlockPosition(33, 2, -13));
    EXPECT_EQ(BlockRef::ToWorldPosition(ref), BlockPosition(33, 2, -13));
    EXPECT_EQ(ref.GetWorldVector(), glm::vec3(33, 2, -13));

    ref.SetBlockState(1);
    EXPECT_EQ(ref.GetBlockState(), 1);
    ref.SetBlockDirectionSimple(FaceDirection::Back);
    EXPECT_EQ(ref.GetBlockDirectionSimple(), FaceDirection::Back);

    world.SetWorldBlock(33, 2, -13, BlockType::Stone);
    EXPECT_EQ(ref.GetBlockTypeSimple(), BlockType::Stone);
    EXPECT_EQ(ref.GetBlock().type, BlockType::Stone);
    // Outside the chunk the full form follows the neighbour.
    world.SetWorldBlock(31, 2, -13, BlockType::Sand);
    // World x 31 is one cell left of the chunk's start at 32, hence local x -1.
    EXPECT_EQ(BlockRef(-1, 2, 3, &centre).GetBlockType(), BlockType::Sand);
}

TEST(BlockRef, OppositeDirection) {
    // Last is its own opposite, and numbers outside the named faces also give Last instead of an
    // invalid face. The value -1 does occur as a stored facing, for hanging torches.
    const std::pair<FaceDirection, FaceDirection> table[] = {
        {FaceDirection::Top, FaceDirection::Bottom},
        {FaceDirection::Bottom, FaceDirection::Top},
        {FaceDirection::Right, FaceDirection::Left},
        {FaceDirection::Left, FaceDirection::Right},
        {FaceDirection::Front, FaceDirection::Back},
        {FaceDirection::Back, FaceDirection::Front},
        {FaceDirection::Last, FaceDirection::Last},
        {static_cast<FaceDirection>(9), FaceDirection::Last},
        {static_cast<FaceDirection>(-1), FaceDirection::Last},
    };
    for (const auto& [from, to] : table) EXPECT_EQ(BlockRef::OppositeDirection(from), to);
}

}  // namespace
