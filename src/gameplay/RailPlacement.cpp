/*
 * Writes a placed rail, and the rails it joins, as straight, curved or sloped track. PlaceRail
 * gathers the rails on the four sides, asks ShouldCurve whether something bends, tries a slope up
 * and then down, and finally lays either the straight run or the curve. The write helpers note
 * foreign chunks in pending through RebuildChunkIfOutside, and Finish rebuilds those once.
 * ownChunk and pending are shared by the outer call and its recursive calls, so only the outer
 * call may reset them or finish.
 */
#include "gameplay/RailPlacement.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/ThreadSafeList.h"
#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

std::vector<Chunk*> RailPlacement::chunksUpdatedThisFrame;

namespace {

// The search order also sets priority: where only the first one or two rails found are used, Right
// comes before Left, then Front, then Back.
constexpr FaceDirection Sides[] = {FaceDirection::Right, FaceDirection::Left, FaceDirection::Front,
                                   FaceDirection::Back};

// The placement's own chunk (its mesh is the caller's to rebuild) and the other chunks it wrote,
// with the heights written, rebuilt once when the placement ends.
struct Rebuild {
    Chunk* chunk;
    std::vector<std::int32_t> heights;
};
// Null outside a placement. It names the chunk that the outermost call resolved, and stays the
// same while neighbours in other chunks re-align.
Chunk* ownChunk = nullptr;
std::vector<Rebuild> pending;

bool Resolve(Chunk& chunk, const BlockPosition& position, BlockRef& out) {
    out = BlockRef(position, &chunk);
    bool notFound = false;
    FaceDirection side = FaceDirection::Last;
    out.Normalise(notFound, side);
    return !notFound && out.chunk != nullptr;
}

bool Horizontal(FaceDirection face) {
    return face == FaceDirection::Right || face == FaceDirection::Left;
}

// Top, Bottom and Last belong to neither axis, so a pair containing one of them gives false, even
// two equal ones.
bool SameAxis(FaceDirection a, FaceDirection b) {
    const bool aSide = Horizontal(a);
    const bool bSide = Horizontal(b);
    const bool aDepth = a == FaceDirection::Front || a == FaceDirection::Back;
    const bool bDepth = b == FaceDirection::Front || b == FaceDirection::Back;
    return (aSide && bSide) || (aDepth && bDepth);
}

// Straight into the arrays of the chunk that holds the cell (no relight, no remesh: the
// placement rebuilds), keeping what that chunk needs to be saved and searched again.
void WriteType(Chunk& chunk, const BlockPosition& position, BlockType type) {
    BlockRef at;
    if (!Resolve(chunk, position, at)) {
        engine::Debug::LogWarning(
            fmt::format("Rail not written at {}: its chunk is not loaded", position.ToString()));
        return;
    }
    Chunk& holder = *at.chunk;
    holder.SetBlockSimple(at.position, type, true);
    holder.needsSaved = true;
    if (ChunkRegistry* registry = ChunkRegistry::Instance) {
        registry->UpdateHeightMap(holder.regionIndex, holder.chunkIndex, at.position.x(), at.position.z(),
                                  -1);
    }
    // The maximum is kept one above the block: a rail at y 70 under a maximum of 70 passes 71.
    if (at.position.y() >= holder.maxBlockHeight) holder.MaxBlockHeight(at.position.y() + 1);
    RailPlacement::RebuildChunkIfOutside(chunk, position);
}

void WriteDirection(Chunk& chunk, const BlockPosition& position, FaceDirection direction) {
    BlockRef at;
    if (!Resolve(chunk, position, at)) return;
    at.chunk->SetBlockDirectionSimple(at.position, direction);
    at.chunk->needsSaved = true;
    RailPlacement::RebuildChunkIfOutside(chunk, position);
}

// A full block change (lights, height map, saving), then the rail's own facing.
void SetRail(Chunk& chunk, const BlockPosition& position, BlockType type, FaceDirection direction) {
    chunk.SetBlock(position, type, {.overwrite = true});
    WriteDirection(chunk, position, direction);
}

// Runs after the last write of a placement, so each foreign mesh is built from the finished track.
void Finish() {
    for (Rebuild& rebuild : pending) {
        ThreadSafeList<std::int32_t> heights;
        for (std::int32_t y : rebuild.heights) heights.Add(y);
        Streamed(*rebuild.chunk).RebuildMeshInstantly(heights);
        RailPlacement::chunksUpdatedThisFrame.push_back(rebuild.chunk);
    }
    pending.clear();
    ownChunk = nullptr;
}

}  // namespace

bool RailPlacement::IsRail(const Block& definition) {
    switch (definition.groupType) {
        case ItemGroup::Rails:
        case ItemGroup::CurvedRails:
        case ItemGroup::PoweredRail:
        case ItemGroup::SlopedRails:
            return true;
        default:
            return false;
    }
}

void RailPlacement::FindRailDirections(Chunk& chunk, const BlockPosition& position,
                                       std::vector<FaceDirection>& out) {
    for (FaceDirection side : Sides) {
        const BlockPosition at = BlockPosition::GetAdjacent(position, side);
        if (IsRail(chunk.GetBlock(at))) out.push_back(chunk.GetBlockDirection(at));
    }
}

void RailPlacement::FindRailNeighbours(Chunk& chunk, const BlockPosition& position,
                                       std::vector<BlockPosition>& out) {
    for (FaceDirection side : Sides) {
        const BlockPosition at = BlockPosition::GetAdjacent(position, side);
        if (IsRail(chunk.GetBlock(at))) out.push_back(at);
    }
}

// With two or more rails only the first two found count, and they bend when on different axes.
// Right with Front bends; Right, Left and Front together do not, since the first two are opposite.
// directions and positions must come from the same search, so that index 0 means the same
// neighbour in both.
bool RailPlacement::ShouldCurve(Chunk& chunk, const std::vector<FaceDirection>& directions,
                                const std::vector<BlockPosition>& positions, const BlockPosition& position) {
    if (positions.size() >= 2) {
        return !SameAxis(BlockPosition::GetRelativeDirection(positions[0], position),
                         BlockPosition::GetRelativeDirection(positions[1], position));
    }
    if (positions.empty() || directions.empty()) return false;
    const BlockPosition& neighbour = positions[0];
    const FaceDirection side = BlockPosition::GetRelativeDirection(neighbour, position);
    const FaceDirection stored = directions[0];
    // A lone neighbour already running along the line to position needs no bend. Otherwise it
    // bends only if another rail lies beyond it, on the far side or along its stored direction: a
    // neighbour on the Right facing Front needs a rail to its own Right or Front.
    if (SameAxis(stored, side)) return false;
    return IsRail(chunk.GetBlock(BlockPosition::GetAdjacent(neighbour, side))) ||
           IsRail(chunk.GetBlock(BlockPosition::GetAdjacent(neighbour, stored)));
}

// The facing returned is one of the two sides joined, and each side stands for one corner only:
// Right and Front give Front, Right and Back give Right.
FaceDirection RailPlacement::CornerDirection(FaceDirection a, FaceDirection b) {
    auto is = [&](FaceDirection p, FaceDirection q) { return (a == p && b == q) || (a == q && b == p); };
    if (is(FaceDirection::Left, FaceDirection::Front)) return FaceDirection::Left;
    if (is(FaceDirection::Right, FaceDirection::Front)) return FaceDirection::Front;
    if (is(FaceDirection::Right, FaceDirection::Back)) return FaceDirection::Right;
    if (is(FaceDirection::Left, FaceDirection::Back)) return FaceDirection::Back;
    return FaceDirection::Last;
}

void RailPlacement::RebuildChunkIfOutside(Chunk& chunk, const BlockPosition& position) {
    BlockRef at;
    if (!Resolve(chunk, position, at)) return;
    const Chunk* own = ownChunk != nullptr ? ownChunk : &chunk;
    if (at.chunk == own) return;
    auto found =
        std::find_if(pending.begin(), pending.end(), [&](const Rebuild& r) { return r.chunk == at.chunk; });
    if (found == pending.end()) {
        pending.push_back({at.chunk, {}});
        found = pending.end() - 1;
    }
    // Each height is kept once, because several writes of one placement can hit the same row.
    if (std::find(found->heights.begin(), found->heights.end(), at.position.y()) == found->heights.end()) {
        found->heights.push_back(at.position.y());
    }
}

void RailPlacement::PlaceRail(Chunk& start, BlockPosition p, BlockType railType, FaceDirection direction,
                              bool recursing) {
    // Positions may lie outside the chunk given (a neighbour's re-alignment): work in the chunk
    // that holds the rail.
    BlockRef at;
    if (!Resolve(start, p, at)) {
        engine::Debug::LogWarning(
            fmt::format("Rail not placed at {}: its chunk is not loaded", p.ToString()));
        return;
    }
    // chunksUpdatedThisFrame is emptied here and not in Finish, so it can be read until the next
    // placement.
    if (!recursing) {
        ownChunk = at.chunk;
        pending.clear();
        chunksUpdatedThisFrame.clear();
    }
    Chunk& chunk = *at.chunk;
    p = at.position;

    std::vector<FaceDirection> neighbours;
    std::vector<BlockPosition> neighbourIndexes;
    FindRailDirections(chunk, p, neighbours);
    FindRailNeighbours(chunk, p, neighbourIndexes);
    BlockPosition current = p;
    bool curved = false;

    if (!neighbourIndexes.empty() && ShouldCurve(chunk, neighbours, neighbourIndexes, p)) {
        if (neighbourIndexes.size() == 1) {
            // The lone neighbour is the one that bends, toward the new rail.
            WriteType(chunk, p, railType);
            // From here the curve is worked out around the neighbour instead of p. Since p has
            // just been written as a rail, the search can find it and the push adds it again; the
            // list then holds it twice, which only repeats the same writes.
            current = neighbourIndexes[0];
            neighbours.clear();
            neighbourIndexes.clear();
            FindRailDirections(chunk, current, neighbours);
            FindRailNeighbours(chunk, current, neighbourIndexes);
            neighbours.push_back(direction);
            neighbourIndexes.push_back(p);
        }
        curved = true;
    }

    bool sloped = false;
    std::vector<BlockPosition> slope;
    // Looks at the four sides of the cell above p. With p at (5, 64, 5) and a rail at (6, 65, 5),
    // s is Right, and both rails get that facing.
    FindRailNeighbours(chunk, BlockPosition::GetAdjacent(p, FaceDirection::Top), slope);
    if (!slope.empty()) {
        // Climbs toward the rail one cell higher.
        const FaceDirection s = BlockPosition::GetRelativeDirection(slope[0], p);
        if (railType != BlockType::SlopedRails) Block::GetSlopedEquivalent(railType);
        WriteType(chunk, p, BlockType::SlopedRails);
        WriteDirection(chunk, p, s);
        WriteDirection(chunk, slope[0], s);
        sloped = true;
    } else {
        FindRailNeighbours(chunk, BlockPosition::GetAdjacent(p, FaceDirection::Bottom), slope);
        if (!slope.empty()) {
            // The rail one cell lower climbs toward this one.
            const FaceDirection s = BlockPosition::GetRelativeDirection(slope[0], p);
            WriteType(chunk, p, railType);
            Block::GetSlopedEquivalent(railType);
            // The lower rail faces back toward p: if it lies on the Right, s is Right and it gets
            // Left.
            SetRail(chunk, slope[0], BlockType::SlopedRails, BlockRef::OppositeDirection(s));
            WriteDirection(chunk, p, s);
            if (!neighbourIndexes.empty()) WriteDirection(chunk, neighbourIndexes[0], s);
            sloped = true;
        }
    }

    if (!curved) {
        if (sloped) {
            if (!recursing) Finish();
            return;
        }
        if (neighbourIndexes.empty()) {
            WriteDirection(chunk, p, direction);
            WriteType(chunk, p, railType);
        } else {
            const BlockPosition& first = neighbourIndexes[0];
            const FaceDirection s = BlockPosition::GetRelativeDirection(first, p);
            WriteDirection(chunk, p, s);
            // A curved rail's facing encodes the two sides it joins, so overwriting it with a
            // straight direction would turn the corner.
            if (chunk.GetBlock(first).groupType != ItemGroup::CurvedRails) WriteDirection(chunk, first, s);
            WriteType(chunk, p, railType);
            // Only the outer call re-aligns neighbours; without this guard two adjacent rails
            // would keep calling each other without end.
            if (!recursing) {
                // Each neighbour re-aligns to its own neighbours once, as the rail it already is.
                const std::vector<BlockPosition> looped = neighbourIndexes;
                for (const BlockPosition& n : looped)
                    PlaceRail(chunk, n, chunk.GetBlockType(n), direction, true);
            }
        }
    } else {
        // Two entries are needed here: either ShouldCurve saw two rails, or p was appended to the
        // rails around the lone neighbour. Rails on the Right and in Front give a = Right, b =
        // Front and the corner Front.
        const FaceDirection a = BlockPosition::GetRelativeDirection(neighbourIndexes[0], current);
        const FaceDirection b = BlockPosition::GetRelativeDirection(neighbourIndexes[1], current);
        const FaceDirection corner = CornerDirection(b, a);
        if (corner == FaceDirection::Last) {
            // Rails on two opposite sides: straight through, never a curve without a corner.
            WriteDirection(chunk, current, a);
        } else {
            if (chunk.GetBlockType(current) != BlockType::CurvedRails) Block::GetCurvedEquivalent(railType);
            SetRail(chunk, current, BlockType::CurvedRails, corner);
        }
        for (const BlockPosition& n : neighbourIndexes) {
            if (chunk.GetBlock(n).groupType == ItemGroup::CurvedRails) continue;
            WriteDirection(chunk, n, BlockPosition::GetRelativeDirection(n, current));
        }
        // Also covers curved neighbours, which were skipped above and wrote nothing, so a foreign
        // chunk beside the new bend is still rebuilt.
        for (const BlockPosition& n : neighbourIndexes) RebuildChunkIfOutside(chunk, n);
    }
    // A recursive call leaves its notes in pending for the outer call to rebuild.
    if (!recursing) Finish();
}

}  // namespace Kestrovan
