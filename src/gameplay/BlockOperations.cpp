/*
 * Turns a placed, removed or replaced block into cell writes and their side effects: facing,
 * water, falling columns and calls to BlockEvents::Current. PlaceBlock clears a decoration by
 * passing the new type to RemoveBlock as the replacement. RemoveBlock announces the loss, settles
 * whether water fills the cell, drops the column above and then writes the cell. DropBlocksAbove
 * and RemoveBlock call each other, because a decoration on top of a falling column is removed like
 * any other block. Both normalise the target before using its chunk and position, which may then
 * name a different chunk.
 */
#include "gameplay/BlockOperations.h"

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/GameObject.h"
#include "gameplay/BlockEvents.h"
#include "gameplay/FallingBlocks.h"
#include "gameplay/RailPlacement.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "water/WaterManager.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"

namespace Kestrovan {
namespace {

constexpr auto Hanging = static_cast<FaceDirection>(-1);

bool IsWater(BlockType type) {
    return type == BlockType::Water || type == BlockType::PlayerPlacedWater;
}

bool Inside(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x >= 0 && x < ChunkManager::chunkWidth && z >= 0 && z < ChunkManager::chunkWidth && y >= 0 &&
           y < ChunkManager::chunkHeight;
}

// Sets offset 0 and scale 1 so that the next block in the cell does not inherit a decoration's
// shift. A position outside this chunk is skipped, since it has no cell here.
void ResetDecoration(Chunk& chunk, const BlockPosition& position) {
    if (!Inside(position.x(), position.y(), position.z())) return;
    const auto cell = static_cast<std::size_t>(Chunk::ConvertBlockIndex(position));
    chunk.offsetsAndScale.Set(cell, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

FaceDirection PlayerFacing() {
    return PlayerLink::Current != nullptr ? PlayerLink::Current->GetDirectionFacing(true)
                                          : FaceDirection::Top;
}

// The handler of the block now in the cell hears of the placement.
void TellPlaced(const BlockRef& target) {
    if (BlockEvents* events = BlockEvents::Current) events->BlockPlaced(target.GetBlock(), target, false);
}

// Gives null without a chunk manager, so callers must test the result.
FallingBlocks* TakeFallingBlocks() {
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return nullptr;
    auto* column = static_cast<FallingBlocks*>(manager->fallingBlocksPool.Get([]() -> PoolableObject* {
        return &engine::GameObject::Create("Falling Blocks").AddComponent<FallingBlocks>();
    }));
    if (column != nullptr) column->gameObject().SetActive(true);
    return column;
}

}  // namespace

FaceDirection BlockOperations::TorchFacing(FaceDirection hitFace) {
    return hitFace == FaceDirection::Bottom ? Hanging : hitFace;
}

bool BlockOperations::PlaceBlock(BlockRef target, BlockType type, PlaceOptions options) {
    const bool onlyIntoFree = options.onlyIntoFree;
    const bool rebuildNow = options.rebuildNow;
    const bool silent = options.silent;
    if (type == BlockType::Uncalculated || target.chunk == nullptr) return false;
    if (!target.TryNormalise()) return false;
    Chunk& chunk = *target.chunk;
    const BlockPosition& p = target.position;
    const Block& old = target.GetBlock();
    const Block& placed = BlockDatabase::Definition(type);
    if (old.type == type) return false;
    FaceDirection facing = PlayerFacing();

    const BlockPosition below = BlockPosition::GetAdjacent(p, FaceDirection::Bottom);
    if (placed.affectedByGravity) {
        const Block& under = chunk.GetBlock(below);
        // A gravity block with nothing solid beneath is written and then taken up at once: the
        // drop starts just above below, so the cell just written is the column's lowest block. The
        // cell goes back to Water if it held Water, otherwise to Air. This path returns without
        // BlockPlaced.
        if (Block::IsEmptyType(under.type) || under.isDecoration || under.colliderIsTrigger) {
            const BlockType replacement = old.type == BlockType::Water ? BlockType::Water : BlockType::Air;
            if (old.isDecoration) {
                RemoveBlock(old, target, type, false, true);
            } else {
                chunk.SetBlock(p, type, {.overwrite = true});
            }
            DropBlocksAbove(chunk, below, replacement);
            Streamed(chunk).RebuildMeshInstantly(below.y(), false);
            return true;
        }
    }
    if (placed.groupType == ItemGroup::Torches && PlayerLink::Current != nullptr) {
        facing = TorchFacing(PlayerLink::Current->LastFaceDirectionHit());
    }
    const bool rail = RailPlacement::IsRail(placed);
    if (old.isDecoration) {
        chunk.needsSaved = true;
        ResetDecoration(chunk, p);
        if (rail) {
            // RemoveBlock zeroes the cell's state, so the rail has to be placed after it.
            RemoveBlock(old, target, type, rebuildNow, true);
            RailPlacement::PlaceRail(chunk, p, type, facing, false);
            if (rebuildNow) Streamed(chunk).RebuildMeshInstantly(p.y(), false);
        } else {
            // Set first because RemoveBlock writes the new type itself, as the replacement, and
            // may rebuild the mesh in the same call.
            chunk.SetBlockDirectionSimple(p, facing);
            RemoveBlock(old, target, type, rebuildNow, true);
        }
        if (!silent) TellPlaced(target);
        return true;
    }
    // Decorations have returned by now, so with onlyIntoFree whatever is numbered above Air is
    // refused unless it is water.
    if (static_cast<std::int32_t>(old.type) > static_cast<std::int32_t>(BlockType::Air) && onlyIntoFree &&
        old.groupType != ItemGroup::Water) {
        return false;
    }
    if (rail) {
        // A rail never replaces water, even when occupied cells may be overwritten.
        if (old.groupType == ItemGroup::Water) return false;
        RailPlacement::PlaceRail(chunk, p, type, facing, false);
        chunk.needsSaved = true;
        if (rebuildNow) Streamed(chunk).RebuildMeshInstantly(p.y(), false);
    } else {
        // The facing first, so the change's own rebuild draws the block turned; the change
        // also brings the chunks across a border and those below a column it roofs over up to
        // date, as a dig does.
        chunk.SetBlockDirectionSimple(p, facing);
        chunk.SetBlock(p.x(), p.y(), p.z(), type,
                       {.updateMesh = rebuildNow, .instant = rebuildNow, .overwrite = true});
    }
    if (!silent) TellPlaced(target);
    return true;
}

void BlockOperations::RemoveBlock(const Block& definition, BlockRef target) {
    RemoveBlock(definition, target, BlockType::Air, true, true);
}

void BlockOperations::RemoveBlock(const Block& definition, BlockRef target, BlockType replacement,
                                  bool instant, bool spawnDrops) {
    if (target.chunk == nullptr) return;
    if (!target.TryNormalise()) return;
    Chunk& chunk = *target.chunk;
    const BlockPosition& p = target.position;
    // Told while the removed block is still in the cell (a chest spills what it holds).
    if (BlockEvents* events = BlockEvents::Current) events->BlockDestroyed(target, definition);

    // Water flows into a cleared cell only; a block placed into a decoration stays that block.
    if (replacement == BlockType::Air) {
        // Receives the side on which CheckForWater found water; a result of Uncalculated means
        // there was none.
        FaceDirection from = FaceDirection::Last;
        const BlockType water = WaterManager::CheckForWater(chunk, p, from);
        if (water != BlockType::Uncalculated) {
            WaterManager* manager = WaterManager::Instance;
            // Three outcomes: if CheckForAir holds, the cell becomes PlayerPlacedWater and, with a
            // manager, a source that spreads; otherwise Water found beside it fills it with Water;
            // otherwise the cell turns to Air and the neighbouring water is asked to spread.
            if (chunk.CheckForAir(p)) {
                if (manager != nullptr) {
                    manager->AddSourceBlock(target);
                    manager->ExpandWater(target.GetWorldPosition());
                }
                replacement = BlockType::PlayerPlacedWater;
            } else if (water == BlockType::Water) {
                replacement = BlockType::Water;
            } else if (manager != nullptr) {
                const BlockPosition neighbour = BlockPosition::GetAdjacent(target.GetWorldPosition(), from);
                manager->ExpandWater(neighbour);
            }
        }
    }
    // Cells the falling column leaves take water that flows in, otherwise Air.
    const BlockType vacated = IsWater(replacement) ? replacement : BlockType::Air;
    DropBlocksAbove(chunk, p, vacated);
    // Offset and state belong to the old block and are cleared before the new type is written.
    ResetDecoration(chunk, p);
    chunk.SetBlockState(p, 0);
    chunk.SetBlock(p.x(), p.y(), p.z(), replacement,
                   {.updateMesh = instant,
                    .instant = instant,
                    .overwrite = true,
                    .removeAttached = true,
                    .spawnDrops = spawnDrops});
    // Runs last because it can write the same cell again.
    CheckWaterNeighbours(target);
}

void BlockOperations::ReplaceBlock(BlockRef target, BlockType type, bool overwrite) {
    if (target.chunk == nullptr) return;
    // Runs none of RemoveBlock's steps: no BlockDestroyed, water check or falling column. The
    // target is normalised only for the handler, which hears nothing if that fails.
    target.chunk->SetBlock(target.position, type,
                           {.updateMesh = true, .instant = true, .overwrite = overwrite});
    if (!target.TryNormalise()) return;
    if (BlockEvents* events = BlockEvents::Current) events->BlockSet(target);
}

FallingBlocks* BlockOperations::DropBlocksAbove(Chunk& start, BlockPosition position, BlockType replacement) {
    // The position may lie outside the chunk (below its bottom layer, beside it): the chunk that
    // holds it decides, and a column never reaches past that chunk's top layer.
    BlockRef at(position, &start);
    if (!at.TryNormalise()) return nullptr;
    Chunk& chunk = *at.chunk;
    const std::int32_t x = at.position.x();
    const std::int32_t z = at.position.z();
    std::int32_t y = at.position.y() + 1;
    if (y >= ChunkManager::chunkHeight || !chunk.GetBlockSimple(x, y, z).affectedByGravity) return nullptr;

    FallingBlocks* column = TakeFallingBlocks();
    std::vector<BlockType> types;
    const std::int32_t bottom = y;
    while (y < ChunkManager::chunkHeight && chunk.GetBlockSimple(x, y, z).affectedByGravity) {
        // The type is read before the write replaces it. With gravity blocks at 11, 12 and 13
        // above position 10, types gets three entries, lowest first, and y stops at 14.
        types.push_back(chunk.GetBlockTypeSimple(x, y, z));
        chunk.SetBlock(BlockPosition(x, y, z), replacement, {.overwrite = true});
        ++y;
    }
    if (y < ChunkManager::chunkHeight) {
        const Block& top = chunk.GetBlockSimple(x, y, z);
        // The decoration on top has lost its support. RemoveBlock looks above it in turn, so
        // gravity blocks resting on it fall as well.
        if (top.isDecoration) RemoveBlock(top, BlockRef(x, y, z, &chunk), replacement, false, true);
    }
    if (column == nullptr) return nullptr;
    column->transform().SetPosition(chunk.BlockIndexToPosition(x, bottom, z));
    column->targetChunkX = chunk.indexX;
    column->targetChunkZ = chunk.indexZ;
    column->startingBlockX = x;
    column->startingBlockY = bottom;
    column->startingBlockZ = z;
    column->blockTypes = std::move(types);
    column->BuildMesh(chunk);
    return column;
}

void BlockOperations::CheckWaterNeighbours(BlockRef target) {
    if (target.chunk == nullptr) return;
    Chunk& chunk = *target.chunk;
    const BlockPosition& p = target.position;
    for (FaceDirection face : {FaceDirection::Bottom, FaceDirection::Top, FaceDirection::Right,
                               FaceDirection::Left, FaceDirection::Back, FaceDirection::Front}) {
        // Writes below go to the target cell, not to this neighbour; a neighbour that is not
        // water, or is PlayerPlacedWater, causes none.
        const BlockType type = chunk.GetBlockType(BlockPosition::GetAdjacent(p, face));
        if (BlockDatabase::Definition(type).groupType != ItemGroup::Water ||
            type == BlockType::PlayerPlacedWater)
            continue;
        const BlockType fill = face == FaceDirection::Bottom ? BlockType::PlayerPlacedWater : BlockType::Air;
        chunk.SetBlock(p, fill, {.updateMesh = true});
    }
}

}  // namespace Kestrovan
