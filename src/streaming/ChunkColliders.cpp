// Collision meshes only where the player can reach them: a chunk's colliders copy its geometry
// once more (and Bullet builds a tree over it), which the whole streaming range cannot afford.
#include <cmath>

#include "base/ChunkMaths.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"

namespace Kestrovan {
namespace {

// The player's chunk column in world chunk units, floored; false without a placed player.
bool PlayerColumn(std::int32_t& x, std::int32_t& z) {
    const PlayerLink* player = PlayerLink::Current;
    if (player == nullptr || player->PlayerTransform() == nullptr) return false;
    const glm::vec3 position = player->PlayerTransform()->position();
    const auto width = static_cast<float>(ChunkManager::chunkWidth);
    // Blocks are centred on whole coordinates, so a chunk spans origin - 0.5 to origin + width - 0.5.
    x = static_cast<std::int32_t>(std::floor((position.x + 0.5f) / width));
    z = static_cast<std::int32_t>(std::floor((position.z + 0.5f) / width));
    return true;
}

bool Near(const Chunk& chunk, std::int32_t x, std::int32_t z, std::int32_t range) {
    const std::int32_t cx = ChunkMaths::FloorDiv(chunk.indexX, ChunkManager::chunkWidth);
    const std::int32_t cz = ChunkMaths::FloorDiv(chunk.indexZ, ChunkManager::chunkWidth);
    return std::abs(cx - x) <= range && std::abs(cz - z) <= range;
}

void DropColliders(Chunk& chunk) {
    for (auto* list : {&Streamed(chunk).solidMeshData, &Streamed(chunk).triggerMeshData}) {
        for (const auto& mesh : *list) {
            if (mesh && mesh->vertexCount() > 0) mesh->Clear();
        }
    }
    for (auto* list : {&Streamed(chunk).meshColliders, &Streamed(chunk).triggerMeshColliders}) {
        for (engine::MeshCollider* collider : *list) {
            if (collider != nullptr) collider->SetEnabled(false);
        }
    }
}

}  // namespace

bool ChunkManager::WantsColliders(const Chunk& chunk) const {
    std::int32_t x = 0;
    std::int32_t z = 0;
    return !PlayerColumn(x, z) || Near(chunk, x, z, colliderRange);
}

void ChunkManager::UpdateCollidersNearPlayer() {
    std::int32_t x = 0;
    std::int32_t z = 0;
    if (!PlayerColumn(x, z)) return;
    // The walk only matters when the player changed column; placement sets new chunks itself.
    if (colliderColumnKnown && x == colliderColumnX && z == colliderColumnZ) return;
    colliderColumnKnown = true;
    colliderColumnX = x;
    colliderColumnZ = z;
    for (Chunk* chunk : RegisteredChunks()) {
        if (chunk == nullptr || chunk->needsRemoved) continue;
        const bool near = Near(*chunk, x, z, colliderRange);
        if (near == Streamed(*chunk).collidersNearPlayer) continue;
        Streamed(*chunk).collidersNearPlayer = near;
        if (!near) {
            DropColliders(*chunk);
            continue;
        }
        // A built chunk's collision meshes were left empty: its mesh is worked out again. One
        // still on its way through the pipeline fills them when it gets there.
        if (!chunk->beenBuilt || chunk->meshNeedsLight || chunk->meshNeedsCalculated || chunk->meshNeedsBuilt)
            continue;
        chunk->meshNeedsCalculated = true;
        AddToCalculateMeshQueue(*chunk, 0);
    }
}

}  // namespace Kestrovan
