/*
 * Looks for a dark spawn spot by trying random horizontal directions round a point until one works
 * or the attempts run out. Each try resolves the loaded chunk and tests the block just above the
 * ground when the candidate is dark and not below the ground row; otherwise it scans the
 * candidate's column within that one chunk. The scans work on the flat block index, where one
 * block up or down is a step of squaredWidth.
 */
#include "creatures/EnemyPlacementManager.h"

#include <algorithm>
#include <cmath>

#include "base/BlockPosition.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "blocks/BlockType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "generation/MathUtility.h"
#include "player/Player.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// Attempts after a lit surface spot, and after any other failure, before the search gives up.
constexpr std::int32_t LastAttemptAfterLitSurface = 4;
// Both limits are attempt numbers counted from 0, so a search makes at most six tries.
constexpr std::int32_t LastAttempt = 5;

bool Free(BlockType type) {
    return type == BlockType::Uncalculated || type == BlockType::Air;
}

std::int32_t BlockCount(const Chunk& chunk) {
    return static_cast<std::int32_t>(chunk.blocks.size());
}

bool Inside(const Chunk& chunk, std::int32_t index) {
    return index >= 0 && index < BlockCount(chunk);
}

bool FreeAt(const Chunk& chunk, std::int32_t index) {
    return Free(chunk.blocks[static_cast<std::size_t>(index)]);
}

// A chunk without light marks yet has no lit block.
bool DarkAt(const Chunk& chunk, std::int32_t index) {
    const auto i = static_cast<std::size_t>(index);
    return i >= chunk.containsLight.size() || !chunk.containsLight[i];
}

// Generated and not on its way out: an ungenerated chunk reads as all free.
bool Ready(const Chunk& chunk) {
    return !chunk.terrainNeedsGenerated.load() && !chunk.needsRemoved.load() && !chunk.beenRemoved.load() &&
           !chunk.blocks.empty();
}

// Without a block database no decoration can be recognised, so just the free types pass.
bool Passable(BlockType type) {
    if (Free(type)) return true;
    const BlockDatabase* database = BlockDatabase::Instance;
    return database != nullptr && database->GetBlock(type).isDecoration;
}

glm::vec2 RandomDirection(engine::Random& random) {
    // A point in the unit disc, as a direction; the centre (almost never drawn) points along x.
    glm::vec2 p;
    // Points outside the disc are drawn again, because normalising points from the whole square
    // would favour the diagonals.
    do {
        p = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (p.x * p.x + p.y * p.y > 1.0f);
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    return length > 0.0f ? p / length : glm::vec2(1.0f, 0.0f);
}

}  // namespace

void EnemyPlacementManager::Awake() {
    Instance = this;
}

void EnemyPlacementManager::OnDestroy() {
    // An instance that has registered since then stays in place.
    if (Instance == this) Instance = nullptr;
}

SpawnPlacement EnemyPlacementManager::GetSpawnPositionNearPlayer(float distance) {
    const Player* player = Player::Instance;
    if (player == nullptr) {
        // Counted here because the search that normally counts is not reached without a player.
        ++searches;
        ++failures;
        return {};
    }
    return GetSpawnPositionNear(player->transform().position(), distance);
}

SpawnPlacement EnemyPlacementManager::GetSpawnPositionNear(const glm::vec3& origin, float distance) {
    ++searches;
    // The loop has no condition of its own: it ends by a found spot or by the limit chosen from
    // this try's outcome. A lit surface on attempt 4 gives up, while a failure on attempt 4 still
    // gets attempt 5.
    for (std::int32_t attempt = 0;; ++attempt) {
        ++attempts;
        const glm::vec2 direction = RandomDirection(random);
        // The offset is horizontal, so the candidate keeps the origin's height: direction (0.6,
        // 0.8) at distance 16 moves it by (9.6, 0, 12.8).
        const glm::vec3 point = origin + glm::vec3(direction.x, 0.0f, direction.y) * distance;
        glm::vec3 spot = point;
        const Attempt outcome = Try(point, spot);
        if (outcome == Attempt::Found) return {spot, true};
        const std::int32_t last = outcome == Attempt::LitSurface ? LastAttemptAfterLitSurface : LastAttempt;
        if (attempt >= last) {
            ++failures;
            return {point, false};
        }
    }
}

// Writes spot when it returns Found and leaves it alone otherwise. LitSurface is kept apart from
// Failed because it has the lower attempt limit.
EnemyPlacementManager::Attempt EnemyPlacementManager::Try(const glm::vec3& point, glm::vec3& spot) {
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    if (registry == nullptr) return Attempt::Failed;
    bool notFound = false;
    Chunk* chunk = registry->GetChunkAtPosition(point, notFound);
    if (chunk == nullptr || notFound || !Ready(*chunk)) return Attempt::Failed;

    const BlockPosition block = chunk->PositionToBlockIndex(point);
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    if (block.x() < 0 || block.x() >= width || block.z() < 0 || block.z() >= width || block.y() < 0 ||
        block.y() >= height)
        return Attempt::Failed;
    std::int32_t index = Chunk::ConvertBlockIndex(block);
    if (!Inside(*chunk, index)) return Attempt::Failed;

    // The ground is a world height; the chunk's rows start at indexY.
    const std::int32_t ground = chunk->GetGroundPosition(block.x(), block.z());
    if (ground < 0) return Attempt::Failed;  // nothing to stand on in this column
    // Ground 70 in a chunk with indexY 64 is row 6. The row can be negative or past the top when
    // the ground lies in another chunk of the column.
    const std::int32_t groundRow = ground - chunk->indexY;

    // A candidate that is below the ground, or is itself lit, goes on to the column scans instead.
    if (block.y() >= groundRow && DarkAt(*chunk, index)) {
        // Just above the ground, which may lie in the chunk below or above this one.
        Chunk* surfaceChunk = chunk;
        // Row groundRow + 1 may lie outside this chunk, so the overflow check gets its own copies
        // of chunk and coordinates, and the resulting chunk must pass Ready as well.
        std::int32_t x = block.x(), y = groundRow + 1, z = block.z();
        if (!ChunkRegistry::CheckForOverflows(surfaceChunk, x, y, z) || !Ready(*surfaceChunk))
            return Attempt::Failed;
        const std::int32_t surface = Chunk::ConvertBlockIndex(x, y, z);
        if (!Inside(*surfaceChunk, surface)) return Attempt::Failed;
        if (!DarkAt(*surfaceChunk, surface)) return Attempt::LitSurface;
        spot = surfaceChunk->BlockIndexToPosition(x, y, z);
        return Attempt::Found;
    }

    // Up to the ground row, held inside the chunk.
    const std::int32_t limit =
        Chunk::ConvertBlockIndex(block.x(), std::clamp(groundRow, 0, height), block.z());
    // Heads scans down first, tails up first; the other way is the second chance.
    const bool downFirst = MathUtility::CoinFlip(random);
    std::int32_t found = index;
    bool ok = downFirst ? ScanDownForSpace(*chunk, found) : ScanUpForSpace(*chunk, found, limit);
    if (!ok) {
        // A scan may have moved found before failing, so the second one has to start from the
        // candidate's block again.
        found = index;
        ok = downFirst ? ScanUpForSpace(*chunk, found, limit) : ScanDownForSpace(*chunk, found);
    }
    if (!ok) return Attempt::Failed;
    spot = chunk->BlockIndexToPosition(Chunk::ConvertBlockIndex(found));
    return Attempt::Found;
}

bool EnemyPlacementManager::ScanDownForSpace(const Chunk& chunk, std::int32_t& index) {
    if (!Inside(chunk, index)) return false;
    const std::int32_t layer = ChunkRegistry::squaredWidth;
    for (std::int32_t k = index; k >= 1; k -= layer) {
        if (FreeAt(chunk, k) && DarkAt(chunk, k)) {
            // The first dark space decides: its upper block must be free too.
            index = k;
            // A dark space one block high ends the scan as a failure, with index already moved to
            // it; nothing further down is looked at. An upper block beyond the chunk's top also
            // fails.
            return Inside(chunk, k + layer) && FreeAt(chunk, k + layer);
        }
    }
    return false;
}

// Walks up to the first dark free block or to limit, which must lie in the same column. The block
// at limit is still tested: from row 3 with limit row 5, rows 3 and 4 are passed in the loop and
// row 5 is judged by the checks after it. A start at or above limit tests just its own block.
bool EnemyPlacementManager::ScanUpForSpace(const Chunk& chunk, std::int32_t& index, std::int32_t limit) {
    if (!Inside(chunk, index)) return false;
    const std::int32_t layer = ChunkRegistry::squaredWidth;
    std::int32_t k = index;
    while (k < limit && Inside(chunk, k) && !(FreeAt(chunk, k) && DarkAt(chunk, k))) k += layer;
    index = k;
    if (!Inside(chunk, k) || !Inside(chunk, k + layer)) return false;
    return FreeAt(chunk, k) && DarkAt(chunk, k) && FreeAt(chunk, k + layer);
}

// Checks a spot independently of how it was found. Light is tested at the feet alone, and a
// missing registry or chunk counts as unfit.
bool EnemyPlacementManager::IsDarkStandingSpot(const glm::vec3& worldBlock) {
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    if (registry == nullptr) return false;
    bool notFound = false;
    Chunk* chunk = registry->GetChunkAtPosition(worldBlock, notFound);
    if (chunk == nullptr || notFound) return false;
    const BlockPosition block = chunk->PositionToBlockIndex(worldBlock);
    Chunk* feetChunk = chunk;
    std::int32_t x = block.x(), y = block.y(), z = block.z();
    if (!ChunkRegistry::CheckForOverflows(feetChunk, x, y, z)) return false;
    const std::int32_t feet = Chunk::ConvertBlockIndex(x, y, z);
    if (!Inside(*feetChunk, feet) || !DarkAt(*feetChunk, feet)) return false;
    if (!Passable(feetChunk->blocks[static_cast<std::size_t>(feet)])) return false;
    // Asked by coordinates, since the block above the top row has no index in this chunk's array.
    return Passable(feetChunk->GetBlockType(x, y + 1, z));
}

}  // namespace Kestrovan
