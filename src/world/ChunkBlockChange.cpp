// A block of the world changing, with everything that follows from it: routing to the chunk
// that holds it, the overwrite rule, lights and spawned objects, attached torches and
// decorations, drops, facing, saving and the relight.
#include <algorithm>

#include <fmt/format.h>

#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "world/BlockLightRequests.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

bool Inside(std::int32_t v, std::int32_t size) {
    return v >= 0 && v < size;
}

bool IsTorch(const Block& definition) {
    return definition.groupType == ItemGroup::Torches;
}

// Facing codes as stored: a FaceDirection, or -1 for a torch hanging from a ceiling.
constexpr auto Hanging = static_cast<FaceDirection>(-1);

void SpawnDropOf(const Block& definition, const Chunk& chunk, std::int32_t x, std::int32_t y,
                 std::int32_t z) {
    definition.SpawnDrops(chunk.Origin() +
                          glm::vec3(static_cast<float>(x), static_cast<float>(y + 1), static_cast<float>(z)));
}

}  // namespace

void Chunk::SetBlock(const BlockPosition& position, BlockType type, SetBlockOptions options) {
    SetBlock(position.x(), position.y(), position.z(), type, options);
}

void Chunk::SetBlock(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                     SetBlockOptions options) {
    bool updateMesh = options.updateMesh;
    bool instant = options.instant;
    const bool overwrite = options.overwrite;
    const bool generationPlacement = options.generationPlacement;
    const bool removeAttached = options.removeAttached;
    const bool suppressUpdate = options.suppressUpdate;
    const bool spawnDrops = options.spawnDrops;
    ChunkRegistry* registry = ChunkRegistry::Instance;
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;

    if (static_cast<std::int32_t>(type) >= static_cast<std::int32_t>(BlockType::Last) ||
        static_cast<std::int32_t>(type) < 0) {
        const auto name = BlockTypeName(type);
        engine::Debug::LogError(
            fmt::format("Adding bad block: {}",
                        name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name)));
        if (registry != nullptr) ++registry->BlockChanges().rejected;
        return;
    }

    // The column first: the ground marker is resolved only by the chunk that holds the column.
    const bool columnInside = Inside(x, width) && Inside(z, width);
    if (columnInside && y == GroundHeight) {
        const std::int32_t ground = GetGroundPosition(x, z);
        if (ground < 0) {
            if (registry != nullptr) ++registry->BlockChanges().rejected;
            return;
        }
        y = ground - indexY;
    }
    if (!columnInside || !Inside(y, height)) {
        if (registry == nullptr) return;
        // Straight to the chunk that holds the block, whatever chunks lie between.
        const bool ground = y == GroundHeight;
        const BlockPosition target(
            ChunkMaths::WrappingAdd(chunkIndex.x(), ChunkMaths::FloorDiv(x, width)),
            ground ? chunkIndex.y()
                   : ChunkMaths::WrappingAdd(chunkIndex.y(), ChunkMaths::FloorDiv(y, height)),
            ChunkMaths::WrappingAdd(chunkIndex.z(), ChunkMaths::FloorDiv(z, width)));
        const std::int32_t localX = ChunkMaths::FloorMod(x, width);
        const std::int32_t localY = ground ? y : ChunkMaths::FloorMod(y, height);
        const std::int32_t localZ = ChunkMaths::FloorMod(z, width);
        bool notFound = true;
        Chunk* chunk = registry->GetChunk(regionIndex, target, notFound);
        if (notFound) chunk = nullptr;
        if (registry->ParkBlockUnlessGenerated(chunk, regionIndex, target, localX, localY, localZ, type,
                                               overwrite)) {
            ++registry->BlockChanges().parked;
            return;
        }
        // The held torches and decorations of a block in another chunk still go and drop there.
        chunk->SetBlock(localX, localY, localZ, type,
                        {.updateMesh = updateMesh,
                         .instant = instant,
                         .overwrite = overwrite,
                         .generationPlacement = generationPlacement,
                         .spawnDrops = spawnDrops});
        return;
    }

    const std::int32_t index = ConvertBlockIndex(x, y, z);
    const auto cell = static_cast<std::size_t>(index);
    const Block& definition = BlockDatabase::Definition(type);
    bool written = false;
    // The column's ground before the change.
    const std::int32_t groundBefore = updateMesh && !generationPlacement ? GetGroundPosition(x, z) : -1;

    if (generationPlacement) {
        // Generation never replaces what stands at or above the ground.
        if (blocks[cell] != BlockType::Uncalculated && indexY + y >= GetGroundPosition(x, z)) return;
        blocks.Set(cell, type);
        written = true;
        reLightChunk = true;
        if (y + 1 < height && GetBlockSimple(x, y + 1, z).isDecoration) {
            SetBlock(BlockPosition(x, y + 1, z), BlockType::Air);
        }
    } else {
        const Block& old = GetBlockSimple(index);
        const bool effectiveOverwrite = overwrite || (type == BlockType::Air && old.isDecoration);
        written = effectiveOverwrite || Block::IsEmptyType(old.type);
        if (written) blocks.Set(cell, type);
        if (written) {
            // A light-giving or object-carrying block replaced by another keeps nothing of its own.
            if (old.type != type && type != BlockType::Air &&
                (old.lightIntensity > 0.0f || old.doesSpawnOnCreate)) {
                if (BlockLightRequests* lights = BlockLightRequests::Current) {
                    const BlockPosition world(indexX + x, indexY + y, indexZ + z);
                    lights->DestroyLightSource(world);
                    lights->DestroyObject(world);
                }
            }
            CheckForLights(index, type, x, y, z);
            CheckForDisabledLights(type, x, y, z);
        }

        if (removeAttached) {
            struct Attached {
                std::int32_t dx, dy, dz;
                FaceDirection facing;
            };
            static constexpr Attached Sides[] = {
                {1, 0, 0, FaceDirection::Right},
                {-1, 0, 0, FaceDirection::Left},
                {0, 0, 1, FaceDirection::Front},
                {0, 0, -1, FaceDirection::Back},
            };
            auto remove = [&](std::int32_t nx, std::int32_t ny, std::int32_t nz, bool torch) {
                // A torch is no decoration: only an overwrite takes it.
                SetBlock(nx, ny, nz, BlockType::Air,
                         {.updateMesh = updateMesh,
                          .instant = instant,
                          .overwrite = torch,
                          .suppressUpdate = true,
                          .spawnDrops = spawnDrops});
            };
            {
                const Block& above = GetBlock(x, y + 1, z);
                const bool torch = IsTorch(above);
                if (!torch || GetBlockDirection(x, y + 1, z) == FaceDirection::Top)
                    remove(x, y + 1, z, torch);
            }
            {
                const Block& below = GetBlock(x, y - 1, z);
                const FaceDirection facing = GetBlockDirection(x, y - 1, z);
                if (IsTorch(below) && (facing == FaceDirection::Bottom || facing == Hanging)) {
                    remove(x, y - 1, z, true);
                }
            }
            for (const Attached& side : Sides) {
                const std::int32_t nx = x + side.dx;
                const std::int32_t nz = z + side.dz;
                if (IsTorch(GetBlock(nx, y, nz)) && GetBlockDirection(nx, y, nz) == side.facing) {
                    remove(nx, y, nz, true);
                }
            }
        } else {
            updateMesh = updateMesh && !suppressUpdate;
            instant = instant && !suppressUpdate;
        }

        if (written && type == BlockType::Air && old.isDecoration) {
            const std::int32_t state = blockState[cell];
            if (state < 0 && spawnDrops)
                SpawnDropOf(BlockDatabase::Definition(static_cast<BlockType>(-state)), *this, x, y, z);
            if (state != 0) blockState.Set(cell, 0);
        }
        if (written && effectiveOverwrite && spawnDrops && Block::IsEmptyType(type) &&
            !Block::IsEmptyType(old.type)) {
            SpawnDropOf(old, *this, x, y, z);
        }
    }

    if (registry != nullptr) {
        if (written) {
            ++registry->BlockChanges().changes;
        } else {
            ++registry->BlockChanges().rejected;
        }
    }
    if (written) {
        // After the write, so a ground search that ran before it cannot store the old height.
        if (registry != nullptr) registry->UpdateHeightMap(regionIndex, chunkIndex, x, z, -1);
        if (y >= maxBlockHeight) MaxBlockHeight(y + 1);
        FaceDirection facing = FaceDirection::Top;
        if (!generationPlacement && definition.customMesh && !IsTorch(definition) && registry != nullptr &&
            registry->PlacingFacing(facing)) {
            blockDirections.Set(cell, facing);
        }
    }

    needsSaved = true;
    if (!updateMesh) return;
    if (registry == nullptr) return;
    // A change at or above the column's ground moves its sky line, which may run through the
    // chunks below.
    const std::int32_t groundAfter =
        written && !generationPlacement ? GroundAfterChange(x, y, z, type, groundBefore) : groundBefore;
    if (groundAfter > groundBefore) DarkenColumnBelow(x, z, groundBefore, groundAfter);
    if (instant) {
        registry->RebuildChunkInstantly(*this, y);
    } else if (!meshNeedsLight) {
        meshNeedsCalculated = false;
        meshNeedsBuilt = false;
        meshNeedsLight = true;
        registry->QueueChunkForLight(*this);
    }
    registry->RunNeighbourChunkChecks(*this, x, y, z, instant);
    if (groundAfter != groundBefore) RelightColumnBelow(std::min(groundBefore, groundAfter), instant);
}

std::int32_t Chunk::GroundAfterChange(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                                      std::int32_t groundBefore) {
    // Worked out from the change where it can be: a block change is frequent, a column search
    // is not cheap.
    const std::int32_t worldY = indexY + y;
    const bool ground = !Block::IsEmptyType(type) && !BlockDatabase::Definition(type).isDecoration;
    if (worldY > groundBefore) return ground && worldY <= HighestGround() ? worldY : groundBefore;
    if (worldY < groundBefore || ground) return groundBefore;
    // The column's top block went: its ground is the next ground block down.
    for (std::int32_t below = y - 1; below >= 0 && indexY + below >= 1; --below) {
        const BlockType t = blocks[static_cast<std::size_t>(ConvertBlockIndex(x, below, z))];
        if (!Block::IsEmptyType(t) && !BlockDatabase::Definition(t).isDecoration) return indexY + below;
    }
    return GetGroundPosition(x, z);
}

void Chunk::DarkenColumnBelow(std::int32_t x, std::int32_t z, std::int32_t fromGround,
                              std::int32_t toGround) {
    // The column's cells that lost the sky keep their old light until their chunk is relit, and
    // the relight of the chunk above pulls light from them across the border: cleared first, the
    // sky cannot come back through them.
    const std::int32_t height = ChunkRegistry::chunkHeight;
    Chunk* below = this;
    while (below->indexY > fromGround + 1) {
        bool notFound = true;
        below = below->GetNeighbourChunk(FaceDirection::Bottom, notFound);
        if (notFound || below == nullptr || below->terrainNeedsGenerated || below->needsRemoved) return;
        const std::int32_t top = std::min(height - 1, toGround - below->indexY);
        for (std::int32_t localY = std::max(0, fromGround + 1 - below->indexY); localY <= top; ++localY)
            below->lightValues.Set(static_cast<std::size_t>(ConvertBlockIndex(x, localY, z)), 0);
    }
}

void Chunk::RelightColumnBelow(std::int32_t lowestGround, bool instant) {
    // Cells of the column between the old and the new ground change from sky to shade or back;
    // those lying in the chunks below this one are theirs to relight. The chunk straight below is
    // already relit by the border check when the change sits on this chunk's floor; a second
    // request is dropped by its queued flag.
    Chunk* below = this;
    while (below->indexY > lowestGround) {
        bool notFound = true;
        below = below->GetNeighbourChunk(FaceDirection::Bottom, notFound);
        if (notFound || below == nullptr || below->terrainNeedsGenerated || below->needsRemoved) return;
        if (instant) {
            ChunkRegistry::RebuildChunkInstantly(*below, -1);
        } else if (!below->meshNeedsLight) {
            below->meshNeedsCalculated = false;
            below->meshNeedsBuilt = false;
            below->meshNeedsLight = true;
            ChunkRegistry::QueueChunkForLight(*below);
        }
    }
}

void Chunk::CheckForLights(std::int32_t, BlockType type, std::int32_t x, std::int32_t y, std::int32_t z) {
    if (type == BlockType::Air) return;
    BlockLightRequests* lights = BlockLightRequests::Current;
    if (lights == nullptr) return;
    const Block& definition = BlockDatabase::Definition(type);
    const BlockRef block(x, y, z, this);
    if (definition.lightIntensity > 0.0f) lights->AddLight(block, definition);
    if (definition.doesSpawnOnCreate) lights->SpawnObject(block, definition);
}

void Chunk::CheckForDisabledLights(BlockType type, std::int32_t x, std::int32_t y, std::int32_t z) {
    BlockLightRequests* lights = BlockLightRequests::Current;
    if (lights == nullptr) return;
    const BlockPosition world(indexX + x, indexY + y, indexZ + z);
    if (type == BlockType::Air) {
        lights->DestroyLightSource(world);
        lights->DestroyObject(world);
    } else if (!BlockDatabase::Definition(type).customMesh) {
        lights->DisableLightData(world, this, BlockPosition(x, y, z));
    }
}

}  // namespace Kestrovan
