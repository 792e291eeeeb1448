// The stall report: once no chunk has taken a step for a while though work is owed, one log
// line with every queue, every worker and where the loaded chunks stand.
#include <chrono>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"

namespace Kestrovan {
namespace {

// Formats the chunk's step flags as 0 or 1. Each atomic is loaded on its own, so if a worker moves
// the chunk on meanwhile, the line can mix two moments.
std::string Flags(const Chunk& chunk) {
    return fmt::format("terrain {:d} light {:d} lit {:d} mesh {:d} build {:d} built {:d} removed {:d}",
                       chunk.terrainNeedsGenerated.load(), chunk.meshNeedsLight.load(),
                       chunk.lightingCalculated.load(), chunk.meshNeedsCalculated.load(),
                       chunk.meshNeedsBuilt.load(), chunk.beenBuilt, chunk.needsRemoved.load());
}

}  // namespace

const char* ChunkManager::WorkerStateName(WorkerState state) {
    switch (state) {
        case WorkerState::NotStarted:
            return "not started";
        case WorkerState::Walking:
            return "walking its queue";
        case WorkerState::InStep:
            return "in a step";
        case WorkerState::Idle:
            return "idle";
    }
    // Reached only by a value outside the cases above, so the report still gets printable text.
    return "unknown";
}

void ChunkManager::WatchPipeline() {
    // Generated and loaded-from-save are summed into one figure: terrain arrives by either route,
    // and both count as the same progress.
    const PipelineWatchdog::Progress progress = {
        stats.placed.load(), stats.generated.load() + stats.loadedFromSave.load(),
        stats.lit.load(),    stats.meshed.load(),
        stats.built.load(),  stats.released.load()};
    const PlayerLink* player = PlayerLink::Current;
    // A player still waiting to enter counts as owed work even when the queues are empty, so a
    // chunk that dropped out of every queue still gets reported. Before the worker threads start,
    // the wait alone does not count.
    const bool waitingPlayer = threadsStarted && player != nullptr && !player->EnteredWorld();
    std::int64_t queued = 0;
    for (std::size_t k = 0; k < ChunkQueueKindCount; ++k)
        queued += QueuedCount(static_cast<ChunkQueueKind>(k));
    // Only counters are gathered up to here; the costly walk over queues and chunks runs once the
    // watchdog says so.
    if (!watchdog.Check(progress, waitingPlayer || queued > 0 || SpawnRequestCount() > 0,
                        PipelineWatchdog::Clock::now()))
        return;
    engine::Debug::LogWarning(PipelineStallReport());
}

// Nothing here pauses the workers, so figures read at different points need not add up exactly.
std::string ChunkManager::PipelineStallReport() const {
    std::string text = fmt::format("Streaming pipeline stalled: no chunk moved for {} s;",
                                   PipelineWatchdog::QuietTime.count());
    for (std::size_t k = 0; k < ChunkQueueKindCount; ++k) {
        const auto kind = static_cast<ChunkQueueKind>(k);
        const QueueFamily& family = Family(kind);
        std::int64_t entries = 0;
        std::string levels;
        for (std::size_t level = 0; level < family.levels.size(); ++level) {
            const ChunkQueue& queue = *family.levels[level];
            std::int32_t live = 0;
            // Read once, so the loop bound and the printed total agree. Null entries count in the
            // total but not as live: five entries with two null on level 0 print as L0=3/5.
            const std::int32_t count = queue.Count();
            for (std::int32_t i = 0; i < count; ++i) live += queue[i] != nullptr ? 1 : 0;
            entries += live;
            if (count > 0) levels += fmt::format(" L{}={}/{}", level, live, count);
        }
        // Each level text starts with a space, which substr(1) drops. The empty test must stay,
        // since substr(1) on an empty string throws.
        text += fmt::format(" queue {} {} [{}],", QueueName(kind), entries,
                            levels.empty() ? "" : levels.substr(1));
        // StartThreads gives the build queue no job loop, so it has no worker state to print.
        if (kind != ChunkQueueKind::Build)
            text += fmt::format(" worker {},", WorkerStateName(family.state.load()));
    }
    std::int32_t generating = 0, unlit = 0, unmeshed = 0, unbuilt = 0, done = 0;
    for (Chunk* chunk : RegisteredChunks()) {
        // The first outstanding step decides, in pipeline order, so each chunk is counted once:
        // one needing both light and mesh counts under light. A chunk with no flag left but not
        // yet built falls under build.
        if (chunk->terrainNeedsGenerated)
            ++generating;
        else if (chunk->meshNeedsLight)
            ++unlit;
        else if (chunk->meshNeedsCalculated)
            ++unmeshed;
        else if (chunk->meshNeedsBuilt || !chunk->beenBuilt)
            ++unbuilt;
        else
            ++done;
    }
    text +=
        fmt::format(" chunks {} (terrain {}, light {}, mesh {}, build {}, done {}), spawned {}, requests {}",
                    RegisteredChunkCount(), generating, unlit, unmeshed, unbuilt, done, chunksSpawned,
                    SpawnRequestCount());
    const PlayerLink* player = PlayerLink::Current;
    text += fmt::format(", player {}", player == nullptr        ? "none"
                                       : player->EnteredWorld() ? "in the world"
                                                                : "waiting");
    if (const GameData* game = GameData::Instance) {
        bool notFound = true;
        const Chunk* start = game->GetPlayersStartingChunk(notFound);
        // Either sign of a missing chunk ends here, before the pointer is dereferenced.
        text += notFound || start == nullptr
                    ? ", starting chunk not loaded"
                    : fmt::format(", starting chunk {} ({})", start->ToString(), Flags(*start));
    }
    return text;
}

}  // namespace Kestrovan
