#pragma once
// Turns removed chunks into chunk records on the "Saving" thread and records back into chunk
// content when a chunk loads. Records are kept per region by RegionData, which the saving
// thread also writes to the region files when the timed save asks.
//
// Locks, always taken in this order: `batchLock` (held while records are built, so the final
// save waits for a pass in flight), `pendingLock` (the queue), then the chunk manager's
// `ChunkBuilderThreadLock` (the hand-back list). RegionData's own locks come last.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Component.h"
#include "saving/ChunkRecord.h"

namespace OrvendaFramework {
class ThreadHandle;
}

namespace Kestrovan {

class Chunk;

class SaveLoadChunks : public engine::Component {
public:
    static inline SaveLoadChunks* Instance = nullptr;

    static constexpr std::size_t InstructionCount = ChunkRecords::InstructionCount;
    static constexpr std::size_t DirectionCount = ChunkRecords::DirectionCount;
    static constexpr std::size_t StateCount = ChunkRecords::StateCount;
    static constexpr std::size_t StartingIndex = ChunkRecords::StartingIndex;

    // Poll step of the saving thread while its queue is empty.
    static constexpr std::chrono::milliseconds PollInterval{100};

    SaveLoadChunks() = default;
    ~SaveLoadChunks() override;
    SaveLoadChunks(const SaveLoadChunks&) = delete;
    SaveLoadChunks& operator=(const SaveLoadChunks&) = delete;

    // Registers as Instance and starts the saving thread.
    void Awake() override;
    // Hands saved chunks back to the pool.
    void Update() override;

    // Starts the "Saving" thread through the thread service. Main thread.
    void StartSavingThread();
    // Queues a removed chunk for saving; ignored between the final save and the next start of
    // the saving thread. Main thread.
    void Save(Chunk* chunk);
    // Applies the chunk's stored record; false when there is none or it is corrupt. Any thread
    // (the terrain worker loads chunks).
    bool Load(Chunk& chunk);
    // Applies `record` to the chunk; false (and logged) when the record does not fit it.
    bool LoadBlockData(Chunk& chunk, std::span<const std::int32_t> record, bool structure);
    // Stops the saving thread after its current pass, saves what is still queued and writes
    // every region holding new records. Main thread.
    void DoFinalSave();
    // Returns the chunks whose records were stored to the chunk pool. Main thread.
    void ReleaseSavedChunks();
    // Stores the records of chunks that stay loaded and need saving (clearing that mark, so an
    // unchanged chunk is not encoded again). Returns how many were stored. Main thread, which
    // is the only one that changes a loaded chunk's blocks.
    std::size_t SaveLoadedChunks(std::span<Chunk* const> chunks);
    // The timed save: stores the loaded chunks' records a few milliseconds a frame (so play
    // does not stall), then asks for the region write. Ignored while one is still in progress.
    // Main thread.
    void BeginTimedSave(std::vector<Chunk*> loadedChunks);
    bool TimedSaveInProgress() const { return !timedSaveChunks.empty() || timedSavePending; }
    // Asks the saving thread to write every region holding new records once the chunks queued
    // so far are stored (at once, on this thread, when no saving thread runs).
    void RequestRegionWrite();
    // Region writes done on request since the start.
    std::size_t RequestedWritesDone() const { return requestedWritesDone.load(); }

    std::size_t PendingCount();
    bool SavingThreadRunning() const;

private:
    // Ends the saving thread after its current pass and waits for it.
    void StopSavingThread();
    void SavingThreadLoop();
    // Builds the chunk's record and stores it; false (logged) when that failed.
    bool SaveChunk(Chunk& chunk, ChunkRecord& scratch);
    // Writes the regions for a RequestRegionWrite and logs it. Caller holds batchLock.
    void WriteRequestedRegions();
    // Saves one batch taken from the queue. Caller holds batchLock.
    void SaveBatch(std::vector<Chunk*>& batch, ChunkRecord& scratch);

    std::mutex batchLock;
    std::mutex pendingLock;
    std::vector<Chunk*> pendingChunks;  // guarded by pendingLock
    bool acceptingSaves = true;         // guarded by pendingLock
    std::vector<Chunk*> savedChunks;    // guarded by ChunkRegistry::ChunkBuilderThreadLock
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> regionWriteRequested{false};
    std::atomic<std::size_t> requestedWritesDone{0};
    std::shared_ptr<OrvendaFramework::ThreadHandle> savingThread;
    std::size_t savingThreadIndex = 0;
    ChunkRecord finalSaveScratch;         // main thread only (final and timed saves)
    std::vector<Chunk*> timedSaveChunks;  // main thread only, the ones still to store
    bool timedSavePending = false;        // main thread only
    // Main-thread time a frame may spend on the timed save.
    static constexpr double TimedSaveBudgetSeconds = 0.002;
};

}  // namespace Kestrovan
