// The worker loops on their own threads against requests from another thread: whatever is queued
// while a worker walks or empties its levels is served.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "base/Threading.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::ChunkQueueKind;
using KestrovanTest::ChunkWorld;
using OrvendaFramework::Threading;

bool WaitUntilMeshed(const Chunk& chunk, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (chunk.meshNeedsCalculated) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Busy for a few microseconds, so the next request lands at a different point of the worker's
// walk each time (a sleep would be far too coarse for the gap between its last look and its
// emptying of the level).
void Spin(std::chrono::nanoseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
    }
}

TEST(WorkerQueues, MeshRequestsMadeWhileTheWorkerEndsItsLevelAreNeverLost) {
    ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    ChunkManager& manager = world.manager();
    manager.maxSpawnRange = 2;
    manager.InitialiseStreaming();
    for (std::int32_t dz = -1; dz <= 1; ++dz) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            Chunk& chunk = world.At(dx, dz);
            chunk.meshNeedsLight = false;
            chunk.lightingCalculated = true;
            chunk.spawnPriority = 0;
        }
    }
    // The centre is the one chunk with all its neighbours: each request is one cheap mesh of air.
    Chunk& centre = world.At(0, 0);

    Threading threading;
    threading.Awake();
    threading.StartSingleThread(
        [&manager] { manager.RunJobLoop(ChunkQueueKind::Mesh, &ChunkManager::CalculateMeshJob); },
        "Calculate Mesh");
    std::mt19937 random(12);
    std::uniform_int_distribution<int> delay(0, 30000);
    constexpr int Requests = 1500;
    int served = 0;
    for (; served < Requests; ++served) {
        centre.meshNeedsCalculated = true;
        manager.AddToCalculateMeshQueue(centre, 0);
        // The worker's idle wait is 50 ms; a request it still has comes well within this.
        if (!WaitUntilMeshed(centre, std::chrono::seconds(5))) break;
        Spin(std::chrono::nanoseconds(delay(random)));
    }
    EXPECT_EQ(served, Requests) << "request " << served << " was dropped from the mesh queue (queued now: "
                                << manager.QueuedCount(ChunkQueueKind::Mesh) << ")";
    threading.engineRunning = false;
    threading.KillAllThreads();
}

}  // namespace
