/*
 * Builds the debug text for a chunk out of its work flags and the manager's queue levels. Each
 * per-step method hands its caption, its flag and a pointer to the matching ChunkManager method to
 * one shared builder, which asks that method about the levels in turn. PanelText then joins the
 * sections whose flags are set. Chunk and manager are only read.
 */
#include "streaming/ChunkQueueSummary.h"

#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

using LevelText = std::string (ChunkManager::*)(const Chunk&, std::int32_t) const;

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// The member pointer picks the queue kind, so the four steps share one layout. A true flag with
// two levels gives the caption and "True", an empty line, then "In Queue 0: ..." and "In Queue 1:
// ...". No newline ends the text, so PanelText adds the gaps itself.
std::string Summary(const char* caption, bool flag, const Chunk& chunk, const ChunkManager& manager,
                    LevelText levelText) {
    std::string text = caption;
    text += BoolText(flag);
    text += "\n";
    const std::int32_t levels = manager.MaxSpawnRange();
    for (std::int32_t level = 0; level < levels; ++level) {
        text += "\nIn Queue " + std::to_string(level) + ": " + (manager.*levelText)(chunk, level);
    }
    return text;
}

}  // namespace

std::string ChunkQueueSummary::TerrainQueueSummary(const Chunk& chunk, const ChunkManager& manager) {
    return Summary("Needs Generated: ", chunk.terrainNeedsGenerated, chunk, manager,
                   &ChunkManager::InEmptyChunksSummary);
}

std::string ChunkQueueSummary::LightQueueSummary(const Chunk& chunk, const ChunkManager& manager) {
    return Summary("Needs Light: ", chunk.meshNeedsLight, chunk, manager,
                   &ChunkManager::InUnLitChunksSummary);
}

std::string ChunkQueueSummary::CalculateQueueSummary(const Chunk& chunk, const ChunkManager& manager) {
    return Summary("Needs Calculated: ", chunk.meshNeedsCalculated, chunk, manager,
                   &ChunkManager::InCalculateChunksSummary);
}

std::string ChunkQueueSummary::BuildingQueueSummary(const Chunk& chunk, const ChunkManager& manager) {
    return Summary("Needs Built: ", chunk.meshNeedsBuilt, chunk, manager,
                   &ChunkManager::InBuildChunksSummary);
}

std::string ChunkQueueSummary::PanelText(const Chunk& chunk, const ChunkManager& manager) {
    std::string text = chunk.ToString() + "   Needs Removed: " + BoolText(chunk.needsRemoved) + "\n\n";
    // The section method reads the flag again, so a flag changed in between can show as False
    // here.
    if (chunk.terrainNeedsGenerated) text += TerrainQueueSummary(chunk, manager);
    if (chunk.meshNeedsLight) text += "\n\n" + LightQueueSummary(chunk, manager);
    if (chunk.meshNeedsCalculated) {
        text += "\n\n" + CalculateQueueSummary(chunk, manager) + "\n" + BuildingQueueSummary(chunk, manager);
    }
    if (chunk.meshNeedsBuilt) text += "\n\n" + BuildingQueueSummary(chunk, manager);
    return text;
}

}  // namespace Kestrovan
