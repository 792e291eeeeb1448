// The streaming world end to end: the real components on a fake-clock engine with the real
// worker threads, a viewpoint flying over the terrain, a reset from a new seed and the quit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Threading.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "fixtures/StreamingWorld.h"
#include "generation/caves/CaveMap.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using KestrovanTest::StreamingWorld;
using OrvendaFramework::Threading;

TEST(Streaming, TheWorldGivesBackThePlayerAndTheDataFolderItReplaced) {
    const std::string folder = engine::Application::persistentDataPath();
    Kestrovan::PlayerLink* const before = Kestrovan::PlayerLink::Current;
    {
        StreamingWorld world;
        EXPECT_EQ(Kestrovan::PlayerLink::Current, world.player);
        EXPECT_NE(engine::Application::persistentDataPath(), folder);
    }
    EXPECT_EQ(Kestrovan::PlayerLink::Current, before);
    EXPECT_EQ(engine::Application::persistentDataPath(), folder);
}

TEST(Streaming, FlyingAtSprintSpeedKeepsTheRangeAroundTheViewpointLitAndReleasesWhatIsBehind) {
    LogCapture capture;
    StreamingWorld world;
    const std::int32_t range = world.options.range;
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(range - 1); })) << world.Describe();
    const BlockPosition start = world.PlayerChunk();

    world.Fly(glm::vec3(1, 0, 0), 160.0f);
    // Edge chunks of the range wait for neighbours outside it; everything inside is lit.
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(range - 1); })) << world.Describe();

    const std::int64_t unloadDistance =
        ChunkManager::chunkWidth * (range + world.manager->unloadExtraRange + 1);
    // The unload square is measured from the position recorded for the workers.
    const std::int32_t px = static_cast<std::int32_t>(world.manager->RecordedPlayer().position.x);
    ASSERT_TRUE(world.RunUntil([&] {
        for (Chunk* chunk : world.manager->RegisteredChunks())
            if (chunk->indexX < px - unloadDistance) return false;
        return true;
    })) << world.Describe();
    EXPECT_EQ(world.Find(start), nullptr);
    EXPECT_GT(world.manager->Stats().released.load(), 0);
    // Released chunk objects are reused: the pool holds about the loaded area, not the path.
    EXPECT_LT(world.manager->chunkPool.CreatedCount(),
              static_cast<std::int32_t>(world.manager->Stats().placed.load()));
    // Cave masks stay around the player instead of piling up along the path.
    EXPECT_LE(Kestrovan::CaveMap::LiveMaskCount(), 9u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u)
        << (capture.Entries().empty() ? "" : capture.Entries().front().text);
}

// Collision meshes are kept only within the collider range of the player's column: the ones
// left behind go, and chunks that were never that near never build them.
TEST(Streaming, ColliderGeometryFollowsThePlayerAndNeverStaysOnFarChunks) {
    StreamingWorld world;
    const std::int32_t range = world.options.range;
    const std::int32_t width = ChunkManager::chunkWidth;
    auto column = [&](std::int32_t blocks) {
        return blocks >= 0 ? blocks / width : -((-blocks + width - 1) / width);
    };
    auto near = [&](const Chunk& chunk) {
        const glm::vec3 p = world.PlayerPosition();
        const auto px = static_cast<std::int32_t>(std::floor((p.x + 0.5f) / static_cast<float>(width)));
        const auto pz = static_cast<std::int32_t>(std::floor((p.z + 0.5f) / static_cast<float>(width)));
        return std::abs(column(chunk.indexX) - px) <= world.manager->colliderRange &&
               std::abs(column(chunk.indexZ) - pz) <= world.manager->colliderRange;
    };
    // Far chunks hold no collision bytes, pooled objects neither; returns how many near ones do.
    auto check = [&](const char* when) {
        std::int32_t nearWithGeometry = 0;
        world.manager->chunkPool.ForEachObject([&](const Chunk& chunk, bool free) {
            const std::size_t bytes = Streamed(chunk).MeshBytes(true);
            if (free || chunk.needsRemoved) {
                EXPECT_EQ(bytes, 0u) << when << ": released chunk " << chunk.ToString();
            } else if (!near(chunk)) {
                EXPECT_FALSE(Streamed(chunk).collidersNearPlayer) << when << ": " << chunk.ToString();
                EXPECT_EQ(bytes, 0u) << when << ": far chunk " << chunk.ToString();
            } else if (bytes > 0) {
                ++nearWithGeometry;
            }
        });
        return nearWithGeometry;
    };
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(range - 1); })) << world.Describe();
    // The colliders come with the builds, which may trail the light: wait for one on a column the
    // flight east leaves out of range, even one that ends a little short of three columns.
    const auto startColumn =
        static_cast<std::int32_t>(std::floor((world.PlayerPosition().x + 0.5f) / static_cast<float>(width)));
    ASSERT_TRUE(world.RunUntil([&] {
        for (Chunk* chunk : world.manager->RegisteredChunks())
            if (near(*chunk) && column(chunk->indexX) < startColumn && Streamed(*chunk).MeshBytes(true) > 0)
                return true;
        return false;
    })) << world.Describe();
    EXPECT_GT(check("at the start"), 0);
    std::vector<std::pair<const Chunk*, std::int32_t>> startNear;
    for (Chunk* chunk : world.manager->RegisteredChunks())
        if (near(*chunk) && Streamed(*chunk).MeshBytes(true) > 0)
            startNear.emplace_back(chunk, chunk->indexX);

    world.Fly(glm::vec3(1, 0, 0), static_cast<float>(3 * width));
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(range - 1); })) << world.Describe();
    EXPECT_GT(check("after three chunks"), 0);
    // Some of the chunks that had colliders at the start are still loaded, now out of range.
    std::int32_t leftBehind = 0;
    for (const auto& [chunk, x] : startNear) leftBehind += chunk->indexX == x && !near(*chunk) ? 1 : 0;
    EXPECT_GT(leftBehind, 0);

    // Out and back over the same ground: reused objects carry nothing from where they were.
    world.Fly(glm::vec3(1, 0, 0), static_cast<float>(4 * width));
    world.Fly(glm::vec3(-1, 0, 0), static_cast<float>(7 * width));
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(range - 1); })) << world.Describe();
    EXPECT_GT(check("after the way back"), 0);
    EXPECT_GT(world.manager->Stats().released.load(), 0);
}

TEST(Streaming, TheSameSeedGivesTheSameBlocksWhicheverWayAChunkIsReached) {
    std::map<std::string, std::string> straight;
    std::map<std::string, std::string> roundabout;
    {
        StreamingWorld world;
        world.Fly(glm::vec3(1, 0, 0), 96.0f);
        ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); })) << world.Describe();
        straight = world.Hashes();
    }
    {
        StreamingWorld world;
        world.Fly(glm::vec3(0, 0, 1), 64.0f);
        world.Fly(glm::vec3(1, 0, 0), 96.0f);
        world.Fly(glm::vec3(0, 0, -1), 64.0f);
        ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); })) << world.Describe();
        roundabout = world.Hashes();
    }
    std::size_t common = 0;
    for (const auto& [name, hash] : straight) {
        const auto other = roundabout.find(name);
        if (other == roundabout.end()) continue;
        ++common;
        EXPECT_EQ(hash, other->second) << name;
    }
    // The destination and the area around it were generated in both runs.
    EXPECT_GE(common, 9u);
}

TEST(Streaming, ResetFromANewSeedAndQuitEndEveryThread) {
    StreamingWorld world;
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); })) << world.Describe();
    const std::string startName = "0,0,0/4,0,4";
    const std::string before = world.Hashes().at(startName);

    // Requests of the old world are dropped with it, and so are its strays and ground heights:
    // the new seed's chunks would take the old world's blocks.
    world.manager->RequestChunk(BlockPosition(9, 0, 9), glm::vec3(9, 0, 9), 0);
    const BlockPosition region(0, 0, 0);
    // A layer high above what the world spawns: no worker takes its records meanwhile.
    const BlockPosition farChunk(7, 6, 0);
    world.manager->RegisterStrayBlock(region, farChunk, 1, 2, 3, Kestrovan::BlockType::Stone, true);
    ASSERT_EQ(world.manager->StrayBlockCount(region, farChunk), 1u);
    world.manager->GetHeightMap(region, farChunk).heights.Set(0, 77);
    world.manager->Reset();
    EXPECT_EQ(world.manager->StrayBlockCount(region, farChunk), 0u);
    EXPECT_EQ(world.manager->GetHeightMap(region, farChunk).heights.Get(0), 0);
    EXPECT_EQ(world.manager->RegisteredChunkCount(), 0u);
    EXPECT_EQ(world.manager->SpawnRequestCount(), 0u);
    EXPECT_EQ(world.manager->QueuedCount(Kestrovan::ChunkQueueKind::Terrain), 0);
    world.gameData->SetWorldSeed(777);
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1); })) << world.Describe();
    std::string after;
    for (const auto& [name, hash] : world.Hashes()) {
        if (name == startName) after = hash;  // the last entry is the new world's
    }
    EXPECT_NE(before, after);

    std::vector<std::shared_ptr<OrvendaFramework::ThreadHandle>> threads(Threading::Instance->startedThreads);
    ASSERT_FALSE(threads.empty());
    engine::Application::Quit();
    world.Step();
    world.engineLoop.reset();
    for (const auto& handle : threads) {
        if (handle) {
            EXPECT_TRUE(handle->IsFinished()) << handle->Name();
        }
    }
}

}  // namespace
