/*
 * Collects, while blocks are being removed, which rows of which chunks need a new mesh, and
 * rebuilds them only after the last removal. ExplodeAtPosition walks a cube of cells, keeps the
 * ball inside it, and passes the touched rows through AddRow and AddNeighbourIfOnBorder into one
 * shared set of targets. That set is reset at the start of the next explosion, not at the end of
 * this one, which is what lets RowsRebuilt report on it afterwards.
 */
#include "gameplay/Explosions.h"

#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "engine/core/Random.h"
#include "gameplay/BlockOperations.h"
#include "generation/MathUtility.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {

Explosions& Explosions::Buffers() {
    // The rows lists keep their storage from one explosion to the next.
    static Explosions buffers;
    return buffers;
}

Explosions::Target& Explosions::TargetFor(Chunk& chunk) {
    for (std::size_t i = 0; i < targetsUsed; ++i) {
        if (targets[i]->chunk == &chunk) return *targets[i];
    }
    // Entries past targetsUsed are leftovers kept for reuse. Each Target sits behind its own
    // pointer, so a reference handed out stays valid when the vector grows.
    if (targetsUsed == targets.size()) targets.push_back(std::make_unique<Target>());
    Target& target = *targets[targetsUsed++];
    target.chunk = &chunk;
    target.rows.Clear();
    return target;
}

void Explosions::AddRow(Chunk& chunk, std::int32_t row) {
    Target& target = TargetFor(chunk);
    if (!target.rows.Contains(row)) target.rows.Add(row);
}

void Explosions::AddNeighbourIfOnBorder(Chunk& chunk, bool onBorder, FaceDirection face, std::int32_t row) {
    if (!onBorder) return;
    bool notFound = true;
    Chunk* neighbour = chunk.GetNeighbourChunk(face, notFound);
    if (notFound || neighbour == nullptr) return;
    // The neighbour's own row that touches the changed block.
    AddRow(*neighbour, row);
}

void Explosions::ExplodeAtPosition(const glm::vec3& point, float size, float dropThreshold) {
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return;
    bool notFound = true;
    Chunk* centreChunk = manager->GetChunkAtPosition(point, notFound);
    if (notFound || centreChunk == nullptr) return;
    Explosions& self = Buffers();
    self.targetsUsed = 0;
    const BlockPosition c = centreChunk->PositionToBlockIndex(point);
    // Half the size, rounded up, bounds the cube: size 4 gives r = 2 and offsets -2 to 1 on each
    // axis.
    const std::int32_t r = static_cast<std::int32_t>(std::ceil(size * 0.5f));
    const std::function<bool()> flip =
        coin ? coin : [] { return MathUtility::CoinFlip(GameData::mainThreadRandom); };
    const std::function<float()> drop =
        draw ? draw : [] { return engine::Random::Global().Range(0.0f, 1.0f); };
    for (std::int32_t dy = -r; dy < r; ++dy) {
        for (std::int32_t dz = -r; dz < r; ++dz) {
            for (std::int32_t dx = -r; dx < r; ++dx) {
                // A new flip for every cell roughens the edge of the ball.
                const float limit = flip() ? size + 1.0f : size;
                // Squared distance against the limit: with size 4, offset (-1, -1, -1) gives 3 and
                // always goes, while (-2, 0, 0) gives 4 and goes only when the flip raises the
                // limit to 5.
                if (static_cast<float>(dx * dx + dy * dy + dz * dz) >= limit) continue;
                // Starts from the centre chunk again for every cell, since CheckForOverflows may
                // move chunk and the indices on to a neighbour.
                Chunk* chunk = centreChunk;
                std::int32_t x = c.x() + dx;
                std::int32_t y = c.y() + dy;
                std::int32_t z = c.z() + dz;
                if (!ChunkManager::CheckForOverflows(chunk, x, y, z)) continue;
                self.AddRow(*chunk, y);
                self.AddNeighbourIfOnBorder(*chunk, x == 0, FaceDirection::Left, y);
                self.AddNeighbourIfOnBorder(*chunk, x == ChunkManager::ChunkWidthMinus1, FaceDirection::Right,
                                            y);
                self.AddNeighbourIfOnBorder(*chunk, z == ChunkManager::ChunkWidthMinus1, FaceDirection::Front,
                                            y);
                self.AddNeighbourIfOnBorder(*chunk, z == 0, FaceDirection::Back, y);
                // Across a vertical border the touching row differs: row 0 of the chunk above, the
                // last row of the chunk below.
                self.AddNeighbourIfOnBorder(*chunk, y == ChunkManager::ChunkHeightMinus1, FaceDirection::Top,
                                            0);
                self.AddNeighbourIfOnBorder(*chunk, y == 0, FaceDirection::Bottom,
                                            ChunkManager::ChunkHeightMinus1);
                const Block& definition = chunk->GetBlockSimple(Chunk::ConvertBlockIndex(x, y, z));
                // With draws spread evenly from 0 to 1, a threshold of 0.75 lets about one block
                // in four drop.
                BlockOperations::RemoveBlock(definition, BlockRef(x, y, z, chunk), BlockType::Air, false,
                                             drop() > dropThreshold);
            }
        }
    }
    for (std::size_t i = 0; i < self.targetsUsed; ++i) {
        Target& target = *self.targets[i];
        Streamed(*target.chunk).RebuildMeshInstantly(target.rows);
    }
}

std::vector<std::int32_t> Explosions::RowsRebuilt(const Chunk& chunk) {
    const Explosions& self = Buffers();
    std::vector<std::int32_t> rows;
    for (std::size_t i = 0; i < self.targetsUsed; ++i) {
        const Target& target = *self.targets[i];
        // Compares addresses only, so the stored chunk pointer is not followed here.
        if (target.chunk != &chunk) continue;
        for (std::int32_t r = 0; r < target.rows.Count(); ++r) rows.push_back(target.rows[r]);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace Kestrovan
