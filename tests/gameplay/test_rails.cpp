// Rails joining into straight, curved and sloped track on the fixture world, across chunk
// borders too.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "fixtures/ChunkWorld.h"
#include "gameplay/BlockOperations.h"
#include "gameplay/RailPlacement.h"

namespace {

using Kestrovan::Block;
using Kestrovan::BlockOperations;
using Kestrovan::BlockPosition;
using Kestrovan::BlockRef;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::FaceDirection;
using Kestrovan::ItemGroup;
using Kestrovan::RailPlacement;
using KestrovanTest::ChunkWorld;

// Rails are set up in an otherwise empty world by two routes: Lay writes the starting track
// directly, and Place goes through BlockOperations, which is what makes the rails join. Directions
// name sides: Right is x + 1, Left is x - 1, Front is z + 1 and Back is z - 1.
class Rails : public testing::Test {
protected:
    Rails() {
        world.FillLayers(0, 128, BlockType::Air);
        const std::pair<BlockType, ItemGroup> rails[] = {{BlockType::Rails, ItemGroup::Rails},
                                                         {BlockType::CurvedRails, ItemGroup::CurvedRails},
                                                         {BlockType::PoweredRail, ItemGroup::PoweredRail},
                                                         {BlockType::SlopedRails, ItemGroup::SlopedRails}};
        // Each rail type gets its own item group here, because the tests do not load real block
        // definitions through this fixture.
        for (const auto& [type, group] : rails) {
            world.Definition(type).groupType = group;
            world.Definition(type).customMesh = true;
        }
        Block& grass = world.Definition(BlockType::GrassDecoration);
        grass.isDecoration = true;
        grass.customMesh = true;
        world.Definition(BlockType::Water).groupType = ItemGroup::Water;
    }
    ~Rails() override {
        // A destructor body runs before the members are destroyed, so the pool is emptied and the
        // scenes are unloaded while the world still exists.
        world.manager().fallingBlocksPool.ReleaseAll();
        engine::SceneManager::UnloadAll();
    }
    // A rail already lying there, facing direction.
    void Lay(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
             FaceDirection direction) {
        // The simple setters leave the rails around alone, so a test begins with exactly the
        // directions it names.
        chunk.SetBlockSimple(BlockPosition(x, y, z), type, true);
        chunk.SetBlockDirectionSimple(x, y, z, direction);
    }
    bool Place(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type = BlockType::Rails) {
        // With onlyIntoFree an occupied cell makes the placement fail and return false, as the
        // water test expects.
        return BlockOperations::PlaceBlock(BlockRef(x, y, z, &centre), type,
                                           {.onlyIntoFree = true, .silent = true});
    }
    void Expect(const Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                FaceDirection direction) {
        EXPECT_EQ(chunk.GetBlockTypeSimple(x, y, z), type) << x << "," << y << "," << z;
        EXPECT_EQ(chunk.GetBlockDirectionSimple(x, y, z), direction) << x << "," << y << "," << z;
    }

    // Declared before centre, which refers into it.
    ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    Chunk& centre = world.At(0, 0);
};

// Going round Left, Front, Right, Back, a corner is named after the first of its two neighbouring
// sides. Opposite sides, or a vertical one, form no corner and give Last.
TEST_F(Rails, CornerDirectionJoinsTwoSidesOnDifferentAxes) {
    struct Case {
        FaceDirection a, b, corner;
    };
    const Case cases[] = {
        {FaceDirection::Left, FaceDirection::Front, FaceDirection::Left},
        {FaceDirection::Front, FaceDirection::Right, FaceDirection::Front},
        {FaceDirection::Right, FaceDirection::Back, FaceDirection::Right},
        {FaceDirection::Back, FaceDirection::Left, FaceDirection::Back},
        {FaceDirection::Left, FaceDirection::Right, FaceDirection::Last},
        {FaceDirection::Top, FaceDirection::Front, FaceDirection::Last},
    };
    for (const Case& c : cases) EXPECT_EQ(RailPlacement::CornerDirection(c.a, c.b), c.corner);
}

// The new rail has neighbours on its Right and Front sides, so its corner is Front, as in the
// second row of the table above. Both neighbours already run along the line to the new rail and
// keep their directions.
TEST_F(Rails, ARailBetweenARightAndAFrontRailCurvesAndTheyPointAtIt) {
    Lay(centre, 9, 10, 8, BlockType::Rails, FaceDirection::Right);
    Lay(centre, 8, 10, 9, BlockType::Rails, FaceDirection::Front);
    ASSERT_TRUE(Place(8, 10, 8));
    Expect(centre, 8, 10, 8, BlockType::CurvedRails, FaceDirection::Front);
    Expect(centre, 9, 10, 8, BlockType::Rails, FaceDirection::Right);
    Expect(centre, 8, 10, 9, BlockType::Rails, FaceDirection::Front);
    // Everything happened inside the chunk of the placed rail, and the list names only other
    // chunks that were written.
    EXPECT_TRUE(RailPlacement::chunksUpdatedThisFrame.empty());
}

TEST_F(Rails, ALoneNeighbourBendsTowardTheNewRailOrStaysStraightBetweenTwo) {
    // The neighbour to the Right runs along z and continues to its Front: it turns the corner.
    Lay(centre, 9, 10, 8, BlockType::Rails, FaceDirection::Front);
    Lay(centre, 9, 10, 9, BlockType::Rails, FaceDirection::Front);
    ASSERT_TRUE(Place(8, 10, 8));
    // Seen from (9, 10, 8) the new rail is on the Left and the old one on the Front side, which
    // makes the corner Left. The new rail itself has one neighbour only and stays straight.
    Expect(centre, 9, 10, 8, BlockType::CurvedRails, FaceDirection::Left);
    Expect(centre, 8, 10, 8, BlockType::Rails, FaceDirection::Left);
    Expect(centre, 9, 10, 9, BlockType::Rails, FaceDirection::Front);

    // With a rail beyond it on the same line the neighbour lies between two: straight, no
    // curve without a corner.
    world.FillLayers(0, 128, BlockType::Air);
    Lay(centre, 9, 10, 8, BlockType::Rails, FaceDirection::Front);
    Lay(centre, 10, 10, 8, BlockType::Rails, FaceDirection::Right);
    ASSERT_TRUE(Place(8, 10, 8));
    EXPECT_EQ(centre.GetBlockTypeSimple(9, 10, 8), BlockType::Rails);
    // Left and Right give Last from CornerDirection. That value means no corner and must not end
    // up stored as a direction.
    EXPECT_NE(centre.GetBlockDirectionSimple(9, 10, 8), FaceDirection::Last);
    EXPECT_EQ(centre.GetBlockTypeSimple(8, 10, 8), BlockType::Rails);
}

TEST_F(Rails, ARailBesideOneLevelHigherOrLowerMakesTheSlope) {
    // One higher: the new rail climbs toward it.
    Lay(centre, 9, 11, 8, BlockType::Rails, FaceDirection::Front);
    ASSERT_TRUE(Place(8, 10, 8));
    Expect(centre, 8, 10, 8, BlockType::SlopedRails, FaceDirection::Right);
    // The upper rail ran along z and is turned onto the x axis, so that the slope leads into it.
    Expect(centre, 9, 11, 8, BlockType::Rails, FaceDirection::Right);

    // One lower: that rail climbs toward the new one.
    world.FillLayers(0, 128, BlockType::Air);
    Lay(centre, 9, 9, 8, BlockType::Rails, FaceDirection::Front);
    ASSERT_TRUE(Place(8, 10, 8));
    // The sloped piece is the lower rail, whichever of the two was placed last. Its direction
    // points uphill: from x = 9 to the new rail at x = 8 is Left.
    Expect(centre, 9, 9, 8, BlockType::SlopedRails, FaceDirection::Left);
    Expect(centre, 8, 10, 8, BlockType::Rails, FaceDirection::Right);
}

// Turning a neighbour changes its direction but must not swap a powered rail for a plain one.
TEST_F(Rails, ReAlignedNeighboursKeepTheirOwnType) {
    Lay(centre, 9, 10, 8, BlockType::PoweredRail, FaceDirection::Front);
    ASSERT_TRUE(Place(8, 10, 8));
    // The neighbour's own pass points both along the line toward the new rail.
    Expect(centre, 8, 10, 8, BlockType::Rails, FaceDirection::Left);
    Expect(centre, 9, 10, 8, BlockType::PoweredRail, FaceDirection::Left);

    // Nothing beside: the rail takes the facing it was placed with.
    world.FillLayers(0, 128, BlockType::Air);
    ASSERT_TRUE(Place(4, 10, 4, BlockType::PoweredRail));
    EXPECT_EQ(centre.GetBlockTypeSimple(4, 10, 4), BlockType::PoweredRail);
}

TEST_F(Rails, TrackAcrossAChunkBorderWritesTheNeighbourAndRebuildsItOnce) {
    Chunk& right = world.At(1, 0);
    Lay(right, 0, 10, 8, BlockType::PoweredRail, FaceDirection::Front);
    // A marker in an empty cell. An x of 16 that is not carried into the next chunk gives 16 + 8 *
    // 16 = 144, the same as 0 + 9 * 16, so a wrong write would land here and change Back.
    centre.SetBlockDirectionSimple(0, 10, 9, FaceDirection::Back);
    // Cleared after the setup writes, so that the check below sees only what the placement sets.
    right.needsSaved = false;
    ASSERT_TRUE(Place(15, 10, 8));
    Expect(centre, 15, 10, 8, BlockType::Rails, FaceDirection::Left);
    Expect(right, 0, 10, 8, BlockType::PoweredRail, FaceDirection::Left);
    EXPECT_TRUE(right.needsSaved);
    // (16, 10, 8) taken as an index of this chunk is its own cell (0, 10, 9): left alone.
    Expect(centre, 0, 10, 9, BlockType::Air, FaceDirection::Back);
    // The neighbour chunk is listed once, which keeps it to a single rebuild however many of its
    // cells change.
    EXPECT_EQ(RailPlacement::chunksUpdatedThisFrame, (std::vector<Chunk*>{&right}));

    // A curve whose neighbour lies in the next chunk over.
    world.FillLayers(0, 128, BlockType::Air);
    // One neighbour is found in the next chunk and the other in this one. Right and Front again
    // make the corner Front, just as they do inside a single chunk.
    Lay(right, 0, 10, 8, BlockType::Rails, FaceDirection::Right);
    Lay(centre, 15, 10, 9, BlockType::Rails, FaceDirection::Front);
    ASSERT_TRUE(Place(15, 10, 8));
    Expect(centre, 15, 10, 8, BlockType::CurvedRails, FaceDirection::Front);
    // Still a single entry after a second placement that touches the same neighbour chunk.
    EXPECT_EQ(RailPlacement::chunksUpdatedThisFrame, (std::vector<Chunk*>{&right}));
}

TEST_F(Rails, RailsGoIntoDecorationsButNotIntoWater) {
    // Water is neither air nor marked as a decoration, so it blocks the rail and stays as it was.
    centre.SetBlockSimple(BlockPosition(3, 10, 3), BlockType::Water, true);
    EXPECT_FALSE(Place(3, 10, 3));
    EXPECT_EQ(centre.GetBlockTypeSimple(3, 10, 3), BlockType::Water);

    centre.SetBlockSimple(BlockPosition(5, 10, 5), BlockType::GrassDecoration, true);
    // The constructor marks grass as a decoration. Such a cell counts as free even with
    // onlyIntoFree, and the rail replaces what was in it.
    ASSERT_TRUE(Place(5, 10, 5));
    EXPECT_EQ(centre.GetBlockTypeSimple(5, 10, 5), BlockType::Rails);
}

}  // namespace
