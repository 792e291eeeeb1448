// Structure floors written into the world, and the edits that mirror, turn or shift a whole
// chunk together with the states and decoration offsets of its blocks.
#include <gtest/gtest.h>

#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;

// Width of the default chunk; a mirrored coordinate c becomes W - 1 - c.
constexpr std::int32_t W = 16;

// The arrays take an unsigned index while the conversion returns a signed one, so the coordinates
// must lie inside the chunk.
std::size_t Index(std::int32_t x, std::int32_t y, std::int32_t z) {
    return static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z));
}

// Starts each test from a chunk full of air that counts as saved, so a set needsSaved flag comes
// from the edit under test. Mark plants one decorated torch and ExpectMark checks that everything
// belonging to it arrived at the new place.
class WholeChunkEdits : public ::testing::Test {
protected:
    WholeChunkEdits() {
        world.FillLayers(0, 128, BlockType::Air);
        chunk.needsSaved = false;
    }
    // A torch with a state and an offset, facing the given way.
    void Mark(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection facing) {
        chunk.SetBlockSimple(BlockPosition(x, y, z), BlockType::Torch, true);
        chunk.SetBlockDirectionSimple(x, y, z, facing);
        chunk.SetBlockState(x, y, z, 7);
        chunk.offsetsAndScale.Set(Index(x, y, z), glm::vec4(0.1f, 0.0f, 0.2f, 0.5f));
    }
    // Expects exactly one marked block in the chunk. The two counts tell a move from a copy: an
    // entry left at the old place would raise them to 2.
    void ExpectMark(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection facing) {
        EXPECT_EQ(chunk.GetBlockTypeSimple(x, y, z), BlockType::Torch);
        EXPECT_EQ(chunk.GetBlockDirectionSimple(x, y, z), facing);
        EXPECT_EQ(chunk.GetBlockState(x, y, z), 7);
        EXPECT_EQ(chunk.offsetsAndScale.Get(Index(x, y, z)), glm::vec4(0.1f, 0.0f, 0.2f, 0.5f));
        EXPECT_EQ(chunk.blockState.Count(), 1u) << "nothing stays behind";
        EXPECT_EQ(chunk.offsetsAndScale.Count(), 1u);
        EXPECT_TRUE(chunk.needsSaved);
    }

    // The world must be declared before the reference, because members are initialised in this
    // order and the reference is bound to a chunk of that world.
    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
};

TEST_F(WholeChunkEdits, StructureEntriesLandCentredOnTheOrigin) {
    const BlockPosition origin(8, 70, 8);
    // Half the floor size is taken off x and z but not y: entry (8, 2, 8) at origin (8, 70, 8)
    // becomes (8 + 8 - 4, 70 + 2, 8 + 8 - 4) = (12, 72, 12).
    EXPECT_EQ(Chunk::StructurePosition(Chunk::ConvertBlockIndex(0, 0, 0), origin, 4),
              BlockPosition(4, 70, 4));
    EXPECT_EQ(Chunk::StructurePosition(Chunk::ConvertBlockIndex(8, 2, 8), origin, 4),
              BlockPosition(12, 72, 12));

    // An entry landing at x = -1 reaches the Left neighbour, or waits for it when it is gone.
    const std::int32_t entry = Chunk::ConvertBlockIndex(0, 0, 3);
    // Entry (0, 0, 3) lands at (0 + 3 - 4, 70, 3 + 4 - 4) = (-1, 70, 3), which is x = 15 in the
    // neighbour.
    chunk.SetDirectionForStructure(entry, BlockPosition(3, 70, 4), FaceDirection::Front, 4);
    EXPECT_EQ(world.At(-1, 0).GetBlockDirectionSimple(W - 1, 70, 3), FaceDirection::Front);
    world.Remove(-1, 0);
    chunk.SetDirectionForStructure(entry, BlockPosition(3, 70, 4), FaceDirection::Back, 4);
    // The removed chunk object can still be reached and keeps its address, which is the key the
    // parked facing is filed under.
    const Chunk& left = world.At(-1, 0);
    const auto parked = world.manager().TakeStrayDirections(left.regionIndex, left.chunkIndex);
    ASSERT_EQ(parked.size(), 1u);
    EXPECT_EQ(BlockPosition(parked[0].x, parked[0].y, parked[0].z), BlockPosition(W - 1, 70, 3));
    EXPECT_EQ(parked[0].direction, FaceDirection::Back);
}

TEST_F(WholeChunkEdits, FlipMirrorsBlocksFacingsStatesAndOffsets) {
    struct Case {
        bool alongX;
        bool keepDirections;
        FaceDirection before;
        BlockPosition after;
        FaceDirection facing;
    };
    // Along x, 0 becomes 15; along z, 3 becomes 16 - 1 - 3 = 12. A facing turns round if it lies
    // on the mirrored axis and keepDirections is off, so Front survives a flip along x.
    const Case cases[] = {
        {true, false, FaceDirection::Left, {W - 1, 5, 3}, FaceDirection::Right},
        {true, true, FaceDirection::Left, {W - 1, 5, 3}, FaceDirection::Left},
        {false, false, FaceDirection::Front, {0, 5, W - 4}, FaceDirection::Back},
        {false, true, FaceDirection::Front, {0, 5, W - 4}, FaceDirection::Front},
        {true, false, FaceDirection::Front, {W - 1, 5, 3}, FaceDirection::Front},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alongX " << c.alongX << " keep " << c.keepDirections);
        // The cases share one chunk, so blocks, states and offsets are all emptied first; a
        // leftover would break the counts in ExpectMark.
        world.FillLayers(0, 128, BlockType::Air);
        chunk.blockState.Clear();
        chunk.offsetsAndScale.Clear();
        chunk.needsSaved = false;
        Mark(0, 5, 3, c.before);
        chunk.FlipAllBlocks(c.alongX, c.keepDirections);
        EXPECT_EQ(chunk.GetBlockTypeSimple(0, 5, 3), BlockType::Air);
        ExpectMark(c.after.x(), c.after.y(), c.after.z(), c.facing);
    }
}

TEST_F(WholeChunkEdits, RotatingTwiceGivesTheChunkBack) {
    Mark(1, 9, 6, FaceDirection::Right);
    chunk.SetBlockSimple(BlockPosition(2, 3, 4), BlockType::Stone, true);
    // The call swaps x and z, taking (1, 9, 6) to (6, 9, 1) and Right to Front. A second swap
    // undoes the first, which is why two calls restore the chunk.
    chunk.RotateAllBlocks(false);
    ExpectMark(6, 9, 1, FaceDirection::Front);
    EXPECT_EQ(chunk.GetBlockTypeSimple(4, 3, 2), BlockType::Stone);
    chunk.RotateAllBlocks(false);
    ExpectMark(1, 9, 6, FaceDirection::Right);
    EXPECT_EQ(chunk.GetBlockTypeSimple(2, 3, 4), BlockType::Stone);
}

TEST_F(WholeChunkEdits, MoveShiftsOneBlockAndClearsTheLayerLeftBehind) {
    Mark(0, 10, 3, FaceDirection::Back);
    // Top lowers the contents by one layer, 10 to 9, whereas Right below raises x by one.
    chunk.MoveAllBlocks(FaceDirection::Top);
    ExpectMark(0, 9, 3, FaceDirection::Back);

    chunk.SetBlockSimple(BlockPosition(0, 4, 4), BlockType::Stone, true);
    chunk.MoveAllBlocks(FaceDirection::Right);
    ExpectMark(1, 9, 3, FaceDirection::Back);
    EXPECT_EQ(chunk.GetBlockTypeSimple(1, 4, 4), BlockType::Stone);
    // The column of cells vacated at x = 0 must be reset in full: air with the default facing, not
    // a duplicate of what moved on.
    for (std::int32_t z = 0; z < W; ++z) {
        EXPECT_EQ(chunk.GetBlockTypeSimple(0, 4, z), BlockType::Air);
        EXPECT_EQ(chunk.GetBlockDirectionSimple(0, 4, z), FaceDirection::Top);
    }

    // Shifted out of the chunk: the block and what it held are gone.
    chunk.MoveAllBlocks(FaceDirection::Left);
    // The first shift takes the torch from x = 1 to x = 0 and this one pushes it over the edge; it
    // is dropped, not handed to the neighbour chunk's side of this array.
    chunk.MoveAllBlocks(FaceDirection::Left);
    EXPECT_EQ(chunk.blockState.Count(), 0u);
    EXPECT_EQ(chunk.offsetsAndScale.Count(), 0u);

    // Earlier moves set the flag, so it is cleared to show that the next call returns without
    // touching the chunk.
    chunk.needsSaved = false;
    chunk.MoveAllBlocks(FaceDirection::Last);
    EXPECT_FALSE(chunk.needsSaved) << "not a direction: nothing changes";
}

}  // namespace
