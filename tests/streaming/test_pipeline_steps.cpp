// The chunk's worker steps, its removal and the light-object marking, on the fixture world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "generation/decoration/Decorator.h"
#include "saving/SaveLoadChunks.h"
#include "streaming/StreamedChunk.h"
#include "world/WorldSettings.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::ChunkQueueKind;
using KestrovanTest::ChunkWorld;

// Tests set a chunk's flags by hand and then call one step directly on it, so the flags set just
// before a call are that step's preconditions. Chunks start out as generated, so a test that wants
// GenerateBlocks to do work first sets terrainNeedsGenerated back to true.
class PipelineSteps : public testing::Test {
protected:
    void SetUp() override {
        // Set first, so that the range is in place when InitialiseStreaming runs.
        manager().maxSpawnRange = 4;
        manager().InitialiseStreaming();
    }
    ChunkManager& manager() { return world.manager(); }

    ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    // Must stay declared below world: members are initialised in declaration order, and this
    // reference is bound through world.At.
    Chunk& centre = world.At(0, 0);
};

TEST_F(PipelineSteps, TerrainStepOfAChunkAboveTheTerrainLeavesItEmptyAndUnqueued) {
    Kestrovan::WorldSettings settings;
    KestrovanTest::ScopedInstance<Kestrovan::WorldSettings> settingsInstance(&settings);
    settings.seaLevel = 64;
    settings.maxTerrainHeight = 64;
    // The chunk's lowest block is at 128, while both the sea and the highest terrain end at 64, so
    // no block of it can be filled.
    centre.indexY = 128;
    centre.terrainNeedsGenerated = true;
    // Raised beforehand so that the check below proves the step clears it: an empty chunk leaves
    // nothing to save.
    centre.needsSaved = true;
    EXPECT_FALSE(Streamed(centre).GenerateBlocks());
    EXPECT_FALSE(centre.terrainNeedsGenerated || centre.meshNeedsLight || centre.meshNeedsCalculated ||
                 centre.meshNeedsBuilt || centre.needsSaved);
    EXPECT_EQ(manager().QueuedCount(ChunkQueueKind::Light), 0);
    // Done is done: a second call changes nothing.
    EXPECT_FALSE(Streamed(centre).GenerateBlocks());
}

TEST_F(PipelineSteps, LightWaitsForGeneratedNeighboursAndMeshForGeneratedOnes) {
    bool mustWait = false;
    centre.meshNeedsLight = true;
    world.At(0, 1).terrainNeedsGenerated = true;
    EXPECT_FALSE(Streamed(centre).CalculateLighting(mustWait));
    EXPECT_TRUE(mustWait);
    // The flag has to survive a refused step, or the chunk would never be lit once its neighbour
    // is generated.
    EXPECT_TRUE(centre.meshNeedsLight);

    // A generated but unlit neighbour of a later level is pulled forward to this chunk's level;
    // meanwhile the chunk is meshed with its column estimate and marked to be meshed again.
    centre.meshNeedsLight = false;
    centre.meshNeedsCalculated = true;
    centre.spawnPriority = 1;
    Chunk& left = world.At(-1, 0);
    // With these three generated and lit, the left chunk is the only neighbour that can influence
    // the mesh step.
    for (Chunk* c : {&world.At(0, 1), &world.At(0, -1), &world.At(1, 0)}) {
        c->terrainNeedsGenerated = false;
        c->lightingCalculated = true;
    }
    left.spawnPriority = 3;
    left.meshNeedsLight = true;
    Streamed(centre).CalculateMesh(mustWait);
    // mustWait still held true from the lighting call, so this also shows that CalculateMesh
    // writes false itself when it need not wait.
    EXPECT_FALSE(mustWait);
    EXPECT_TRUE(centre.meshedBeforeNeighboursLit);
    EXPECT_EQ(left.spawnPriority, 1);
    EXPECT_TRUE(manager().IsInQueue(ChunkQueueKind::Light, left, 1));

    // A neighbour not generated yet still holds the mesh back.
    left.terrainNeedsGenerated = true;
    // Raised again so that the second call has a mesh to calculate, whatever the first one left
    // behind.
    centre.meshNeedsCalculated = true;
    EXPECT_FALSE(Streamed(centre).CalculateMesh(mustWait));
    EXPECT_TRUE(mustWait);
}

TEST_F(PipelineSteps, CorruptStoredDataIsKeptAndNeverSavedOver) {
    LogCapture capture;
    Kestrovan::SaveLoadChunks saver;
    // Declared after saver, so it is destroyed first, while the object it points to is still
    // alive.
    KestrovanTest::ScopedInstance<Kestrovan::SaveLoadChunks> saverInstance(&saver);
    const std::vector<std::int32_t> corrupt{7, 7, 7};
    world.regions().StoreChunkRecord(centre.regionIndex, centre.chunkIndex, corrupt);
    centre.terrainNeedsGenerated = true;
    // An unreadable record still counts as a step that did work, unlike the empty chunk above the
    // terrain, where the result is false.
    EXPECT_TRUE(Streamed(centre).GenerateBlocks());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Corrupt chunk data for chunk: " + centre.ToString()));
    EXPECT_TRUE(centre.keepStoredData);
    EXPECT_FALSE(centre.needsSaved);

    centre.needsSaved = true;  // a later edit must not save over the record either
    Streamed(centre).FlagToRemove();
    Streamed(centre).RunRemovalStep();
    EXPECT_TRUE(centre.beenRemoved);
    // needsSaved was true when the chunk was removed, so keepStoredData has to win over it for
    // nothing to be pending.
    EXPECT_EQ(saver.PendingCount(), 0u);
    Kestrovan::ChunkRecord stored;
    ASSERT_TRUE(world.regions().TryGetChunkRecord(centre.regionIndex, centre.chunkIndex, stored));
    EXPECT_EQ(stored, corrupt);
}

// Decoration writes that waited while the chunk was away go into its next record.
TEST_F(PipelineSteps, WaitingDecorationWritesMakeALoadedChunkNeedSaving) {
    Kestrovan::SaveLoadChunks saver;
    KestrovanTest::ScopedInstance<Kestrovan::SaveLoadChunks> saverInstance(&saver);
    Kestrovan::Generators::Decorator decorator;
    KestrovanTest::ScopedInstance<Kestrovan::Generators::Decorator> decoratorInstance(&decorator);
    // Saving once puts a record in store and lowers the flag, so a raised flag at the end can only
    // come from the load.
    centre.needsSaved = true;
    Chunk* const stored[] = {&centre};
    ASSERT_EQ(saver.SaveLoadedChunks(stored), 1u);
    ASSERT_FALSE(centre.needsSaved);
    Kestrovan::Generators::DecorationWrite leaf;
    leaf.x = 3;
    leaf.y = 100;
    leaf.z = 4;
    leaf.type = BlockType::OakLeaves;
    {
        // The inner scope releases the ledger before GenerateBlocks runs, since that step has to
        // collect the parked write.
        auto guard = decorator.Ledger().Lock();
        decorator.Ledger().Park(Kestrovan::Generators::DecorationLedger::ChunkKey(centre), leaf);
    }
    centre.terrainNeedsGenerated = true;
    ASSERT_TRUE(Streamed(centre).GenerateBlocks());
    EXPECT_EQ(centre.GetBlockTypeSimple(Chunk::ConvertBlockIndex(3, 100, 4)), BlockType::OakLeaves);
    EXPECT_TRUE(centre.needsSaved);
}

TEST_F(PipelineSteps, LightObjectsMarkTheirCubeAndParkMarksForMissingChunks) {
    // The cube is half open: 8 - 2.5 = 5.5 gives 5 and 8 + 2.5 = 10.5 gives 10, which is left out.
    // That marks 5 to 9 in x and z and 61 to 65 in y, so 5 * 5 * 5 = 125 blocks.
    manager().ProcessLightData(centre, BlockPosition(8, 64, 8), 2.5f);
    std::int32_t marked = 0;
    for (std::size_t i = 0; i < centre.containsLight.size(); ++i) marked += centre.containsLight[i] ? 1 : 0;
    EXPECT_EQ(marked, 125);
    EXPECT_TRUE(centre.containsLight[static_cast<std::size_t>(Chunk::ConvertBlockIndex(5, 61, 5))]);
    EXPECT_FALSE(centre.containsLight[static_cast<std::size_t>(Chunk::ConvertBlockIndex(10, 66, 10))]);

    Chunk& left = world.At(-1, 0);
    // In x the cube runs from -2 to 1, so it crosses the border: -2 and -1 are columns 14 and 15
    // of the left chunk.
    manager().ProcessLightData(centre, BlockPosition(0, 64, 8), 2.0f);
    EXPECT_TRUE(left.containsLight[static_cast<std::size_t>(Chunk::ConvertBlockIndex(14, 63, 7))]);
    world.Remove(-1, 0);
    manager().ProcessLightData(centre, BlockPosition(0, 64, 8), 2.0f);
    const auto [region, index] = ChunkWorld::Address(world.WorldChunkIndex(-1, 0));
    const auto parked = manager().TakeStrayLights(region, index);
    // Only the second call parks marks. The first found the left chunk present and wrote straight
    // into it, so the count is 32 and not 64.
    EXPECT_EQ(parked.size(), 2u * 4u * 4u);  // x 14 and 15, four rows, four depths
}

TEST(ChunkRemoval, ChunksWithNothingToSaveGoBackToThePool) {
    engine::Engine loop(engine::EngineOptions{.fakeClock = true});
    auto& object = engine::GameObject::Create("Chunk Manager");
    auto& manager = object.AddComponent<ChunkManager>();
    manager.maxSpawnRange = 2;
    manager.InitialiseStreaming();
    manager.chunkPool.Initialise(4, [&](Chunk& chunk) { manager.ReleaseChunk(chunk); });
    Chunk* chunk = manager.chunkPool.Get([&] { return manager.CreateChunk(); });
    Streamed(*chunk).Reset(BlockPosition(0, 0, 0), BlockPosition(1, 0, 1), 0);
    // With nothing to save, a single UpdateChunk call is enough to finish the removal.
    chunk->needsSaved = false;
    Streamed(*chunk).FlagToRemove();
    EXPECT_FALSE(manager.UpdateChunk(*chunk));
    EXPECT_EQ(manager.chunkPool.CountInUse(), 0);
    EXPECT_EQ(manager.RegisteredChunkCount(), 0u);
    // Release only deactivates the object, which is why chunk may still be read here and compared
    // below.
    EXPECT_FALSE(chunk->gameObject().activeSelf());
    // The object is handed out again rather than a new one made.
    EXPECT_EQ(manager.chunkPool.Get([&] { return manager.CreateChunk(); }), chunk);
}

}  // namespace
