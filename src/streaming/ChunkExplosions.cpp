// Explosions: a rough ball of blocks removed through the normal block removal, every touched
// chunk rebuilt at once for the rows it lost.
#include <cmath>

#include "blocks/Block.h"
#include "engine/core/Random.h"
#include "generation/MathUtility.h"
#include "saving/GameData.h"
#include "streaming/BlockOperations.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {

// Looks for the chunk among the first explosionTargetsUsed entries, then takes the next one.
// Entries past that count are left from earlier explosions and are reused, so the list grows only
// when every entry is taken. They are held by pointer, so a returned reference stays valid when
// the list grows.
ChunkManager::ExplosionTarget& ChunkManager::ExplosionTargetFor(Chunk& chunk) {
    for (std::size_t i = 0; i < explosionTargetsUsed; ++i) {
        if (explosionTargets[i]->chunk == &chunk) return *explosionTargets[i];
    }
    if (explosionTargetsUsed == explosionTargets.size())
        explosionTargets.push_back(std::make_unique<ExplosionTarget>());
    ExplosionTarget& target = *explosionTargets[explosionTargetsUsed++];
    // A reused entry still names its old chunk and rows, so both are replaced here.
    target.chunk = &chunk;
    target.rows.Clear();
    return target;
}

void ChunkManager::AddExplosionRow(Chunk& chunk, std::int32_t row) {
    ExplosionTarget& target = ExplosionTargetFor(chunk);
    if (!target.rows.Contains(row)) target.rows.Add(row);
}

void ChunkManager::AddNeighbourIfOnBorder(Chunk& chunk, bool onBorder, FaceDirection face, std::int32_t row) {
    if (!onBorder) return;
    bool notFound = true;
    Chunk* neighbour = chunk.GetNeighbourChunk(face, notFound);
    if (notFound || neighbour == nullptr) return;
    // The neighbour's own row that touches the changed block.
    AddExplosionRow(*neighbour, row);
}

void ChunkManager::ExplodeAtPosition(const glm::vec3& point, float size, float dropThreshold) {
    bool notFound = true;
    Chunk* centreChunk = GetChunkAtPosition(point, notFound);
    if (notFound || centreChunk == nullptr) return;
    explosionTargetsUsed = 0;
    const BlockPosition c = centreChunk->PositionToBlockIndex(point);
    const std::int32_t r = static_cast<std::int32_t>(std::ceil(size * 0.5f));
    // The coin is flipped once for each cell of the cube, before the distance test: size 4 gives r
    // = 2 and 4 * 4 * 4 = 64 flips. The draw is made only for cells that are removed. A size of
    // zero or less visits no cell.
    std::function<bool()> coin =
        explosionCoin ? explosionCoin : [] { return MathUtility::CoinFlip(GameData::mainThreadRandom); };
    std::function<float()> draw =
        explosionDraw ? explosionDraw : [] { return engine::Random::Global().Range(0.0f, 1.0f); };
    for (std::int32_t dy = -r; dy < r; ++dy) {
        for (std::int32_t dz = -r; dz < r; ++dz) {
            for (std::int32_t dx = -r; dx < r; ++dx) {
                // A new flip for every cell roughens the edge of the ball.
                const float limit = coin() ? size + 1.0f : size;
                // The squared distance is held against size itself, not its square. With size 4,
                // an offset of (1, 1, 1) gives 3 and always goes, while (-2, 0, 0) gives 4 and
                // goes only when the flip raised the limit to 5.
                if (static_cast<float>(dx * dx + dy * dy + dz * dz) >= limit) continue;
                Chunk* chunk = centreChunk;
                std::int32_t x = c.x() + dx;
                std::int32_t y = c.y() + dy;
                std::int32_t z = c.z() + dz;
                if (!CheckForOverflows(chunk, x, y, z)) continue;
                AddExplosionRow(*chunk, y);
                AddNeighbourIfOnBorder(*chunk, x == 0, FaceDirection::Left, y);
                AddNeighbourIfOnBorder(*chunk, x == ChunkWidthMinus1, FaceDirection::Right, y);
                AddNeighbourIfOnBorder(*chunk, z == ChunkWidthMinus1, FaceDirection::Front, y);
                AddNeighbourIfOnBorder(*chunk, z == 0, FaceDirection::Back, y);
                // Across a side the neighbour's row has the same y; above and below it is the
                // opposite end, row 0 or the last row.
                AddNeighbourIfOnBorder(*chunk, y == ChunkHeightMinus1, FaceDirection::Top, 0);
                AddNeighbourIfOnBorder(*chunk, y == 0, FaceDirection::Bottom, ChunkHeightMinus1);
                const Block& definition = chunk->GetBlockSimple(Chunk::ConvertBlockIndex(x, y, z));
                BlockOperations::RemoveBlock(definition, BlockRef(x, y, z, chunk), BlockType::Air, false,
                                             draw() > dropThreshold);
            }
        }
    }
    // Rebuilding waits until all blocks are gone, so a chunk that lost many blocks is rebuilt once
    // with its whole set of rows.
    for (std::size_t i = 0; i < explosionTargetsUsed; ++i) {
        ExplosionTarget& target = *explosionTargets[i];
        Streamed(*target.chunk).RebuildMeshInstantly(target.rows);
    }
}

}  // namespace Kestrovan
