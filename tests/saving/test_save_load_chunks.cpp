/*
 * Runs the saving service with its real thread against a temporary world. Save queues a chunk, the
 * saving thread turns it into a record in the region data, and a requested or final write puts the
 * regions into files; Load goes the other way on the calling thread. Because the thread works on
 * its own time, tests poll for a result before checking it. The chunk sizes and the current
 * RegionData are shared static state, so they are set before the service starts and put back
 * afterwards.
 */
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "fixtures/TempDataFolder.h"
#include "saving/RegionData.h"
#include "saving/SaveLoadChunks.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using namespace std::chrono_literals;

// The condition is tested before the deadline, so it runs at least once, and work that finishes
// during the last sleep still counts as success.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Threads, region data and the saving service of one world, with a small chunk size.
class SaveLoadChunksTest : public ::testing::Test {
protected:
    static constexpr std::int32_t Width = 8;
    static constexpr std::int32_t Height = 32;

    // The static chunk sizes have to be set before a chunk is made, and regionSize before
    // Initialise, which derives the table size from it.
    SaveLoadChunksTest() {
        ChunkRegistry::SetSizes(Width, Height, 2);
        world = folder.path / "Words" / "world0";
        threading.Awake();
        regions.Awake();
        regions.regionSize = 4;
        regions.SetWorldFolder(world.string());
        regions.Initialise(Height, Height);
    }
    // The service goes first, so it is gone before the sizes change. The sizes are static and
    // outlast the fixture, hence the new values for tests that run later in the process.
    ~SaveLoadChunksTest() override {
        service.reset();
        ChunkRegistry::SetSizes(16, 128, 8);
    }

    void StartService() {
        service = std::make_unique<SaveLoadChunks>();
        service->Awake();
    }

    // Save takes a raw pointer, so the test has to keep the chunk alive until its record is seen.
    // Without Initialise the chunk has nothing to save, which a later test uses to make saving
    // fail.
    std::unique_ptr<Chunk> MakeChunk(const BlockPosition& region, const BlockPosition& index) {
        auto chunk = std::make_unique<Chunk>();
        chunk->Initialise();
        chunk->regionIndex = region;
        chunk->chunkIndex = index;
        return chunk;
    }

    // Stone below y 4, a torch hanging from a wall, an open door, a state of -3 and a block
    // placed while looking steeply up (its facing negated: upside down).
    static void Edit(Chunk& chunk) {
        for (std::size_t i = 0; i < chunk.blocks.size(); ++i)
            chunk.blocks.Set(i, i < Width * Width * 4 ? BlockType::Stone : BlockType::Air);
        const std::size_t torch = Chunk::ConvertBlockIndex(2, 5, 3);
        chunk.blocks.Set(torch, BlockType::Torch);
        // The negative directions and the negative state are here to show that signs survive the
        // trip through a record.
        chunk.blockDirections.Set(torch, static_cast<FaceDirection>(-1));
        const std::size_t door = Chunk::ConvertBlockIndex(4, 4, 4);
        chunk.blocks.Set(door, BlockType::WoodenDoor);
        chunk.blockDirections.Set(door, FaceDirection::Front);
        chunk.blockState.Set(door, 1);
        chunk.blockState.Set(door + 1, -3);
        const std::size_t hung = Chunk::ConvertBlockIndex(6, 6, 6);
        chunk.blocks.Set(hung, BlockType::Stone);
        chunk.blockDirections.Set(hung, static_cast<FaceDirection>(-5));
    }

    // A failed ASSERT leaves this helper at the first differing cell and prints its index, but the
    // calling test goes on.
    static void ExpectSameContent(const Chunk& a, const Chunk& b) {
        ASSERT_EQ(a.blocks.size(), b.blocks.size());
        for (std::size_t i = 0; i < a.blocks.size(); ++i) {
            ASSERT_EQ(a.blocks[i], b.blocks[i]) << i;
            ASSERT_EQ(a.blockDirections[i], b.blockDirections[i]) << i;
            ASSERT_EQ(a.blockState[i], b.blockState[i]) << i;
        }
    }

    // Becomes true when the saving thread has stored the record in the region data; it does not
    // show that a file was written.
    bool HasRecord(const Chunk& chunk) {
        ChunkRecord record;
        return regions.TryGetChunkRecord(chunk.regionIndex, chunk.chunkIndex, record);
    }

    Testing::TempDataFolder folder;
    std::filesystem::path world;
    OrvendaFramework::Threading threading;
    RegionData regions;
    std::unique_ptr<SaveLoadChunks> service;
};

TEST_F(SaveLoadChunksTest, AChunkSavedOnTheSavingThreadLoadsBackIdentically) {
    StartService();
    ASSERT_TRUE(service->SavingThreadRunning());
    auto chunk = MakeChunk(BlockPosition(-1, 0, 0), BlockPosition(3, 0, 1));
    Edit(*chunk);
    service->Save(chunk.get());
    ASSERT_TRUE(WaitFor([&] { return HasRecord(*chunk); }));

    auto loaded = MakeChunk(BlockPosition(-1, 0, 0), BlockPosition(3, 0, 1));
    EXPECT_TRUE(service->Load(*loaded));
    ExpectSameContent(*chunk, *loaded);
    // Checked against literal values as well, since comparing the two chunks would miss a change
    // made to both.
    EXPECT_EQ(loaded->blockDirections[Chunk::ConvertBlockIndex(2, 5, 3)], static_cast<FaceDirection>(-1));
    EXPECT_EQ(loaded->blockDirections[Chunk::ConvertBlockIndex(6, 6, 6)], static_cast<FaceDirection>(-5));
}

TEST_F(SaveLoadChunksTest, AChunkNeverSavedDoesNotLoadAndStaysAsItWas) {
    StartService();
    auto chunk = MakeChunk(BlockPosition(0, 0, 0), BlockPosition(1, 0, 1));
    chunk->blocks.Fill(BlockType::Sand);
    EXPECT_FALSE(service->Load(*chunk));
    for (std::size_t i = 0; i < chunk->blocks.size(); ++i) ASSERT_EQ(chunk->blocks[i], BlockType::Sand);
}

TEST_F(SaveLoadChunksTest, TheFinalSaveWritesEveryQueuedChunk) {
    StartService();
    std::vector<std::unique_ptr<Chunk>> chunks;
    for (std::int32_t i = 0; i < 40; ++i) {
        // Regions hold 4 * 4 chunks here, so 40 chunks spread over three: i = 37 goes to region 2,
        // chunk (1, 0, 1). The gold cell at i makes each chunk different, so mixed-up records
        // would show.
        chunks.push_back(MakeChunk(BlockPosition(i / 16, 0, 0), BlockPosition(i % 4, 0, (i / 4) % 4)));
        Edit(*chunks.back());
        chunks.back()->blocks.Set(static_cast<std::size_t>(i), BlockType::Gold);
        service->Save(chunks.back().get());
    }
    service->DoFinalSave();
    EXPECT_FALSE(service->SavingThreadRunning());
    EXPECT_EQ(service->PendingCount(), 0u);
    EXPECT_TRUE(regions.ActiveRegions().empty());
    // The world is being left: a late request waits for nothing, until the thread starts again.
    service->Save(chunks.front().get());
    EXPECT_EQ(service->PendingCount(), 0u);

    // A new visit reads everything from the files.
    RegionData reloaded;
    reloaded.regionSize = 4;
    reloaded.SetWorldFolder(world.string());
    // From here the service loads from this empty region data. The last line of the test switches
    // back before reloaded is destroyed.
    reloaded.Awake();
    for (const auto& chunk : chunks) {
        auto loaded = MakeChunk(chunk->regionIndex, chunk->chunkIndex);
        ASSERT_TRUE(service->Load(*loaded))
            << chunk->regionIndex.ToString() << " " << chunk->chunkIndex.ToString();
        ExpectSameContent(*chunk, *loaded);
    }
    regions.Awake();
}

TEST_F(SaveLoadChunksTest, TheTimedSaveWritesQueuedAndLoadedChunksAndKeepsTheLoadedOnes) {
    StartService();
    auto removed = MakeChunk(BlockPosition(2, 0, -3), BlockPosition(0, 0, 0));
    Edit(*removed);
    service->Save(removed.get());
    auto loaded = MakeChunk(BlockPosition(2, 0, -3), BlockPosition(1, 0, 0));
    Edit(*loaded);
    loaded->blocks.Set(7, BlockType::Gold);
    loaded->needsSaved = true;
    auto unchanged = MakeChunk(BlockPosition(2, 0, -3), BlockPosition(2, 0, 0));
    const std::vector<Chunk*> inPlay = {loaded.get(), unchanged.get()};
    EXPECT_EQ(service->SaveLoadedChunks(inPlay), 1u);
    EXPECT_FALSE(loaded->needsSaved) << "saved once; a change marks it again";
    // The saving thread does this write after the queued chunk and the flagged one have become
    // records. A write that overtook them would leave fewer than the two records expected below.
    service->RequestRegionWrite();
    ASSERT_TRUE(WaitFor([&] { return service->RequestedWritesDone() == 1; }));
    EXPECT_TRUE(regions.ActiveRegions().empty());

    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.LoadRegion(BlockPosition(2, 0, -3));
    EXPECT_EQ(reloaded.RecordCount(BlockPosition(2, 0, -3)), 2u);
    ChunkRecord record;
    ASSERT_TRUE(reloaded.TryGetChunkRecord(BlockPosition(2, 0, -3), BlockPosition(1, 0, 0), record));
    auto again = MakeChunk(BlockPosition(2, 0, -3), BlockPosition(1, 0, 0));
    // LoadBlockData decodes the record it is given, so this checks what came from the file and not
    // the copy still in the service's region data.
    ASSERT_TRUE(service->LoadBlockData(*again, record, false));
    ExpectSameContent(*loaded, *again);
}

TEST_F(SaveLoadChunksTest, AFailedChunkDoesNotStopTheSavingThread) {
    StartService();
    LogCapture capture;
    // Never initialised, so saving it fails. The failure has to stay with this chunk, because the
    // same thread serves the requests after it.
    Chunk unallocated;
    unallocated.chunkIndex = BlockPosition(1, 0, 0);
    service->Save(&unallocated);
    ASSERT_TRUE(WaitFor([&] { return capture.Contains(LogLevel::Error, "Failed to save chunk: 1,0,0"); }));
    EXPECT_FALSE(regions.HasRegion(BlockPosition(0, 0, 0)) && HasRecord(unallocated));

    auto chunk = MakeChunk(BlockPosition(0, 0, 0), BlockPosition(2, 0, 0));
    Edit(*chunk);
    service->Save(chunk.get());
    EXPECT_TRUE(WaitFor([&] { return HasRecord(*chunk); }));
    EXPECT_TRUE(service->SavingThreadRunning());
}

TEST_F(SaveLoadChunksTest, ACorruptRecordFailsOnlyThatChunksLoad) {
    StartService();
    const std::size_t cells = static_cast<std::size_t>(Width * Width * Height);
    const auto n = static_cast<std::int32_t>(cells);
    struct Case {
        const char* name;
        ChunkRecord record;
    };
    // The fourth and fifth integers count those of the block and direction runs; each run is a
    // length and a value. One run of n = 8 * 8 * 32 = 2048 cells fills the chunk exactly, so in
    // the first three rows only the value is wrong, while n + 1 overshoots by one cell. 65530 is
    // -6 in sixteen bits, one below the -5 used in Edit. The last row ends before its sixth
    // integer.
    const std::vector<Case> cases = {
        {"unknown block type", {0, 0, 0, 2, 0, 0, n, 999, 0}},
        {"unknown direction", {0, 0, 0, 0, 2, 0, n, 9, 0}},
        {"below the upside-down facings", {0, 0, 0, 0, 2, 0, n, 65530, 0}},
        {"runs beyond the chunk", {0, 0, 0, 2, 0, 0, n + 1, 6, 0}},
        {"herd of an unknown kind", {0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 1}},
        {"truncated", {0, 0, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        const BlockPosition index(1, 0, 3);
        // Stored directly, without the encoder, and held only in memory; each case replaces the
        // record of the one before.
        regions.StoreChunkRecord(BlockPosition(0, 0, 0), index, c.record);
        auto chunk = MakeChunk(BlockPosition(0, 0, 0), index);
        chunk->blocks.Fill(BlockType::Dirt);
        LogCapture capture;
        EXPECT_FALSE(service->Load(*chunk)) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Corrupt chunk data for chunk: 1,0,3 Length: " +
                                                          std::to_string(c.record.size()) +
                                                          " Data Length: " + std::to_string(cells)))
            << c.name;
        // A failed load must not leave a half-decoded chunk, so each cell still has to hold the
        // dirt it was filled with.
        for (std::size_t i = 0; i < cells; ++i) ASSERT_EQ(chunk->blocks[i], BlockType::Dirt) << c.name;
    }
    // Its neighbour still loads.
    auto good = MakeChunk(BlockPosition(0, 0, 0), BlockPosition(2, 0, 3));
    Edit(*good);
    service->Save(good.get());
    ASSERT_TRUE(WaitFor([&] { return HasRecord(*good); }));
    auto loaded = MakeChunk(BlockPosition(0, 0, 0), BlockPosition(2, 0, 3));
    EXPECT_TRUE(service->Load(*loaded));
}

}  // namespace
}  // namespace Kestrovan

namespace Kestrovan {
namespace {

// A bad record read from a region file is reported once: the file is kept aside, the record is
// dropped and the next write leaves it out, so the next start loads quietly.
TEST_F(SaveLoadChunksTest, ACorruptRecordFromAFileIsReportedOnceAndKeptAside) {
    StartService();
    const BlockPosition region(0, 0, 0), index(1, 0, 3);
    const auto n = static_cast<std::int32_t>(Width * Width * Height);
    // The counts fit the nine integers, so the file itself reads without error; type 999 is
    // noticed only when the chunk is decoded.
    regions.StoreChunkRecord(region, index, ChunkRecord{1, 0, 3, 2, 0, 0, n, 999, 0});
    ASSERT_TRUE(regions.SaveRegion(region));
    const auto file = world / "region0,0,0.lcd";
    const auto original = std::filesystem::file_size(file);

    // Each start reads the files into fresh region data.
    auto start = [&](RegionData& fresh) {
        fresh.SetWorldFolder(world.string());
        fresh.Initialise(Height, Height);
        RegionData::Instance = &fresh;
        LogCapture capture;
        auto chunk = MakeChunk(region, index);
        // Fails on both starts for different reasons: first the record is bad, then there is no
        // record.
        EXPECT_FALSE(service->Load(*chunk));
        return capture.Count(LogLevel::Error, "Corrupt chunk data for chunk: 1,0,3");
    };
    RegionData first;
    EXPECT_EQ(start(first), 1u);
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".corrupt"), original);
    // Dropping the bad record makes the region active, so this save rewrites its file without it.
    EXPECT_EQ(first.SaveActiveRegions(), 1u);
    RegionData second;
    EXPECT_EQ(start(second), 0u);
    // first and second end with the test, so the static pointer must not go on referring to them.
    RegionData::Instance = &regions;
}

TEST_F(SaveLoadChunksTest, ATimedSaveInProgressRunsToItsEndBeforeAnotherStarts) {
    StartService();
    auto first = MakeChunk(BlockPosition(0, 0, 0), BlockPosition(0, 0, 0));
    auto second = MakeChunk(BlockPosition(0, 0, 0), BlockPosition(1, 0, 0));
    first->needsSaved = true;
    second->needsSaved = true;
    service->BeginTimedSave({first.get()});
    // Has no effect while the first save is in progress: second keeps its flag for a later save,
    // and one region write is requested, not two.
    service->BeginTimedSave({second.get()});
    while (service->TimedSaveInProgress()) service->Update();
    EXPECT_FALSE(first->needsSaved);
    EXPECT_TRUE(second->needsSaved);
    // The region write happens on the saving thread, so it can still be under way when the update
    // loop has ended.
    ASSERT_TRUE(WaitFor([&] { return service->RequestedWritesDone() == 1; }));
    EXPECT_TRUE(std::filesystem::exists(world / "region0,0,0.lcd"));
}

}  // namespace
}  // namespace Kestrovan
