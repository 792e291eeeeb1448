#include "saving/SaveLoadChunks.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "base/Threading.h"
#include "blocks/BlockType.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "saving/GameLink.h"
#include "saving/RegionData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

using engine::Debug;
using OrvendaFramework::Threading;

// The chunk's blocks as its record stores them: the cells of its carts (ascending) read
// Minecart, whatever rail they stand on.
struct BlocksWithCarts {
    const Chunk& chunk;
    const std::vector<std::int32_t>& carts;
    std::size_t size() const { return chunk.blocks.size(); }
    BlockType operator[](std::size_t i) const {
        if (!carts.empty() && std::binary_search(carts.begin(), carts.end(), static_cast<std::int32_t>(i)))
            return BlockType::Minecart;
        return chunk.blocks[i];
    }
};

// Herds use the creature kinds 1 to 20.
constexpr std::int32_t FirstHerdKind = 1;
constexpr std::int32_t LastHerdKind = 20;

// What a chunk accepts beyond the record's own layout: known block types, real facings (-1 is
// a hanging torch, -2 to -5 a block placed upside down while looking steeply up) and herd kinds.
bool CheckValues(std::span<const std::int32_t> record, const ChunkRecords::Layout& layout,
                 ChunkRecords::Problem& problem) {
    for (std::size_t i = layout.BlockRuns(); i < layout.DirectionRuns(); i += 2) {
        if (record[i + 1] >= BlockTypeCount) {
            problem = {i, "unknown block type"};
            return false;
        }
    }
    for (std::size_t i = layout.DirectionRuns(); i < layout.StateRuns(); i += 2) {
        const std::int32_t direction = ChunkRecords::DecodeDirection(record[i + 1]);
        if (direction < -static_cast<std::int32_t>(FaceDirection::Back) ||
            direction > static_cast<std::int32_t>(FaceDirection::Last)) {
            problem = {i, "unknown direction"};
            return false;
        }
    }
    for (std::size_t herd = 0; herd < layout.herdCount; ++herd) {
        const std::size_t at = layout.Herds() + 1 + ChunkRecords::HerdEntrySize * herd;
        if (record[at] < FirstHerdKind || record[at] > LastHerdKind) {
            problem = {at, "unknown herd kind"};
            return false;
        }
    }
    return true;
}

}  // namespace

SaveLoadChunks::~SaveLoadChunks() {
    StopSavingThread();
    if (Instance == this) Instance = nullptr;
}

void SaveLoadChunks::Awake() {
    Instance = this;
    StartSavingThread();
}

void SaveLoadChunks::Update() {
    ReleaseSavedChunks();
    if (!TimedSaveInProgress()) return;
    const double start = engine::Time::realtimeSinceStartup();
    while (!timedSaveChunks.empty() &&
           engine::Time::realtimeSinceStartup() - start < TimedSaveBudgetSeconds) {
        Chunk* chunk = timedSaveChunks.back();
        timedSaveChunks.pop_back();
        SaveLoadedChunks(std::span<Chunk* const>(&chunk, 1));
    }
    if (timedSaveChunks.empty()) {
        timedSavePending = false;
        RequestRegionWrite();
    }
}

void SaveLoadChunks::BeginTimedSave(std::vector<Chunk*> loadedChunks) {
    // A save still spreading over frames (slow frames, a short interval) runs to its end first:
    // starting again would put its region write off for ever.
    if (TimedSaveInProgress()) return;
    timedSaveChunks = std::move(loadedChunks);
    timedSavePending = true;
}

void SaveLoadChunks::StartSavingThread() {
    {
        std::lock_guard lock(pendingLock);
        acceptingSaves = true;
    }
    Threading* service = Threading::Instance;
    if (service == nullptr) {
        Debug::LogError("No thread service: chunks are saved only by the final save");
        return;
    }
    if (SavingThreadRunning()) return;
    stopRequested = false;
    savingThread = service->StartSingleThread([this] { SavingThreadLoop(); }, "Saving",
                                              OrvendaFramework::ThreadPriority::Normal, true);
    savingThreadIndex = service->startedThreads.size() - 1;
}

bool SaveLoadChunks::SavingThreadRunning() const {
    return savingThread != nullptr && !savingThread->IsFinished();
}

void SaveLoadChunks::StopSavingThread() {
    stopRequested = true;
    if (savingThread == nullptr) return;
    Threading* service = Threading::Instance;
    // The index names our thread only while the service still lists it there.
    if (service != nullptr && savingThreadIndex < service->startedThreads.size() &&
        service->startedThreads[savingThreadIndex] == savingThread) {
        service->KillThread(savingThreadIndex);
    } else {
        savingThread->Interrupt();
    }
    // A pass in flight may outlast the service's short wait; it must end before this object does.
    if (!savingThread->WaitForEnd(std::chrono::seconds(30)))
        Debug::LogError("The saving thread did not stop");
    savingThread.reset();
}

void SaveLoadChunks::Save(Chunk* chunk) {
    if (chunk == nullptr) return;
    std::lock_guard lock(pendingLock);
    // After the final save the world is being left: a late request must not land in the
    // records of the next world.
    if (!acceptingSaves) return;
    pendingChunks.push_back(chunk);
}

std::size_t SaveLoadChunks::PendingCount() {
    std::lock_guard lock(pendingLock);
    return pendingChunks.size();
}

void SaveLoadChunks::SavingThreadLoop() {
    ChunkRecord scratch;
    while (Threading::EngineRunning() && !stopRequested) {
        {
            std::lock_guard batch(batchLock);
            std::vector<Chunk*> taken;
            {
                std::lock_guard lock(pendingLock);
                taken.swap(pendingChunks);
            }
            const bool stored = !taken.empty();
            SaveBatch(taken, scratch);
            if (regionWriteRequested.exchange(false)) WriteRequestedRegions();
            // The records of regions the player has left go to their files now rather than wait
            // in memory for the timed save.
            else if (stored && RegionData::Instance != nullptr)
                RegionData::Instance->SaveRegionsLeftBehind();
        }
        while (PendingCount() == 0 && Threading::EngineRunning() && !stopRequested && !regionWriteRequested) {
            if (Threading::SleepOrAbortIfEngineInactive()) return;
            Threading::Sleep(PollInterval);
        }
    }
}

void SaveLoadChunks::WriteRequestedRegions() {
    const std::size_t written =
        RegionData::Instance != nullptr ? RegionData::Instance->SaveActiveRegions() : 0;
    Debug::Log(fmt::format("Timed save written: {} regions", written));
    ++requestedWritesDone;
}

void SaveLoadChunks::RequestRegionWrite() {
    if (!SavingThreadRunning()) {
        std::lock_guard batch(batchLock);
        WriteRequestedRegions();
        return;
    }
    regionWriteRequested = true;
}

std::size_t SaveLoadChunks::SaveLoadedChunks(std::span<Chunk* const> chunks) {
    std::size_t stored = 0;
    for (Chunk* chunk : chunks) {
        // Only whole chunks in play: one still being generated is written by its worker, and one
        // being removed is saved by the removal. A chunk whose stored record would not load
        // keeps that record.
        if (chunk == nullptr || chunk->terrainNeedsGenerated || chunk->needsRemoved || chunk->beenRemoved ||
            chunk->keepStoredData || !chunk->needsSaved.exchange(false))
            continue;
        bool saved = false;
        try {
            saved = SaveChunk(*chunk, finalSaveScratch);
        } catch (const std::exception& failure) {
            Debug::LogError(
                fmt::format("Failed to save chunk: {} {}", chunk->chunkIndex.ToString(), failure.what()));
        }
        if (saved)
            ++stored;
        else
            chunk->needsSaved = true;
    }
    return stored;
}

void SaveLoadChunks::SaveBatch(std::vector<Chunk*>& batch, ChunkRecord& scratch) {
    for (Chunk* chunk : batch) {
        // One failed chunk must not end the thread and with it every later save.
        try {
            if (!SaveChunk(*chunk, scratch)) continue;
        } catch (const OrvendaFramework::ThreadInterrupted&) {
            throw;
        } catch (const std::exception& failure) {
            Debug::LogError(
                fmt::format("Failed to save chunk: {} {}", chunk->chunkIndex.ToString(), failure.what()));
            continue;
        }
        std::lock_guard lock(GameLink::ChunkBuilderThreadLock());
        savedChunks.push_back(chunk);
    }
    batch.clear();
}

bool SaveLoadChunks::SaveChunk(Chunk& chunk, ChunkRecord& scratch) {
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr) {
        Debug::LogError("Failed to save chunk: " + chunk.chunkIndex.ToString() + " (no region data)");
        return false;
    }
    // An empty or mismatched chunk would replace a good record with a wrong one.
    const std::size_t cells = static_cast<std::size_t>(ChunkRegistry::chunkHeight) *
                              static_cast<std::size_t>(ChunkRegistry::squaredWidth);
    if (chunk.blocks.size() != cells || chunk.blockDirections.size() != cells ||
        chunk.blockState.size() != cells) {
        Debug::LogError("Failed to save chunk: " + chunk.chunkIndex.ToString() +
                        " (its arrays do not fit the chunk size)");
        return false;
    }
    // Marked in the record only: a chunk still in play keeps the rails under its carts.
    const std::vector<std::int32_t> carts = GameLink::MarkMinecarts(chunk);
    const std::vector<ChunkRecords::HerdEntry> herds = GameLink::CollectHerds(chunk);
    ChunkRecords::EncodeRecord(chunk.chunkIndex, BlocksWithCarts{chunk, carts}, chunk.blockDirections,
                               chunk.blockState, std::span<const ChunkRecords::HerdEntry>(herds), scratch);
    regions->StoreChunkRecord(chunk.regionIndex, chunk.chunkIndex, scratch);
    return true;
}

void SaveLoadChunks::ReleaseSavedChunks() {
    std::lock_guard lock(GameLink::ChunkBuilderThreadLock());
    if (savedChunks.empty()) return;
    for (Chunk* chunk : savedChunks) GameLink::ReleaseChunkToPool(*chunk);
    savedChunks.clear();
}

void SaveLoadChunks::DoFinalSave() {
    // The final save stores every chunk that needs it; the list may hold chunks about to go.
    timedSaveChunks.clear();
    timedSavePending = false;
    StopSavingThread();
    std::lock_guard batch(batchLock);
    std::vector<Chunk*> taken;
    {
        std::lock_guard lock(pendingLock);
        taken.swap(pendingChunks);
        acceptingSaves = false;
    }
    SaveBatch(taken, finalSaveScratch);
    if (RegionData::Instance != nullptr) RegionData::Instance->SaveActiveRegions();
}

bool SaveLoadChunks::Load(Chunk& chunk) {
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr) return false;
    try {
        regions->InitialiseRegionData(chunk.regionIndex);
        ChunkRecord record;
        if (!regions->TryGetChunkRecord(chunk.regionIndex, chunk.chunkIndex, record)) return false;
        if (LoadBlockData(chunk, record, false)) return true;
        // Logged above; kept aside with its file and dropped, so it is not reported on every start.
        regions->SetAsideRecord(chunk.regionIndex, chunk.chunkIndex);
        return false;
    } catch (const OrvendaFramework::ThreadInterrupted&) {
        throw;
    } catch (const std::exception& failure) {
        Debug::LogError(failure.what());
        return false;
    }
}

bool SaveLoadChunks::LoadBlockData(Chunk& chunk, std::span<const std::int32_t> record, bool structure) {
    const std::size_t cells = chunk.blocks.size();
    ChunkRecords::Layout layout;
    ChunkRecords::Problem problem;
    const bool sized = chunk.blockDirections.size() == cells && chunk.blockState.size() == cells;
    if (!sized) problem = {0, "chunk arrays differ in length"};
    // Everything is checked before the first write, so a bad record leaves the chunk as it was.
    if (!sized || !ChunkRecords::CheckRecord(record, cells, layout, problem) ||
        !CheckValues(record, layout, problem)) {
        Debug::LogError(ChunkRecords::CorruptRecordMessage(chunk.chunkIndex, record, cells, problem.index));
        Debug::LogError(problem.message);
        return false;
    }

    const auto width = static_cast<std::size_t>(std::max(ChunkRegistry::chunkWidth, 1));
    const glm::vec3 origin(static_cast<float>(chunk.indexX), static_cast<float>(chunk.indexY),
                           static_cast<float>(chunk.indexZ));
    bool unfitting = false;
    ChunkRecords::ForEachRun(
        record, layout.BlockRuns(), layout.blockCount,
        [&](std::size_t first, std::size_t length, std::int32_t value) {
            if (value == 0) return;
            // A chunk keeps block types in a byte; no type of ours is larger.
            if (value > Chunk::MaxStoredBlockType) {
                unfitting = true;
                return;
            }
            const auto type = static_cast<BlockType>(value);
            for (std::size_t index = first; index < first + length; ++index) {
                const auto x = static_cast<std::int32_t>(index % width);
                const auto z = static_cast<std::int32_t>((index / width) % width);
                const auto y = static_cast<std::int32_t>(index / (width * width));
                if (type == BlockType::PlayerPlacedWater) {
                    const bool kept = GameLink::RegisterLoadedWaterSource(chunk, x, y, z);
                    chunk.blocks.Set(index, kept ? BlockType::PlayerPlacedWater : BlockType::Air);
                } else if (type == BlockType::Minecart) {
                    GameLink::SpawnMinecart(origin + glm::vec3(x, y, z));
                    // A cart stands on a rail and its cell held that rail:
                    // a plain rail, with the stored facing, keeps the track.
                    chunk.blocks.Set(index, BlockType::Rails);
                } else {
                    chunk.blocks.Set(index, type);
                    GameLink::CheckForLights(chunk, static_cast<std::int32_t>(index), type, x, y, z);
                }
            }
        });
    if (unfitting) {
        Debug::LogWarning(fmt::format("Chunk {} holds block types above {}: those cells load as uncalculated",
                                      chunk.chunkIndex.ToString(), Chunk::MaxStoredBlockType));
    }
    GameLink::StartExpandingSourceBlocks();

    ChunkRecords::ForEachRun(record, layout.DirectionRuns(), layout.directionCount,
                             [&](std::size_t first, std::size_t length, std::int32_t value) {
                                 if (value == 0) return;
                                 const std::int32_t decoded = ChunkRecords::DecodeDirection(value);
                                 // Facings are kept in a signed byte; no facing of ours lies outside it.
                                 if (decoded < -128 || decoded > 127) return;
                                 const auto direction = static_cast<FaceDirection>(decoded);
                                 for (std::size_t i = first; i < first + length; ++i)
                                     chunk.blockDirections.Set(i, direction);
                             });
    ChunkRecords::ForEachRun(record, layout.StateRuns(), layout.stateCount,
                             [&](std::size_t first, std::size_t length, std::int32_t value) {
                                 if (value == 0) return;
                                 for (std::size_t i = first; i < first + length; ++i)
                                     chunk.blockState.Set(i, value);
                             });
    if (!structure) {
        for (std::size_t herd = 0; herd < layout.herdCount; ++herd)
            GameLink::GenerateHerd(chunk, ChunkRecords::ReadHerd(record, layout, herd));
    }
    return true;
}

}  // namespace Kestrovan
