// Throwing the world away (a new seed) and shutting the streaming down.
#include <chrono>
#include <thread>

#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "generation/caves/CaveMap.h"
#include "generation/decoration/Decorator.h"
#include "generation/decoration/VillageBuilder.h"
#include "saving/RegionData.h"
#include "saving/SaveLoadChunks.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkTransitionHelper.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

using OrvendaFramework::Threading;

constexpr std::chrono::milliseconds ThreadPoll{5};

}  // namespace

void ChunkManager::WaitForWorkerThreads() {
    Threading* service = Threading::Instance;
    while (true) {
        bool alive = false;
        for (const auto& handle : workerHandles) alive = alive || (handle && !handle->IsFinished());
        if (service != nullptr) {
            for (const auto& handle : service->startedThreads)
                alive = alive || (handle && !handle->IsFinished());
        }
        if (!alive) break;
        std::this_thread::sleep_for(ThreadPoll);
    }
    workerHandles.clear();
}

void ChunkManager::StopWorkers() {
    Threading* service = Threading::Instance;
    if (service != nullptr) {
        service->combinedActive = false;
        service->engineRunning = false;
    }
    // The service may already be gone (scene teardown): the interrupt reaches our threads anyway.
    for (const auto& handle : workerHandles) {
        if (handle) handle->Interrupt();
    }
    // The rest of the service's threads (saving, water) are waited for below too: woken now, they
    // end at once rather than at the end of their poll, which held every reset for 100-200 ms.
    if (service != nullptr) service->InterruptAllThreads();
    if (loadingRoutine) {
        StopCoroutine(loadingRoutine);
        loadingRoutine = {};
    }
    WaitForWorkerThreads();
}

void ChunkManager::Reset() {
    StopWorkers();
    Threading* service = Threading::Instance;
    // Every worker has ended: the queues, pools and maps are ours alone from here.
    // Chunks handed to the saving thread are written before their objects are reused.
    if (SaveLoadChunks::Instance != nullptr) {
        SaveLoadChunks::Instance->DoFinalSave();
        SaveLoadChunks::Instance->ReleaseSavedChunks();
    }
    ClearRegistry();
    // The world is thrown away (a new seed): its strays and heights would land in the next one.
    ForgetWorldRecords();
    if (RegionData::Instance != nullptr) RegionData::Instance->ClearData();
    CaveMap::Clear();
    if (Generators::Decorator::Instance != nullptr) Generators::Decorator::Instance->ResetWorld();
    if (Generators::VillageBuilder::Instance != nullptr) Generators::VillageBuilder::Instance->Reset();
    generatedPerRegion.clear();
    {
        std::lock_guard guard(caveReleaseLock);
        caveReleasePending = false;
    }
    for (auto& family : queueFamilies) {
        for (auto& list : family.levels) list->Clear();
        std::fill(family.readPositions.begin(), family.readPositions.end(), 0);
    }
    {
        // Requests of the old world would place chunks around the old player.
        std::lock_guard guard(spawnRequestLock);
        spawnRequests.clear();
        spawnRequestKeys.clear();
        spawnRequestIndex = 0;
    }
    retryNextFrame.clear();
    {
        std::lock_guard guard(lightObjectLock);
        lightObjectQueue.clear();
    }
    {
        std::lock_guard guard(ChunkBuilderThreadLock);
        for (const auto& job : meshBuilders) {
            if (job->chunk != nullptr) Streamed(*job->chunk).SetMeshJob(nullptr);
            job->chunk = nullptr;
            job->inUse = false;
            // All idle now: past the one kept warm, their buffers go.
            job->ReleaseBuffers(KeepsReturnedJobWarm(*job));
        }
    }
    for (Chunk& chunk : chunkPool) {
        if (chunk.GetComponent<Chunk>() != nullptr) chunk.gameObject().SetActive(false);
    }
    chunkPool.ReleaseAll();
    // Running fades end first: released while running they would release themselves again.
    ChunkTransitionHelper::FinishAll();
    transitionPool.ReleaseAll();
    std::fill(sphereInUse.begin(), sphereInUse.end(), false);
    if (service != nullptr) {
        service->engineRunning = true;
        service->combinedActive = true;
    }
    cavesReady = false;
    threadsStarted = false;
    // All have ended, so this only joins them and empties the list.
    if (service != nullptr) service->KillAllThreads();
    if (SaveLoadChunks::Instance != nullptr) SaveLoadChunks::Instance->StartSavingThread();
    if (threadsRestarted) threadsRestarted();
    frameUpdateEnabled = false;
}

void ChunkManager::RegenerateTerrain() {
    Reset();
    // The reseed steps before this gave the shaper and the biomes the new seed; the cave map
    // takes it when the region worker starts.
    if (GetComponent<ChunkManager>() != nullptr) loadingRoutine = StartCoroutine(LoadStartingArea());
}

void ChunkManager::Dispose() {
    disposed = true;
    if (cullingGroup) cullingGroup->Dispose();
}

}  // namespace Kestrovan
