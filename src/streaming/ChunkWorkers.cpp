// The job loops of the "Generate Terrain", "Lighting" and "Calculate Mesh" threads and the
// "Unload Chunks" thread.
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/ChunkArrayPool.h"

namespace Kestrovan {
namespace {

using OrvendaFramework::Threading;

constexpr std::chrono::milliseconds IdleStep{50};
constexpr std::chrono::milliseconds UnloadPoll{50};
constexpr std::chrono::milliseconds WaitForPlayer{250};

bool SideNeighboursLoaded(Chunk& chunk) {
    for (FaceDirection face :
         {FaceDirection::Front, FaceDirection::Back, FaceDirection::Left, FaceDirection::Right}) {
        bool notFound = true;
        if (chunk.GetNeighbourChunk(face, notFound) == nullptr || notFound) return false;
    }
    return true;
}

bool PlayerSpawned() {
    return GameData::Instance != nullptr && GameData::Instance->playerSpawned;
}

}  // namespace

void ChunkManager::RunJobLoop(ChunkQueueKind kind, ChunkJob job) {
    QueueFamily& family = Family(kind);
    auto& positions = family.readPositions;
    while (true) {
        // Adds from here on end the idle wait at once: they may land behind the read positions.
        const std::uint64_t seen = family.added.load();
        family.state = WorkerState::Walking;
        try {
            // The current range, so levels added by a raise are served from the next cycle on.
            const std::int32_t levels = std::min(maxSpawnRange.load(), levelCapacity);
            std::fill(positions.begin(), positions.end(), 0);
            std::int32_t p = 0;
            while (p < levels) {
                ChunkQueue& queue = *family.levels[static_cast<std::size_t>(p)];
                std::int32_t& position = positions[static_cast<std::size_t>(p)];
                std::int32_t worked = 0;
                while (position < queue.Count()) {
                    Chunk* chunk = queue[position];
                    if (chunk != nullptr && chunk->spawnPriority < p + 2) {
                        if (Threading::SleepOrAbortIfEngineInactive()) return;
                        // A taken entry no longer counts as queued: a neighbour that becomes
                        // ready during this step and queues the chunk again must not be refused
                        // as a duplicate of it, or a chunk told to wait would never come back.
                        queue.Set(position, nullptr);
                        bool mustWait = false;
                        bool done = false;
                        family.state = WorkerState::InStep;
                        {
                            // Block storage the step reads stays alive until it ends.
                            ChunkArrayPool::ReadScope reading;
                            done = (this->*job)(*chunk, p, mustWait);
                        }
                        family.state = WorkerState::Walking;
                        if (!done && !mustWait) {
                            if (p < levels - 1) {
                                if (!IsInQueue(kind, *chunk, p + 1)) Queue(kind, p + 1)->Add(chunk);
                            } else if (queue.Count() < MaxQueueLength) {
                                queue.Add(chunk);
                            }
                        }
                        ++worked;
                    }
                    ++position;
                    if (worked >= FarLevelSlice && p > maxSpawnRange.load() / 2) break;
                }
                if (position >= queue.Count()) {
                    // Adds take the same lock: one landing after the look above must not be
                    // emptied away with the entries already walked.
                    std::lock_guard guard(family.wakeLock);
                    if (position >= queue.Count()) {
                        queue.Clear();
                        position = 0;
                    }
                }
                std::int32_t next = p + 1;
                for (std::int32_t q = 0; q <= p && q < levels; ++q) {
                    if (family.levels[static_cast<std::size_t>(q)]->Count() >
                        positions[static_cast<std::size_t>(q)]) {
                        next = q;
                        break;
                    }
                }
                p = next;
            }
        } catch (const OrvendaFramework::ThreadInterrupted&) {
            throw;
        } catch (const std::out_of_range&) {
            // Goes to the idle wait like a finished cycle.
        } catch (const std::exception& failure) {
            if (Threading::SleepOrAbortIfEngineInactive()) return;
            engine::Debug::LogError(
                fmt::format("{}\n  at Kestrovan::ChunkManager::RunJobLoop", failure.what()));
            if (!Threading::EngineRunning()) return;
            continue;
        }
        family.state = WorkerState::Idle;
        while (true) {
            if (!Threading::EngineRunning()) return;
            WaitForWork(kind, seen);
            if (Threading::SleepOrAbortIfEngineInactive()) return;
            if (QueuedCount(kind) > 0) break;
        }
    }
}

void ChunkManager::WaitForWork(ChunkQueueKind kind, std::uint64_t seen) {
    QueueFamily& family = Family(kind);
    {
        std::unique_lock guard(family.wakeLock);
        // The poll step still bounds the wait: chunks that wait on a neighbour are retried on
        // it, as are the quit and focus flags.
        family.wake.wait_for(guard, Threading::CurrentStopToken(), IdleStep,
                             [&] { return family.added.load() != seen; });
    }
    Threading::InterruptionPoint();
}

bool ChunkManager::CalculateLightingJob(Chunk& chunk, std::int32_t, bool& mustWait) {
    mustWait = false;
    {
        std::lock_guard work(chunk.workLock);
        if (chunk.needsRemoved) return true;
        const auto start = std::chrono::steady_clock::now();
        const bool result = Streamed(chunk).CalculateLighting(mustWait);
        if (!result) {
            // Neighbours that are loaded but still generating may finish while this entry still
            // stands in the queue, so their request to light this chunk is refused as a
            // duplicate: such a chunk is retried instead of waiting for that request.
            if (mustWait && SideNeighboursLoaded(chunk)) mustWait = false;
            return false;
        }
        if (!mustWait && chunk.lightingCalculated) {
            stats.AddTiming(
                StreamingStats::Step::Light,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    for (FaceDirection face :
         {FaceDirection::Left, FaceDirection::Right, FaceDirection::Front, FaceDirection::Back}) {
        bool notFound = true;
        Chunk* neighbour = chunk.GetNeighbourChunk(face, notFound);
        if (notFound || neighbour == nullptr) continue;
        if (!neighbour->meshNeedsLight && neighbour->meshedBeforeNeighboursLit.load()) {
            // Meshed against this chunk's estimate: again, with its calculated light.
            std::lock_guard work(neighbour->workLock);
            if (!neighbour->needsRemoved && !neighbour->meshNeedsLight &&
                neighbour->meshedBeforeNeighboursLit.exchange(false))
                neighbour->meshNeedsCalculated = true;
        }
        if (!neighbour->meshNeedsLight && neighbour->meshNeedsCalculated)
            AddToCalculateMeshQueue(*neighbour, neighbour->spawnPriority);
    }
    return true;
}

bool ChunkManager::CalculateMeshJob(Chunk& chunk, std::int32_t, bool& mustWait) {
    mustWait = false;
    std::lock_guard work(chunk.workLock);
    if (chunk.needsRemoved) return true;
    const std::int64_t before = stats.meshed.load();
    const auto start = std::chrono::steady_clock::now();
    const bool result = Streamed(chunk).CalculateMesh(mustWait);
    if (stats.meshed.load() != before) {
        stats.AddTiming(
            StreamingStats::Step::Mesh,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return result;
}

std::int32_t ChunkManager::FlagFarChunks() {
    const PlayerRecord player = RecordedPlayer();
    const auto px = static_cast<std::int64_t>(player.position.x);
    const auto pz = static_cast<std::int64_t>(player.position.z);
    const std::int64_t d =
        static_cast<std::int64_t>(chunkWidth) * (maxSpawnRange.load() + unloadExtraRange + 1);
    std::int32_t flagged = 0;
    // A copy of the registry: the main thread may register and unregister meanwhile.
    for (Chunk* chunk : RegisteredChunks()) {
        {
            // The main thread moves chunks only under this lock, so the origin read here is whole.
            std::lock_guard work(chunk->workLock);
            if (chunk->needsRemoved || chunk->beenRemoved) continue;
            if (chunk->indexX < px - d || chunk->indexX > px + d || chunk->indexZ < pz - d ||
                chunk->indexZ > pz + d) {
                Streamed(*chunk).FlagToRemove();
                ++flagged;
            }
        }
        if (Threading::SleepOrAbortIfEngineInactive()) return flagged;
    }
    return flagged;
}

void ChunkManager::UnloadChunks() {
    while (Threading::EngineRunning()) {
        if (!PlayerSpawned()) {
            Threading::Sleep(WaitForPlayer);
            continue;
        }
        const BlockPosition current = RecordedPlayer().chunk;
        if (!(current == lastUnloadCheckChunk)) {
            lastUnloadCheckChunk = current;
            try {
                FlagFarChunks();
            } catch (const OrvendaFramework::ThreadInterrupted&) {
                throw;
            } catch (const std::exception& failure) {
                engine::Debug::LogError(
                    fmt::format("{}, at Kestrovan::ChunkManager::UnloadChunks", failure.what()));
            }
        }
        if (Threading::SleepOrAbortIfEngineInactive()) return;
        Threading::Sleep(UnloadPoll);
    }
}

}  // namespace Kestrovan
