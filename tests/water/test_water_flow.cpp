// Water flow in a small chunk world, driven by hand with a fake clock: rings on a floor, falls
// over a ledge, two sources, scooping, chunks that are absent or handed out again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/BlockPosition.h"
#include "base/Threading.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "saving/GameLink.h"
#include "water/WaterManager.h"
#include "world/BlockRef.h"

namespace Kestrovan {
namespace {

using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t Floor = 10;
// The lowest open cell above a floor whose top block is at Floor. FillLayers(0, Surface, ...)
// fills y 0 to 10, as its upper bound is not filled.
constexpr std::int32_t Surface = Floor + 1;

// A chunk world and a water manager with no thread, so tests decide when tasks run. Member order
// matters: the instance is registered before the constructor body calls Awake, and OnDestroy runs
// while the chunks still exist.
class WaterWorld {
public:
    explicit WaterWorld(ChunkWorldOptions options = {}) : world(Generated(options)) {
        // Must come before Awake. With the thread off, tasks advance through RunDueTasks, called
        // from the test.
        water.startThread = false;
        water.spawnNewWaterTime = 0.5f;
        water.Awake();
    }
    ~WaterWorld() { water.OnDestroy(); }

    static ChunkWorldOptions Generated(ChunkWorldOptions options) {
        options.terrainGenerated = true;
        return options;
    }

    BlockRef Ref(std::int32_t x, std::int32_t y, std::int32_t z) {
        // Starts from the centre chunk and lets Normalise step outwards. It steps at most one
        // chunk per axis, so with the default width of 16 around chunk 0, x and z must lie between
        // -16 and 31.
        Chunk* chunk = &world.At(0, 0);
        BlockRef ref(x - chunk->indexX, y - chunk->indexY, z - chunk->indexZ, chunk);
        bool notFound = false;
        FaceDirection side = FaceDirection::Last;
        ref.Normalise(notFound, side);
        return ref;
    }

    // What placing water from a bucket does.
    void Pour(std::int32_t x, std::int32_t y, std::int32_t z) {
        // The block is in place before the source is registered and its flow starts. The source
        // passes its own key to ExpandWater, which marks it as the origin of the flow.
        world.SetWorldBlock(x, y, z, BlockType::PlayerPlacedWater);
        water.AddSourceBlock(Ref(x, y, z));
        BlockPosition at(x, y, z);
        water.ExpandWater(at, at.GetKey(), false);
    }
    void Scoop(std::int32_t x, std::int32_t y, std::int32_t z) {
        // The water is taken out of the manager while the block is still there; the cell becomes
        // air afterwards.
        water.RemoveWater(Ref(x, y, z));
        world.SetWorldBlock(x, y, z, BlockType::Air);
    }

    // Moves the clock a ring at a time until no task is left; the number of rounds it took.
    std::int32_t Settle(std::int32_t maxRounds = 200) {
        std::int32_t round = 0;
        for (; round < maxRounds && water.ActiveTasks() > 0; ++round) {
            // The extra 0.01 carries the clock past the delay, so a task armed in the last round
            // is due in this one.
            clock += water.spawnNewWaterTime + 0.01;
            water.SetClock(clock);
            // Several passes at the same clock let work that is queued by one pass, and is already
            // due, run in the same round.
            for (std::int32_t pass = 0; pass < 4; ++pass) water.RunDueTasks();
        }
        // A result equal to maxRounds can mean that tasks were still left, which is why the drain
        // tests expect fewer than 200.
        return round;
    }

    // 0.0 means no water, 1.0 a source or a landing, and a negative value water that falls.
    double Height(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return water.GetWaterHeight(BlockPosition(x, y, z));
    }

    ChunkWorld world;
    WaterManager water;
    KestrovanTest::ScopedInstance<WaterManager> instance{&water};
    // The manager first sees this value when a test passes it to SetClock; Settle adds to it
    // before doing so.
    double clock = 1.0;
};

// Expected height by distance from the source, falling by about a third a ring. It has entries for
// 0 to 3 alone, so callers must rule out larger rings first.
double RingHeight(std::int32_t ring) {
    constexpr double Rings[] = {1.0, 0.667, 0.333, 0.01};
    return Rings[ring];
}

struct FloorCase {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    BlockType floor;
    std::int32_t x, z;  // world column of the source
};

class WaterOnAFloor : public ::testing::TestWithParam<FloorCase> {};

// Dirt is a floor like any solid block; a source on a chunk corner spreads into three other
// chunks, two of them in another region.
INSTANTIATE_TEST_SUITE_P(Floors, WaterOnAFloor,
                         ::testing::Values(FloorCase{"StoneMiddle", BlockType::Stone, 8, 8},
                                           FloorCase{"DirtMiddle", BlockType::Dirt, 8, 8},
                                           FloorCase{"StoneOnRegionCorner", BlockType::Stone, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WaterOnAFloor, FillsThreeRingsAndStops) {
    const FloorCase& c = GetParam();
    WaterWorld w;
    w.world.FillLayers(0, Surface, c.floor);
    w.Pour(c.x, Surface, c.z);
    w.Settle();

    // Three rings around one source make a square of 7 by 7 cells, the source included.
    EXPECT_EQ(w.water.RecordCount(), 49);
    EXPECT_EQ(w.water.SourceCount(), 1);
    EXPECT_EQ(w.water.ActiveTasks(), 0);
    // Goes one cell beyond the last ring, so water that spreads too far is noticed.
    for (std::int32_t dz = -4; dz <= 4; ++dz) {
        for (std::int32_t dx = -4; dx <= 4; ++dx) {
            // Diagonal steps count as one, so rings are squares: dx 2 and dz -3 give ring 3 and
            // height 0.01.
            const std::int32_t ring = std::max(std::abs(dx), std::abs(dz));
            const std::int32_t x = c.x + dx, z = c.z + dz;
            if (ring > 3) {
                EXPECT_EQ(w.Height(x, Surface, z), 0.0) << dx << "," << dz;
                EXPECT_TRUE(Block::IsEmptyType(w.world.GetWorldBlock(x, Surface, z))) << dx << "," << dz;
                continue;
            }
            EXPECT_NEAR(w.Height(x, Surface, z), RingHeight(ring), 0.001) << dx << "," << dz;
            EXPECT_EQ(w.world.GetWorldBlock(x, Surface, z), BlockType::PlayerPlacedWater) << dx << "," << dz;
        }
    }
}

TEST(WaterFlow, FallsOverALedgeAndSpreadsWhereItLands) {
    WaterWorld w;
    // A floor at 10 for x <= 8, one at 4 beyond it.
    w.world.FillLayers(0, 5, BlockType::Stone);
    // Covers three chunks in z, so water cannot run round the end of the ledge within the three
    // rings it may spread.
    for (std::int32_t x = -16; x <= 8; ++x) {
        for (std::int32_t z = -16; z < 32; ++z) {
            for (std::int32_t y = 5; y < Surface; ++y) w.world.SetWorldBlock(x, y, z, BlockType::Stone);
        }
    }
    w.Pour(8, Surface, 8);
    w.Settle();

    // The cell just past the edge is marked by a small negative height, the cells of the drop
    // below it by -1.0.
    EXPECT_NEAR(w.Height(9, Surface, 8), -0.01, 1e-9);
    for (std::int32_t y = 6; y < Surface; ++y) EXPECT_EQ(w.Height(9, y, 8), -1.0) << y;
    // The landing counts as a fresh ring 0. From x 9 the heights run 1.0, 0.667, 0.333 and 0.01,
    // so x 12 is the last wet cell and x 13 is dry.
    EXPECT_EQ(w.Height(9, 5, 8), 1.0);
    EXPECT_NEAR(w.Height(10, 5, 8), 0.667, 0.001);
    EXPECT_NEAR(w.Height(12, 5, 8), 0.01, 0.001);
    EXPECT_EQ(w.Height(13, 5, 8), 0.0);
}

TEST(WaterFlow, StaysOutOfNaturalWaterAndSolidBlocks) {
    WaterWorld w;
    w.world.FillLayers(0, Surface, BlockType::Stone);
    w.world.SetWorldBlock(9, Surface, 8, BlockType::Stone);
    // Replaces one floor block beside the source, so the neighbour at Surface is open but has
    // natural water under it.
    w.world.SetWorldBlock(7, Floor, 8, BlockType::Water);
    w.Pour(8, Surface, 8);
    w.Settle();
    EXPECT_EQ(w.world.GetWorldBlock(9, Surface, 8), BlockType::Stone);
    EXPECT_EQ(w.Height(9, Surface, 8), 0.0);
    // Nothing flows onto natural water: the cell above it stays dry.
    EXPECT_EQ(w.Height(7, Surface, 8), 0.0);
    EXPECT_EQ(w.world.GetWorldBlock(7, Floor, 8), BlockType::Water);
}

TEST(WaterFlow, TwoSourcesKeepTheLargerAndScoopingOneDrainsOnlyItsShare) {
    WaterWorld w;
    w.world.FillLayers(0, Surface, BlockType::Stone);
    w.Pour(4, Surface, 8);
    w.Pour(7, Surface, 8);
    w.Settle();
    // Cell 6 is two steps from the source at 4 and one step from that at 7. It is offered 0.333
    // and 0.667 and shows the larger.
    EXPECT_NEAR(w.Height(6, Surface, 8), 0.667, 0.001);

    w.Scoop(7, Surface, 8);
    const std::int32_t rounds = w.Settle();
    EXPECT_LT(rounds, 200);
    EXPECT_EQ(w.water.ActiveTasks(), 0);
    // The share from the source at 4 was kept beneath the larger one, so it shows again once the
    // other has drained.
    EXPECT_NEAR(w.Height(6, Surface, 8), 0.333, 0.001);
    // Ring 3 of the scooped source but six cells from the one that remains, so nothing feeds it
    // any longer.
    EXPECT_EQ(w.Height(10, Surface, 8), 0.0);
    EXPECT_TRUE(Block::IsEmptyType(w.world.GetWorldBlock(10, Surface, 8)));
    EXPECT_EQ(w.world.GetWorldBlock(6, Surface, 8), BlockType::PlayerPlacedWater);
    EXPECT_EQ(w.water.SourceCount(), 1);
}

TEST(WaterFlow, ScoopingTheOnlySourceDrainsEverythingAndFreesTheTask) {
    WaterWorld w;
    w.world.FillLayers(0, Surface, BlockType::Stone);
    w.Pour(8, Surface, 8);
    w.Settle();
    w.Scoop(8, Surface, 8);
    const std::int32_t rounds = w.Settle();

    EXPECT_LT(rounds, 200) << "the drain never ended";
    EXPECT_EQ(w.water.ActiveTasks(), 0);
    for (std::int32_t dz = -3; dz <= 3; ++dz) {
        for (std::int32_t dx = -3; dx <= 3; ++dx) {
            EXPECT_EQ(w.Height(8 + dx, Surface, 8 + dz), 0.0) << dx << "," << dz;
            EXPECT_EQ(w.world.GetWorldBlock(8 + dx, Surface, 8 + dz), BlockType::Air) << dx << "," << dz;
        }
    }
    // The cell can hold a source again.
    w.Pour(9, Surface, 8);
    w.Settle();
    EXPECT_NEAR(w.Height(10, Surface, 8), 0.667, 0.001);
}

TEST(WaterFlow, FlowIntoAbsentOrReusedChunkBecomesStrayWater) {
    WaterWorld w;
    w.world.FillLayers(0, Surface, BlockType::Stone);
    // Taken before the move, because the stray water is filed under the place the chunk used to
    // have.
    const BlockPosition rightIndex = w.world.WorldChunkIndex(1, 0);
    // The Right chunk is handed out elsewhere after the flow was armed.
    w.Pour(14, Surface, 8);
    w.world.MoveTo(1, 0, 0, BlockPosition(9, 0, 9));
    // Marks the reused chunk as generated, so that nothing but its new place keeps the water out.
    w.world.At(1, 0).terrainNeedsGenerated = false;
    w.Settle();

    Chunk& moved = w.world.At(1, 0);
    for (std::int32_t i = 0; i < ChunkRegistry::chunkWidth * ChunkRegistry::chunkWidth; ++i) {
        EXPECT_NE(moved.GetBlockTypeSimple(i % 16, Surface, i / 16), BlockType::PlayerPlacedWater);
    }
    // From x 14 the flow reaches 16 and 17 in rings 2 and 3, cells that belong to the chunk's old
    // place. They must wait there under the key of their source.
    const auto [region, index] = ChunkWorld::Address(rightIndex);
    const auto stray = w.world.manager().TakeStrayWater(region, index);
    ASSERT_FALSE(stray.empty());
    for (const StrayWater& record : stray) {
        EXPECT_EQ(record.y, Surface);
        EXPECT_EQ(record.source, BlockPosition(14, Surface, 8).GetKey());
    }
}

TEST(WaterFile, RestartKeepsSourcesOnly) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_water_restart_test";
    // Clears what an interrupted earlier run may have left, since LoadData would read it.
    std::filesystem::remove_all(folder);
    {
        // The inner scope ends this world before the second one registers its own manager, as a
        // restart would.
        WaterWorld w;
        w.world.regions().SetWorldFolder(folder.string());
        w.world.FillLayers(0, Surface, BlockType::Stone);
        w.Pour(8, Surface, 8);
        w.Settle();
        w.water.SaveData();
    }
    // A torn last write leaves a partial record behind.
    std::ofstream(folder / WaterManager::WaterFileName, std::ios::binary | std::ios::app) << "abcde";

    WaterWorld w;
    w.world.regions().SetWorldFolder(folder.string());
    w.water.LoadData();
    // Of the 49 wet cells just the source was saved, and the five torn bytes add no record.
    EXPECT_EQ(w.water.RecordCount(), 1);
    EXPECT_EQ(w.water.SourceCount(), 1);
    EXPECT_EQ(w.Height(8, Surface, 8), 1.0);

    // Chunk loading keeps the stored source and rebuilds its flow at once.
    w.world.FillLayers(0, Surface, BlockType::Stone);
    Chunk& centre = w.world.At(0, 0);
    EXPECT_TRUE(GameLink::RegisterLoadedWaterSource(centre, 8, Surface, 8));
    // This cell was wet too, but as flow. It is not in the file, so it does not register as a
    // source.
    EXPECT_FALSE(GameLink::RegisterLoadedWaterSource(centre, 9, Surface, 8));
    w.world.SetWorldBlock(8, Surface, 8, BlockType::PlayerPlacedWater);
    GameLink::StartExpandingSourceBlocks();
    w.water.SetClock(w.clock);
    // The clock stays put here: the rebuilt flow must reach all three rings without waiting for
    // spawnNewWaterTime.
    for (std::int32_t pass = 0; pass < 8 && w.water.ActiveTasks() > 0; ++pass) w.water.RunDueTasks();
    EXPECT_EQ(w.water.RecordCount(), 49);
    std::filesystem::remove_all(folder);
}

TEST(WaterThread, SpreadsOnItsOwnThreadAndGoesIdle) {
    auto threading = std::make_unique<OrvendaFramework::Threading>();
    threading->Awake();
    {
        WaterWorld w;
        w.world.FillLayers(0, Surface, BlockType::Stone);
        // Set before the thread starts, so the value does not change while the thread may be
        // reading it.
        w.water.spawnNewWaterTime = 0.01f;
        w.water.StartWaterThread();
        w.Pour(8, Surface, 8);
        // Both conditions are needed: tasks may still be open when the last cell is wet. The 400
        // turns bound the wait, and 0.02 a turn outruns the 0.01 delay.
        for (std::int32_t i = 0; i < 400 && (w.water.RecordCount() < 49 || w.water.ActiveTasks() > 0); ++i) {
            w.clock += 0.02;
            w.water.SetClock(w.clock);
            OrvendaFramework::Threading::Sleep(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(w.water.RecordCount(), 49);
        EXPECT_EQ(w.water.ActiveTasks(), 0);
        // Threading is shut down inside the scope, while the manager its thread works on still
        // exists.
        threading->OnApplicationQuit();
        threading->OnDestroy();
    }
}

}  // namespace
}  // namespace Kestrovan
