/*
 * Keeps a table of water records per world block and runs the timed tasks that spread and drain
 * that water. Callers change the table under lock or arm a task under taskLock and then wake the
 * water thread, which alternates between RunDueTasks and WaitForWork. A pass hands due removals to
 * WaterDrain and due expansions to WaterFlow. Due times are compared with a clock that Update sets
 * once a frame, so tasks stand still while no frames run. Finished tasks stay in their lists for
 * reuse, and dry records stay in the table until Clear.
 */
#include "water/WaterManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "base/ChunkMaths.h"
#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "water/WaterDrain.h"
#include "water/WaterFlow.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

using OrvendaFramework::Threading;

// The result of a pass that saw no busy task; WaitForWork cuts it down to IdleWait.
constexpr double NothingDue = std::numeric_limits<double>::max();
// Even with nothing armed the thread looks at the running flag this often.
constexpr double IdleWait = 0.25;
// A due time the main thread's clock has not reached yet is looked at again this soon.
constexpr double MinimumWait = 0.001;
constexpr std::size_t StepTimesKept = 256;

// Call with taskLock held, and fill the task before setting busy; otherwise two callers could
// claim the same one. The lists hold unique_ptrs, so a task keeps its address when the vector
// grows, which the raw pointers in RunDueTasks depend on.
template <typename Task>
Task& ClaimFreeTask(std::vector<std::unique_ptr<Task>>& list) {
    for (auto& task : list) {
        if (!task->busy.load(std::memory_order_acquire)) return *task;
    }
    return *list.emplace_back(std::make_unique<Task>());
}

}  // namespace

WaterManager::WaterManager() = default;

// OnDestroy may already have run by now. A second run is harmless because both registrations are
// cleared just when they still point at this object.
WaterManager::~WaterManager() {
    OnDestroy();
}

void WaterManager::Awake() {
    Instance = this;
    LoadedWaterSink::Current.store(this, std::memory_order_release);
}

void WaterManager::Start() {
    // The stored sources go in before the thread starts, so its first pass already sees them.
    LoadData();
    if (startThread) StartWaterThread();
}

void WaterManager::Update() {
    // The shaders draw this frame's offset; the next frame moves on.
    engine::Shader::SetGlobalFloat("_WaterOffsetX", waterOffset);
    engine::Shader::SetGlobalFloat("_WaterOffsetY", waterOffset);
    waterOffset += animationSpeed * engine::Time::deltaTime;
    // This is what makes tasks come due: the water thread compares runAt with this stored value,
    // not with a timer of its own.
    SetClock(engine::Time::realtimeSinceStartup());
}

void WaterManager::OnDestroy() {
    // A failed exchange overwrites its first argument with the current sink, hence the local copy.
    // A sink registered by another object stays in place.
    LoadedWaterSink* self = this;
    LoadedWaterSink::Current.compare_exchange_strong(self, nullptr);
    if (Instance == this) Instance = nullptr;
}

double WaterManager::GetWaterHeight(const BlockPosition& worldBlock) const {
    std::shared_lock guard(lock);
    const auto found = waterData.find(worldBlock);
    return found == waterData.end() ? 0.0 : found->second.GetHeight();
}

// The block's own key is passed along because a source record lists no source keys: it answers
// with its full height to its own key and with 0 to another.
double WaterManager::GetFeedHeight(const BlockPosition& worldBlock, std::int64_t sourceKey) const {
    BlockPosition position = worldBlock;
    const std::int64_t ownKey = position.GetKey();
    std::shared_lock guard(lock);
    const auto found = waterData.find(position);
    return found == waterData.end() ? 0.0 : found->second.FeedHeight(sourceKey, ownKey);
}

void WaterManager::SetWaterHeight(std::int64_t source, const BlockPosition& worldBlock, double height,
                                  bool keepExisting, bool& changed) {
    RegisterWater(source, worldBlock, height, keepExisting, changed);
}

// A new record becomes a source when the feeding key is the block's own. An existing record goes
// through AddFeed and never turns into a source here; AddSourceBlock does that. For a block fed at
// 0.33 by one source, a flow of 0.67 from that source raises it, but with keepExisting it stays at
// 0.33 and changed is false.
void WaterManager::RegisterWater(std::int64_t source, const BlockPosition& worldBlock, double height,
                                 bool keepExisting, bool& changed) {
    std::unique_lock guard(lock);
    auto [entry, inserted] = waterData.try_emplace(worldBlock);
    WaterRecord& record = entry->second;
    if (!inserted) {
        // A record that was drained dry keeps nothing worth keeping.
        changed = (!keepExisting || record.heights.empty()) && record.AddFeed(source, height);
        return;
    }
    BlockPosition position = worldBlock;
    record.position = position;
    record.isSource = source == position.GetKey();
    if (!record.isSource) record.sourceKeys.push_back(source);
    record.heights.push_back(height);
    changed = true;
}

void WaterManager::AddSourceBlock(const BlockRef& block) {
    const BlockPosition world = block.GetWorldPosition();
    std::unique_lock guard(lock);
    WaterRecord& record = waterData[world];
    record.position = world;
    // Records are never removed: a block that was fed, or whose source was scooped, must still
    // become a source when water is placed there again.
    if (!record.isSource) {
        // Clear comes first because it drops the old feeds and also resets isSource. Afterwards
        // the single height is the source's own, with no keys beside it.
        record.Clear();
        record.isSource = true;
        record.heights.push_back(SourceHeight);
    }
}

void WaterManager::ExpandWater(const BlockPosition& worldBlock, std::int64_t sourceKey, bool immediate) {
    ++expandRequests;
    {
        std::lock_guard guard(taskLock);
        Expansion& task = ClaimFreeTask(expandWaterAnimations);
        task.position = worldBlock;
        task.sourceKey = sourceKey;
        task.immediate = immediate;
        // An immediate task is due as soon as the clock is above 0. Otherwise, at clock 10.0 with
        // a delay of 0.5, the task runs in the first pass that sees a clock beyond 10.5.
        task.runAt = immediate ? 0.0 : Clock() + spawnNewWaterTime;
        // Set last: the release store publishes the fields above to the thread that reads busy
        // with acquire.
        task.busy.store(true, std::memory_order_release);
    }
    WakeThread();
}

// Tries the keys in the order in which they began feeding the block, and scans the whole table for
// each, since the table is indexed by position and not by key. The cost grows with keys times
// records. The caller holds lock, because taking a shared_mutex again on the same thread is
// undefined.
std::optional<std::int64_t> WaterManager::FirstActiveSourceLocked(const WaterRecord& record) const {
    for (const std::int64_t key : record.sourceKeys) {
        for (const auto& [at, other] : waterData)
            if (other.isSource && BlockPosition(at).GetKey() == key) return key;
    }
    return std::nullopt;
}

std::optional<std::int64_t> WaterManager::FirstActiveSource(const BlockPosition& worldBlock) const {
    std::shared_lock guard(lock);
    const auto record = waterData.find(worldBlock);
    if (record == waterData.end()) return std::nullopt;
    return FirstActiveSourceLocked(record->second);
}

void WaterManager::ExpandWater(const BlockPosition& worldBlock) {
    BlockPosition position = worldBlock;
    std::optional<std::int64_t> source;
    {
        std::shared_lock guard(lock);
        const auto record = waterData.find(position);
        if (record == waterData.end()) return;
        source = record->second.isSource ? std::optional(position.GetKey())
                                         : FirstActiveSourceLocked(record->second);
    }
    // Armed after the shared lock is released, as the other overload takes taskLock and the two
    // are never held together. Water without an active source does not spread again.
    if (source) ExpandWater(position, *source, false);
}

void WaterManager::RemoveWater(const BlockRef& block) {
    const BlockPosition world = block.GetWorldPosition();
    {
        std::unique_lock guard(lock);
        const auto found = waterData.find(world);
        if (found == waterData.end()) return;
        // The record itself stays, now dry, while blocks downstream still list its key until the
        // removal task drains them. A block that is merely fed keeps its record unchanged here,
        // yet a removal is armed for it too.
        if (found->second.isSource) found->second.Clear();
    }
    {
        std::lock_guard guard(taskLock);
        Removal& task = ClaimFreeTask(removeWaterAnimations);
        task.origin = world;
        // A reused task may still carry the lists of its previous drain.
        task.draining.clear();
        task.emptied.clear();
        task.toClear.clear();
        task.runAt = Clock() + spawnNewWaterTime;
        task.busy.store(true, std::memory_order_release);
    }
    WakeThread();
}

// Accepts the block when the table already knows it as a source, and queues it until
// StartExpandingSourceBlocks. The first lock is released before taskLock is taken.
bool WaterManager::RegisterLoadedSource(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) {
    const BlockPosition world(chunk.indexX + x, chunk.indexY + y, chunk.indexZ + z);
    {
        std::shared_lock guard(lock);
        const auto found = waterData.find(world);
        if (found == waterData.end() || !found->second.isSource) return false;
    }
    std::lock_guard guard(taskLock);
    sourcePositions.push_back(world);
    return true;
}

void WaterManager::StartExpandingSourceBlocks() {
    std::vector<BlockPosition> sources;
    {
        std::lock_guard guard(taskLock);
        // Swapping empties the queue in one step and lets taskLock go before the loop. ExpandWater
        // locks that same non-recursive mutex, so calling it under the guard would deadlock.
        sources.swap(sourcePositions);
    }
    for (BlockPosition& source : sources) ExpandWater(source, source.GetKey(), true);
}

void WaterManager::SetClock(double seconds) {
    currentTime.store(seconds, std::memory_order_relaxed);
}

// A chunk marked needsRemoved counts as absent. When null is returned, generating is false, so
// callers must test the pointer as well as the flag.
Chunk* WaterManager::LoadedChunk(const BlockPosition& worldBlock, bool& generating) {
    generating = false;
    ChunkRegistry* registry = ChunkRegistry::Instance;
    if (registry == nullptr) return nullptr;
    bool notFound = true;
    Chunk* chunk = registry->GetChunk(BlockPosition(0, 0, 0),
                                      ChunkRegistry::WorldBlockToChunkIndex(worldBlock), notFound);
    if (notFound || chunk == nullptr || chunk->needsRemoved) return nullptr;
    generating = chunk->terrainNeedsGenerated.load();
    return chunk;
}

// Copies the task pointers under taskLock and steps them without it, so that a step can arm
// further tasks. Removals step before expansions within a pass.
double WaterManager::RunDueTasks() {
    std::vector<Removal*> removals;
    std::vector<Expansion*> expansions;
    {
        std::lock_guard guard(taskLock);
        for (auto& task : removeWaterAnimations) removals.push_back(task.get());
        for (auto& task : expandWaterAnimations) expansions.push_back(task.get());
    }
    const double now = Clock();
    for (Removal* task : removals) {
        if (task->busy.load(std::memory_order_acquire) && task->runAt < now) WaterDrain(*this, *task).Step();
    }
    for (Expansion* task : expansions) {
        if (!task->busy.load(std::memory_order_acquire) || !(task->runAt < now)) continue;
        const auto start = std::chrono::steady_clock::now();
        WaterFlow(*this, *task).Step();
        RecordStepTime(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Tasks armed meanwhile wake the thread themselves; this only covers the ones seen here.
    double next = NothingDue;
    // The clock is read again because the steps took time. With runAt 10.5 and a clock of 10.2 the
    // result is 0.3; an overdue task gives a negative number, which WaitForWork raises to
    // MinimumWait.
    const double later = Clock();
    for (Removal* task : removals) {
        if (task->busy.load(std::memory_order_acquire)) next = std::min(next, task->runAt - later);
    }
    for (Expansion* task : expansions) {
        if (task->busy.load(std::memory_order_acquire)) next = std::min(next, task->runAt - later);
    }
    return next;
}

void WaterManager::StartWaterThread() {
    Threading* threading = Threading::Instance;
    if (threading == nullptr) {
        engine::Debug::LogError(
            "Water does not flow: there is no threading service to run \"Water Animations\"");
        return;
    }
    threading->StartSingleThread(
        [this] {
            // The loop reaches the manager through a plain this pointer, so the manager must
            // outlive it.
            while (Threading::EngineRunning()) {
                if (Threading::SleepOrAbortIfEngineInactive()) return;
                WaitForWork(RunDueTasks());
            }
        },
        ThreadName, OrvendaFramework::ThreadPriority::Normal);
}

// The flag is what carries the request: a wake that arrives during a pass finds nobody waiting,
// but the next wait sees the flag and returns at once.
void WaterManager::WakeThread() {
    {
        std::lock_guard guard(wakeLock);
        wakeRequested = true;
    }
    wake.notify_all();
}

void WaterManager::WaitForWork(double seconds) {
    const double wait = std::clamp(seconds, MinimumWait, IdleWait);
    std::unique_lock guard(wakeLock);
    // Ends on a wake request, on a stop request or after the clamped time, whichever comes first.
    wake.wait_for(guard, Threading::CurrentStopToken(), std::chrono::duration<double>(wait),
                  [this] { return wakeRequested; });
    // Several requests collapse into one pass, which is enough because a pass looks at the whole
    // of both lists.
    wakeRequested = false;
    // Unlocked first, so that wakeLock is not held across the interruption point.
    guard.unlock();
    Threading::InterruptionPoint();
}

void WaterManager::RecordStepTime(double microseconds) {
    std::lock_guard guard(timingLock);
    if (stepTimes.size() < StepTimesKept) {
        stepTimes.push_back(microseconds);
    } else {
        stepTimes[nextStepTime] = microseconds;
    }
    // The index also moves while the vector fills. After 256 pushes it is back at 0, the oldest
    // entry, which the next step overwrites.
    nextStepTime = (nextStepTime + 1) % StepTimesKept;
}

double WaterManager::StepMedianMicroseconds() const {
    std::vector<double> times;
    {
        std::lock_guard guard(timingLock);
        // Works on a copy because nth_element reorders its input, which would break the age order
        // of the ring.
        times = stepTimes;
    }
    if (times.empty()) return 0.0;
    // An even count takes the upper of the two middle values: 10, 20, 30, 40 gives 30.
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

std::int64_t WaterManager::SourceCount() const {
    std::shared_lock guard(lock);
    return std::count_if(waterData.begin(), waterData.end(),
                         [](const auto& entry) { return entry.second.isSource; });
}

std::int64_t WaterManager::RecordCount() const {
    std::shared_lock guard(lock);
    return static_cast<std::int64_t>(waterData.size());
}

std::int32_t WaterManager::ActiveTasks() const {
    std::lock_guard guard(taskLock);
    std::int32_t active = 0;
    for (const auto& task : expandWaterAnimations)
        active += task->busy.load(std::memory_order_acquire) ? 1 : 0;
    for (const auto& task : removeWaterAnimations)
        active += task->busy.load(std::memory_order_acquire) ? 1 : 0;
    return active;
}

void WaterManager::Clear() {
    {
        std::unique_lock guard(lock);
        waterData.clear();
    }
    std::lock_guard guard(taskLock);
    // Tasks are switched off but not erased, since a running pass may still hold pointers to them.
    for (auto& task : expandWaterAnimations) task->busy.store(false, std::memory_order_release);
    for (auto& task : removeWaterAnimations) task->busy.store(false, std::memory_order_release);
    sourcePositions.clear();
}

}  // namespace Kestrovan
