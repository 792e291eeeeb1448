// The chunk manager's queues and mesh-job pool, on the small fixture world without threads.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "lighting/LightingManager.h"
#include "streaming/StreamedChunk.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::ChunkQueueKind;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;

// Drives the chunk manager's queues and mesh-job pool from the test's own thread. A request
// carries a level; the manager brings it into the range of existing levels, checks the chunk's
// flags and puts the chunk in that level's queue. Mesh jobs are lent to chunks from a limited pool
// and have to be given back before they count as idle. SetUp sets the range before
// InitialiseStreaming, which makes the levels, and gives the nine loaded chunks priority 2, the
// level expected wherever a test passes none.
class ChunkQueues : public testing::Test {
protected:
    void SetUp() override {
        manager().maxSpawnRange = 4;
        manager().InitialiseStreaming();
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                world.At(dx, dz).spawnPriority = 2;
            }
        }
    }
    ChunkManager& manager() { return world.manager(); }
    std::int32_t Count(ChunkQueueKind kind, std::int32_t level) {
        // The queue pointer is used unchecked, so the level must be one that exists: 0 to 3 with
        // the range of 4.
        return manager().Queue(kind, level)->Count();
    }

    // Must stay declared before centre, which refers to a chunk inside it.
    ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    Chunk& centre = world.At(0, 0);
};

TEST_F(ChunkQueues, LevelsOutsideTheRangeAreClampedToTheLevelsThatExist) {
    struct Case {
        std::int32_t level;
        std::int32_t expected;
    };
    // Deep layers below ground, the range itself, the player builder's range + 1, negatives.
    for (const Case c : {Case{7, 3}, Case{4, 3}, Case{5, 3}, Case{-3, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.level);
        manager().RegisterTerrainNeedsSpawned(centre, c.level);
        EXPECT_EQ(Count(ChunkQueueKind::Terrain, c.expected), 1);
        // Three of the cases end up at level 3, so the queue is emptied to let each one count from
        // zero.
        manager().Queue(ChunkQueueKind::Terrain, c.expected)->Clear();
    }
    // A lowered range keeps every later request inside the remaining levels.
    manager().MaxSpawnRange(2);
    centre.spawnPriority = 3;
    centre.meshNeedsLight = true;
    // Level -1 means the chunk's own priority. With a range of 2 only levels 0 and 1 remain, and
    // the priority of 3 is reset to 0 and not lowered to 1.
    manager().AddToCalculateLightingQueue(centre, -1);
    EXPECT_EQ(centre.spawnPriority, 0);
    EXPECT_EQ(Count(ChunkQueueKind::Light, 0), 1);
    // The range cannot leave the levels made at start-up.
    LogCapture capture;
    manager().MaxSpawnRange(1000);
    EXPECT_EQ(manager().MaxSpawnRange(), manager().LevelCapacity());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "outside"));
}

TEST_F(ChunkQueues, LightAndMeshQueuesTakeOnlyChunksReadyForThemOnce) {
    centre.meshNeedsLight = true;
    centre.meshNeedsBuilt = true;
    manager().AddToCalculateLightingQueue(centre, -1);
    // The repeated request must not add a second entry.
    manager().AddToCalculateLightingQueue(centre, -1);
    EXPECT_EQ(Count(ChunkQueueKind::Light, 2), 1);
    // New light makes the mesh waiting to be built out of date, so the light request drops the
    // build flag.
    EXPECT_FALSE(centre.meshNeedsBuilt);

    Chunk& unborn = world.At(1, 0);
    // The mesh flag alone is not enough: a chunk still waiting for its terrain is kept out of the
    // mesh queue.
    unborn.terrainNeedsGenerated = true;
    unborn.meshNeedsCalculated = true;
    manager().AddToCalculateMeshQueue(unborn, 1);
    EXPECT_EQ(Count(ChunkQueueKind::Mesh, 1), 0);

    // The update queue wants main-thread work, except for a chunk that is leaving.
    unborn.meshNeedsBuilt = true;
    manager().AddToUpdateQueue(unborn);
    EXPECT_EQ(Count(ChunkQueueKind::Build, 2), 0);
    // Flagging the chunk puts it in the build queue by itself, at level 1 and not at its priority
    // of 2, with its terrain still due.
    Streamed(unborn).FlagToRemove();
    EXPECT_EQ(Count(ChunkQueueKind::Build, 1), 1);
    EXPECT_EQ(manager().InBuildChunksSummary(unborn, 1), "True");
    EXPECT_EQ(manager().InBuildChunksSummary(unborn, 2), "False");
}

TEST_F(ChunkQueues, WithLightingOffALightRequestGoesStraightToTheMeshQueue) {
    Kestrovan::LightingManager lighting;
    // Declared after lighting, so it is destroyed first and the instance pointer does not outlive
    // the object it points to.
    KestrovanTest::ScopedInstance<Kestrovan::LightingManager> lightingInstance(&lighting);
    lighting.disableAllLighting = true;
    centre.meshNeedsLight = true;
    manager().AddToCalculateLightingQueue(centre, 3);
    // The light step is marked as done without being run, and the chunk keeps its requested level
    // 3 in the mesh queue.
    EXPECT_TRUE(centre.lightingCalculated);
    EXPECT_FALSE(centre.meshNeedsLight);
    EXPECT_EQ(Count(ChunkQueueKind::Mesh, 3), 1);
    EXPECT_EQ(Count(ChunkQueueKind::Light, 3), 0);
}

TEST_F(ChunkQueues, BorderEditRelightsTheNeighboursAcrossEachBorderInOrder) {
    const std::int32_t w = ChunkManager::ChunkWidthMinus1;
    // The cell at x 0 and z w is a corner, so the left and forward neighbours are relit and the
    // other two are not.
    manager().RunNeighbourChunkChecks(centre, 0, 5, w, false);
    EXPECT_TRUE(world.At(-1, 0).meshNeedsLight);
    EXPECT_TRUE(world.At(0, 1).meshNeedsLight);
    EXPECT_FALSE(world.At(1, 0).meshNeedsLight);
    EXPECT_FALSE(world.At(0, -1).meshNeedsLight);
    EXPECT_EQ(Count(ChunkQueueKind::Light, 2), 2);
}

TEST_F(ChunkQueues, MeshJobPoolGrowsToItsLimitThenTakesFarChunksJobsForNearOnes) {
    std::vector<std::unique_ptr<Chunk>> far;
    for (std::int32_t i = 0; i < ChunkManager::MaxMeshBuilders; ++i) {
        far.push_back(std::make_unique<Chunk>());
        // Priorities run 1, 2, 3, 1 and so on, so far[2] is the first chunk at level 3 and the one
        // whose job is taken below.
        far.back()->spawnPriority = 1 + i % 3;
        manager().GetMeshBuilder(*far.back());
        ASSERT_NE(Streamed(*far.back()).MeshJob(), nullptr);
    }
    EXPECT_EQ(manager().MeshBuilderCount(), static_cast<std::size_t>(ChunkManager::MaxMeshBuilders));

    LogCapture capture;
    centre.spawnPriority = 3;  // not below 4 / 2: gets nothing
    manager().GetMeshBuilder(centre);
    EXPECT_EQ(Streamed(centre).MeshJob(), nullptr);

    centre.spawnPriority = 1;
    manager().GetMeshBuilder(centre);
    ASSERT_NE(Streamed(centre).MeshJob(), nullptr);
    // The first level-3 chunk lost its job and must calculate again.
    EXPECT_EQ(Streamed(*far[2]).MeshJob(), nullptr);
    EXPECT_TRUE(far[2]->meshNeedsCalculated);
    // A count of one also shows that the refused request at priority 3 took no job from another
    // chunk.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Builder stolen"), 1u);

    manager().ReleaseMeshBuilder(centre);
    EXPECT_EQ(Streamed(centre).MeshJob(), nullptr);
    Chunk next;
    manager().GetMeshBuilder(next);
    // The pool is still at its limit, so this job can only be the one just given back or one taken
    // from another chunk.
    EXPECT_NE(Streamed(next).MeshJob(), nullptr);
}

TEST_F(ChunkQueues, OnlyOneIdleMeshJobKeepsItsBuffersAndItIsLentFirst) {
    // Solid ground gives each of the three chunks a mesh, so their jobs really hold buffers to
    // keep or free.
    world.FillLayers(0, 3, Kestrovan::BlockType::Stone);
    const std::vector<Chunk*> chunks = {&world.At(-1, 0), &world.At(0, 1), &world.At(1, 0)};
    for (Chunk* chunk : chunks) {
        manager().GetMeshBuilder(*chunk);
        ASSERT_NE(Streamed(*chunk).MeshJob(), nullptr);
        ASSERT_TRUE(Streamed(*chunk).MeshJob()->CalculateMeshData());
        ASSERT_GT(Streamed(*chunk).MeshJob()->BufferBytes(), 0u);
    }
    std::vector<const Kestrovan::MeshManager*> jobs;
    // Noted before the release, because a chunk no longer knows its job once it has been given
    // back.
    for (Chunk* chunk : chunks) jobs.push_back(Streamed(*chunk).MeshJob());
    // The last one given back finds one idle job warm already and frees its buffers.
    for (Chunk* chunk : chunks) manager().ReleaseMeshBuilder(*chunk);
    EXPECT_GT(jobs[0]->BufferBytes(), 0u);
    EXPECT_EQ(jobs[1]->BufferBytes(), 0u);
    EXPECT_EQ(jobs[2]->BufferBytes(), 0u);
    manager().GetMeshBuilder(centre);
    // The warm job is lent first, so its buffers are used again and need not be allocated anew.
    EXPECT_EQ(Streamed(centre).MeshJob(), jobs[0]);
    // Jobs in use keep what they hold: their data waits for the build.
    manager().GetMeshBuilder(*chunks[1]);
    ASSERT_TRUE(Streamed(*chunks[1]).MeshJob()->CalculateMeshData());
    manager().ReleaseMeshBuilder(centre);
    // Only idle jobs count towards the single warm one. The job of chunks[1] is in use and holds
    // data, yet jobs[0] may still keep its buffers.
    EXPECT_GT(jobs[0]->BufferBytes(), 0u);
    EXPECT_GT(Streamed(*chunks[1]).MeshJob()->BufferBytes(), 0u);
}

TEST_F(ChunkQueues, ExpansionRequestsRespectTheCircleTheLevelRuleAndDuplicates) {
    const glm::vec3 origin(0.5f, 0.0f, 0.5f);
    // Five chunks out is beyond a range of 4, even on a diagonal.
    manager().RequestChunk(BlockPosition(4, 0, 3), origin, 0);
    // A chunk index below layer 0 is refused whatever its distance.
    manager().RequestChunk(BlockPosition(0, -1, 0), origin, 0);
    EXPECT_EQ(manager().SpawnRequestCount(), 0u);
    manager().RequestChunk(BlockPosition(3, 0, 0), origin, 3);
    // The same chunk asked for at another level is still a duplicate, so one request remains.
    manager().RequestChunk(BlockPosition(3, 0, 0), origin, 0);
    EXPECT_EQ(manager().SpawnRequestCount(), 1u);

    // A loaded chunk at level 2 is left alone by requests at 2 and 3, queued by 0, 1 and 4+.
    centre.terrainNeedsGenerated = true;
    const BlockPosition at = world.WorldChunkIndex(0, 0);
    // The chunk's own index is passed as the origin, so the distance is zero and only the level
    // rule decides.
    for (std::int32_t level : {2, 3}) manager().RequestChunk(at, glm::vec3(at.x(), 0, at.z()), level);
    EXPECT_EQ(manager().QueuedCount(ChunkQueueKind::Terrain), 0);
    manager().RequestChunk(at, glm::vec3(at.x(), 0, at.z()), 1);
    EXPECT_EQ(Count(ChunkQueueKind::Terrain, 1), 1);
}

}  // namespace
