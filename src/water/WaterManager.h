#pragma once
// Player-placed water: one record per world block that ever held flowing water, the spreading
// and draining tasks that the "Water Animations" thread runs, the scrolling of the water
// texture and the slot's file of source positions.
//
// Threads: the main thread places and scoops water, the terrain worker replays stray water and
// registers loaded sources, the water thread runs the tasks, and the mesh workers read heights.
// The record table sits behind a reader-writer lock; the task lists behind taskLock, under which
// a free task is claimed and filled before its busy flag is published (release), so the water
// thread (acquire) never sees a half-armed task. Tasks keep world positions only and look their
// chunks up when they run, so a chunk given back to the pool is never written through.
// Lock order: a chunk's workLock, then lock or taskLock (never both), then the list locks.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "engine/core/Component.h"
#include "saving/LoadedWaterSink.h"
#include "water/WaterRecord.h"

namespace Kestrovan {

class BlockRef;
class Chunk;

class WaterManager : public engine::Component, public LoadedWaterSink {
public:
    inline static WaterManager* Instance = nullptr;

    static constexpr double SourceHeight = 1.0;
    static constexpr const char* WaterFileName = "WaterData.lcd";
    static constexpr const char* ThreadName = "Water Animations";

    // Scene values: seconds between two rings of one flow or drain, texture scroll per second.
    float spawnNewWaterTime = 0.5f;
    float animationSpeed = 0.05f;
    float waterOffset = 0.0f;
    // Start launches the water thread (off in tests that run the tasks by hand).
    bool startThread = true;

    struct Expansion {
        std::atomic<bool> busy{false};
        BlockPosition position;  // world block
        std::int64_t sourceKey = 0;
        double runAt = 0.0;
        bool immediate = false;
    };
    struct Removal {
        std::atomic<bool> busy{false};
        BlockPosition origin;  // world block of the removed source
        double runAt = 0.0;
        std::vector<BlockPosition> draining, emptied, nextDraining, nextEmptied;
        // Drained cells still to be cleared because their chunk was busy.
        std::vector<BlockPosition> toClear;
    };

    WaterManager();
    ~WaterManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // 0 without a record, otherwise the record's largest height. Any thread.
    double GetWaterHeight(const BlockPosition& worldBlock) const;
    // The part of the block's water that comes from one source.
    double GetFeedHeight(const BlockPosition& worldBlock, std::int64_t sourceKey) const;
    // Gives the block water from the source (a new record, or the feed raised unless
    // keepExisting); changed tells whether any height changed. Any thread.
    void SetWaterHeight(std::int64_t source, const BlockPosition& worldBlock, double height,
                        bool keepExisting, bool& changed);
    // The block becomes a source of its own at full height. Main thread.
    void AddSourceBlock(const BlockRef& block);
    // The water of the block spreads from that source, a ring every spawnNewWaterTime, or on the
    // next pass when immediate. Any thread.
    void ExpandWater(const BlockPosition& worldBlock, std::int64_t sourceKey, bool immediate);
    // The water at the block spreads again from what feeds it (itself for a source, otherwise
    // the first feeding source). Any thread.
    void ExpandWater(const BlockPosition& worldBlock);
    // The key of the first source feeding the block's water whose own record is still a source;
    // none when the block has no record or no such source. Any thread.
    std::optional<std::int64_t> FirstActiveSource(const BlockPosition& worldBlock) const;
    // Water scooped at the block: a source stops being one and what it fed drains, ring by ring.
    void RemoveWater(const BlockRef& block);

    // LoadedWaterSink: a stored player-placed block is kept when it is a known source, and its
    // flow is rebuilt at once after its chunk.
    bool RegisterLoadedSource(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) override;
    void StartExpandingSourceBlocks() override;

    // The clock of all tasks, in seconds (the main thread sets the real time every frame).
    void SetClock(double seconds);
    double Clock() const { return currentTime.load(std::memory_order_relaxed); }
    // One pass of the water thread: every busy task that is due steps once. Returns the seconds
    // until the next busy task is due (a large value when none is). Tests call it by hand.
    double RunDueTasks();
    void StartWaterThread();

    void Clear();
    // Rewrites the slot's water file (WaterFileName in the region data's world folder): the
    // world x, y and z of every source, four bytes each, least significant first, in position
    // order. Written whole through the atomic file write, so a crash keeps the old file.
    void SaveData();
    // Adds the sources of the slot's water file; a missing file is no water, a trailing
    // partial record is ignored.
    void LoadData();

    // Figures for the run report.
    std::int64_t SourceCount() const;
    std::int64_t RecordCount() const;
    std::int32_t ActiveTasks() const;
    // Median time of the last expansion steps, in microseconds (0 before any).
    double StepMedianMicroseconds() const;
    std::atomic<std::int64_t> expandRequests{0};

    // The loaded chunk holding a world block (none when absent or leaving); generating tells
    // that its terrain step has not finished. Any thread.
    static Chunk* LoadedChunk(const BlockPosition& worldBlock, bool& generating);
    // Water on a side or above position (local to chunk, may step outside): its kind, and in
    // direction the side it comes from (highest level of the sides, Top over all); Uncalculated
    // and Last for none.
    static BlockType CheckForWater(const Chunk& chunk, const BlockPosition& position,
                                   FaceDirection& direction);

private:
    friend class WaterFlow;
    friend class WaterDrain;

    std::optional<std::int64_t> FirstActiveSourceLocked(const WaterRecord& record) const;  // lock held
    void RegisterWater(std::int64_t source, const BlockPosition& worldBlock, double height, bool keepExisting,
                       bool& changed);
    void WakeThread();
    void WaitForWork(double seconds);
    void RecordStepTime(double microseconds);

    mutable std::shared_mutex lock;
    std::unordered_map<BlockPosition, WaterRecord> waterData;  // guarded by lock

    mutable std::mutex taskLock;
    std::vector<std::unique_ptr<Expansion>> expandWaterAnimations;  // guarded by taskLock
    std::vector<std::unique_ptr<Removal>> removeWaterAnimations;    // guarded by taskLock
    std::vector<BlockPosition> sourcePositions;                     // guarded by taskLock

    std::atomic<double> currentTime{0.0};

    std::mutex wakeLock;
    std::condition_variable_any wake;
    bool wakeRequested = false;  // guarded by wakeLock

    mutable std::mutex timingLock;
    std::vector<double> stepTimes;  // guarded by timingLock; a ring of the last steps
    std::size_t nextStepTime = 0;   // guarded by timingLock
};

}  // namespace Kestrovan
