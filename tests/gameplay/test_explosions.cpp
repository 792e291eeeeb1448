// Explosions and the overflow walk on the fixture world, with the coin and the drop draw forced.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/ChunkWorld.h"
#include "gameplay/Explosions.h"

namespace {

using Kestrovan::Block;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::ChunkRegistry;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// Each test starts with solid stone from row 0 to the top layer. The two random sources of the
// code under test, draw and coin, are replaced by fixed functions, so that a blast gives the same
// cells and drops on each run. Drops are only counted, through the spawner hook, and not created.
class Explosions : public testing::Test {
protected:
    // TEST_F builds its fixture without arguments, so layers needs the default. A derived fixture
    // passes its own count.
    explicit Explosions(std::int32_t layers = 1)
        : world(ChunkWorldOptions{.layers = layers, .terrainGenerated = true}) {
        world.FillLayers(0, 128 * layers, BlockType::Stone);
        world.Definition(BlockType::Stone).spawnOnDestroy = "stone";
        Kestrovan::Explosions::draw = [] { return 0.5f; };
        Block::SetDropSpawner([this](const Block&, const glm::vec3&) { ++drops; });
    }
    // The spawner lambda holds this, so it has to be unset before the fixture goes away.
    ~Explosions() override { Block::SetDropSpawner(nullptr); }
    ChunkManager& manager() { return world.manager(); }
    void Explode(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z, float size, bool coin,
                 float threshold = 0.0f) {
        // The lambda copies the parameter, since it is stored beyond this call.
        Kestrovan::Explosions::coin = [coin] { return coin; };
        Kestrovan::Explosions::ExplodeAtPosition(chunk.BlockIndexToPosition(x, y, z), size, threshold);
    }
    std::vector<std::int32_t> RowsOf(const Chunk& chunk) { return Kestrovan::Explosions::RowsRebuilt(chunk); }
    bool Removed(const Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) {
        return chunk.GetBlockTypeSimple(x, y, z) == BlockType::Air;
    }

    // Has to stay above centre, which is bound to a chunk of this world when the members are
    // initialised.
    ChunkWorld world;
    Chunk& centre = world.At(0, 0);
    std::int32_t drops = 0;
};

TEST_F(Explosions, TheBallIsTheCellsBelowTheSizeOrOneMoreOnAWonCoin) {
    struct Case {
        bool coin;
        std::int32_t removed;
        bool cornerCell;  // (2, 1, 1): squared distance 6
    };
    for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(c.coin ? "coin won" : "coin lost");
        // The first pass leaves a hole, and the count below needs a whole chunk again.
        world.FillLayers(0, 128, BlockType::Stone);
        std::int32_t expected = 0;
        // Offsets run from -3 to 2, half of size 6 with the upper end left out. The corner cell
        // (2, 1, 1) has 4 + 1 + 1 = 6: not below 6 on a lost coin, but below 7 on a won one.
        for (std::int32_t dy = -3; dy < 3; ++dy)
            for (std::int32_t dz = -3; dz < 3; ++dz)
                for (std::int32_t dx = -3; dx < 3; ++dx)
                    expected += dx * dx + dy * dy + dz * dz < (c.coin ? 7 : 6);
        Explode(centre, 8, 64, 8, 6.0f, c.coin);
        std::int32_t removed = 0;
        for (std::int32_t y = 0; y < 128; ++y)
            for (std::int32_t z = 0; z < 16; ++z)
                for (std::int32_t x = 0; x < 16; ++x) removed += Removed(centre, x, y, z);
        EXPECT_EQ(removed, expected);
        EXPECT_EQ(Removed(centre, 10, 65, 9), c.cornerCell);
        EXPECT_FALSE(Removed(centre, 10, 66, 8)) << "(2, 2, 0) is outside either way";
        // dy = -3 alone gives 9, which is over both limits, so the rows reach from 64 - 2 to 64 +
        // 2.
        EXPECT_EQ(RowsOf(centre), (std::vector<std::int32_t>{62, 63, 64, 65, 66}));
    }
}

TEST_F(Explosions, ABallAcrossABorderRemovesAndRebuildsTheNeighbourUnlessItIsMissing) {
    Chunk& left = world.At(-1, 0);
    Explode(centre, 1, 64, 8, 6.0f, false);
    // dx = -2 from x = 1 gives x = -1, which is column 15 of the left chunk; its squared distance
    // 4 is inside the ball.
    EXPECT_TRUE(Removed(left, 15, 64, 8));
    EXPECT_TRUE(Removed(centre, 0, 64, 8));
    EXPECT_FALSE(RowsOf(left).empty());
    EXPECT_GT(drops, 0);

    // Both chunks are filled again before the left one is taken out, so stone at its column 15
    // proves that the second blast did not reach it.
    world.FillLayers(0, 128, BlockType::Stone);
    world.Remove(-1, 0);
    Explode(centre, 1, 64, 8, 6.0f, false);
    EXPECT_TRUE(Removed(centre, 0, 64, 8));
    EXPECT_FALSE(Removed(left, 15, 64, 8));
    EXPECT_TRUE(RowsOf(left).empty());
}

TEST_F(Explosions, ADropThresholdOfOneDropsNothing) {
    // The forced draw of 0.5 lies under the threshold of 1, while the default threshold of 0 lets
    // blocks drop.
    Explode(centre, 8, 64, 8, 6.0f, false, 1.0f);
    EXPECT_TRUE(Removed(centre, 8, 64, 8));
    EXPECT_EQ(drops, 0);
}

class ExplosionsTwoLayers : public Explosions {
protected:
    ExplosionsTwoLayers() : Explosions(2) {}
};

TEST_F(ExplosionsTwoLayers, ChunksAboveAndBelowRebuildTheirOwnRows) {
    Chunk& above = world.At(0, 0, 1);
    // The ball covers rows 125 to 129. Rows 128 and 129 are rows 0 and 1 of the chunk above, and
    // each chunk lists rows in its own numbering.
    Explode(centre, 8, 127, 8, 6.0f, false);
    EXPECT_TRUE(Removed(above, 8, 1, 8));
    EXPECT_EQ(RowsOf(above), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(RowsOf(centre), (std::vector<std::int32_t>{125, 126, 127}));
}

TEST_F(ExplosionsTwoLayers, OverflowWalkEndsInsideTheChunkHoldingTheBlock) {
    struct Case {
        const char* name;
        // The walk starts in chunk (fromDx, 0) with x, y, z counted from that chunk, and these may
        // lie outside it.
        std::int32_t fromDx, x, y, z;
        std::int32_t toDx, toDy;
        BlockPosition local;
    };
    // First row: x = -1 + 16 = 15 one chunk left, y = 128 - 128 = 0 one chunk up. Second row: x =
    // -17 + 2 * 16 = 15, two chunks left of 1, which is -1.
    const Case cases[] = {
        {"left and up", 0, -1, 128, 5, -1, 1, {15, 0, 5}},
        {"two chunks left", 1, -17, 5, 5, -1, 0, {15, 5, 5}},
        {"inside", 0, 3, 4, 5, 0, 0, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chunk* chunk = &world.At(c.fromDx, 0);
        std::int32_t x = c.x, y = c.y, z = c.z;
        // The call moves the chunk pointer and the coordinates in place, hence the local copies.
        ASSERT_TRUE(ChunkRegistry::CheckForOverflows(chunk, x, y, z));
        EXPECT_EQ(chunk, &world.At(c.toDx, 0, c.toDy));
        EXPECT_EQ(BlockPosition(x, y, z), c.local);
    }
    // A chunk flagged for removal counts as missing, so the step from x = -1 into it fails.
    world.At(-1, 0).needsRemoved = true;
    Chunk* chunk = &centre;
    std::int32_t x = -1, y = 5, z = 5;
    EXPECT_FALSE(ChunkRegistry::CheckForOverflows(chunk, x, y, z));
}

}  // namespace
