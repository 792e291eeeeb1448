/*
 * Looks for dry ground in the starting chunk first, then in square rings of chunks around it, and
 * returns the block above that ground in the found chunk's own coordinates. FirstDryColumn settles
 * for any dry column of the starting chunk, while the rings are compared by distance from that
 * chunk's middle. Search keeps its start, clock and next ring between calls, so a caller told to
 * wait calls again with the same start and a later time.
 */
#include "streaming/StartingColumnSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "blocks/Block.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

bool IsWater(BlockType type) {
    return type == BlockType::Water || type == BlockType::PlayerPlacedWater;
}

// Air, or what the body walks through (tall grass, flowers): a meadow is dry ground too.
bool Passable(const Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) {
    const BlockType type = chunk.GetBlockType(x, y, z);
    if (type == BlockType::Air) return true;
    // Refused before the decoration test, so neither unfilled cells nor water can count as room
    // for the body.
    if (type == BlockType::Uncalculated || IsWater(type)) return false;
    return chunk.GetBlock(x, y, z).isDecoration;
}

// A chunk marked for removal fails too, so in a ring it is waited for like one without terrain.
bool Generated(const Chunk& chunk) {
    return !chunk.terrainNeedsGenerated.load() && !chunk.needsRemoved.load() && !chunk.beenRemoved.load();
}

// The block above a dry column's ground, in the chunk's own coordinates.
std::optional<BlockPosition> DryColumn(Chunk& chunk, std::int32_t x, std::int32_t z, std::int32_t seaLevel) {
    const std::int32_t ground = chunk.GetGroundPosition(x, z);
    if (ground <= seaLevel) return std::nullopt;
    // The ground is a world height: with indexY 64 and ground 70, local is 6 and the returned y is
    // 7.
    const std::int32_t local = ground - chunk.indexY;
    if (IsWater(chunk.GetBlockType(x, local, z))) return std::nullopt;
    if (!Passable(chunk, x, local + 1, z) || !Passable(chunk, x, local + 2, z)) return std::nullopt;
    return BlockPosition(x, local + 1, z);
}

// The chunk's dry column nearest to the world column (x, z), with its distance.
std::optional<std::pair<BlockPosition, float>> NearestDryColumn(Chunk& chunk, std::int32_t seaLevel, float x,
                                                                float z) {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    std::optional<std::pair<BlockPosition, float>> best;
    for (std::int32_t cx = 0; cx < width; ++cx) {
        for (std::int32_t cz = 0; cz < width; ++cz) {
            const float distance = std::hypot(static_cast<float>(chunk.indexX + cx) - x,
                                              static_cast<float>(chunk.indexZ + cz) - z);
            // Tested first to spare the block reads; on equal distances the earlier column stays.
            if (best && distance >= best->second) continue;
            if (const auto column = DryColumn(chunk, cx, cz, seaLevel)) best = {{*column, distance}};
        }
    }
    return best;
}

}  // namespace

std::optional<BlockPosition> StartingColumnSearch::FirstDryColumn(Chunk& chunk, std::int32_t seaLevel) {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t z = 0; z < width; ++z) {
            if (const auto column = DryColumn(chunk, x, z, seaLevel)) return column;
        }
    }
    return std::nullopt;
}

StartingColumnSearch::Result StartingColumnSearch::Search(ChunkRegistry& registry, Chunk& start,
                                                          std::int32_t seaLevel, double now) {
    // Places are compared by index, and an empty firstSearch also restarts the clock and the
    // rings.
    if (start.regionIndex != startRegion || start.chunkIndex != startChunk || !firstSearch) {
        startRegion = start.regionIndex;
        startChunk = start.chunkIndex;
        firstSearch = now;
        nextRing = 1;
    }
    // A final answer ends this start's search: the next one starts afresh.
    const auto finish = [this](Result result) {
        // Clearing this alone is enough, since the next call then resets the rest.
        firstSearch.reset();
        return result;
    };
    // Read without the Generated test, so the caller must pass a chunk whose terrain exists.
    if (const auto own = FirstDryColumn(start, seaLevel)) return finish({Outcome::Found, &start, *own});

    const std::int32_t size = ChunkRegistry::RegionSize();
    const BlockPosition centre = start.chunkIndex;
    // Reaches the farthest region edge: with size 10 and centre (2, 5) it is 7.
    const std::int32_t maxRing =
        std::max({centre.x(), size - 1 - centre.x(), centre.z(), size - 1 - centre.z()});
    const bool waitMore = now - *firstSearch < MaxWaitSeconds;
    // The start column the distances are measured from: the middle of the starting chunk.
    const float half = static_cast<float>(ChunkRegistry::chunkWidth / 2);
    const float startX = static_cast<float>(start.indexX) + half;
    const float startZ = static_cast<float>(start.indexZ) + half;

    for (std::int32_t ring = nextRing; ring <= maxRing; ++ring) {
        Result best;
        float bestDistance = std::numeric_limits<float>::max();
        bool complete = true;
        for (std::int32_t dx = -ring; dx <= ring; ++dx) {
            for (std::int32_t dz = -ring; dz <= ring; ++dz) {
                // Keeps only the square's border: 8 chunks for ring 1, 16 for ring 2.
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                const BlockPosition index(centre.x() + dx, centre.y(), centre.z() + dz);
                if (index.x() < 0 || index.x() >= size || index.z() < 0 || index.z() >= size) continue;
                bool notFound = true;
                Chunk* chunk = registry.GetChunk(start.regionIndex, index, notFound);
                // An absent chunk leaves the ring complete, so the search does not come back for
                // it.
                if (notFound || chunk == nullptr) continue;
                if (!Generated(*chunk)) {
                    // Placed and on its way: waited for. Until the player is in, only the
                    // starting area is placed; what lies beyond does not come before.
                    complete = false;
                    continue;
                }
                const auto column = NearestDryColumn(*chunk, seaLevel, startX, startZ);
                if (column && column->second < bestDistance) {
                    bestDistance = column->second;
                    best = {Outcome::Found, chunk, column->first};
                }
            }
        }
        // Waits even when a column was found, as a pending chunk of this ring may hold a nearer
        // one.
        if (!complete && waitMore) return {Outcome::Waiting, nullptr, {}};
        if (best.outcome == Outcome::Found) return finish(best);
        // While waiting is allowed, only complete rings are passed, so no pending chunk is
        // skipped; once time is up, this call gives a final answer.
        if (complete) nextRing = ring + 1;
    }
    return finish({Outcome::None, nullptr, {}});
}

}  // namespace Kestrovan
