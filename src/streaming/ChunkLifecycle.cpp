// A chunk object's life: placed (Reset), flagged for removal, removed on the main thread and
// given back to the pool; loading its stored record; placing the player on its starting chunk.
#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "saving/RegionData.h"
#include "saving/SaveLoadChunks.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "saving/GameData.h"
#include "world/PlayerLink.h"

namespace Kestrovan {

void Chunk::Reset(const BlockPosition& region, const BlockPosition& index, std::int32_t priority) {
    ChunkManager* manager = ChunkManager::Instance;
    {
        // A worker that picked this object from a stale queue entry finishes first.
        std::lock_guard work(workLock);
        // Flags of the previous place must not leak into this one: a stale meshNeedsBuilt would
        // count an empty sky chunk as built.
        meshNeedsLight = false;
        meshNeedsCalculated = false;
        meshNeedsBuilt = false;
        loadCollisionMeshes = false;
        checkLights = false;
        keepStoredData = false;
        // A job still lent to the previous place would stay busy for ever.
        if (manager != nullptr) manager->ReleaseMeshBuilder(*this);
        if (!Place(region, index, priority)) return;
        if (GetComponent<Chunk>() != nullptr) transform().SetPosition(Origin());
        collidersNearPlayer = manager == nullptr || manager->WantsColliders(*this);
    }
    if (manager == nullptr) return;
    ++manager->Stats().placed;
    manager->RegisterTerrainNeedsSpawned(*this, priority);
}

void Chunk::FlagToRemove() {
    needsRemoved = true;
    spawnPriority = ChunkManager::Instance ? ChunkManager::Instance->ClampLevel(1) : 1;
    if (ChunkManager::Instance) ChunkManager::Instance->AddToUpdateQueue(*this);
}

bool Chunk::RunRemovalStep() {
    if (beenRemoved) return false;
    ChunkManager* manager = ChunkManager::Instance;
    try {
        bool handedToSaving = false;
        // A chunk whose stored record would not load keeps that record: it is never saved over it.
        if (needsSaved && !keepStoredData && SaveLoadChunks::Instance != nullptr) {
            SaveLoadChunks::Instance->Save(this);
            handedToSaving = true;
        }
        if (manager != nullptr) {
            manager->UnregisterChunk(*this);
            manager->ReleaseMeshBuilder(*this);
            for (std::int32_t slot : rendererOcclusionIndexes) manager->DeactivateRendererOf(*this, slot);
        }
        beenRemoved = true;
        if (manager != nullptr) {
            ++manager->Stats().released;
            // Saved chunks come back through the saving service once written; the others now.
            if (!handedToSaving) manager->ReturnChunkToPool(*this);
        }
    } catch (const std::exception& failure) {
        engine::Debug::LogError(fmt::format("{}, at Kestrovan::Chunk::RunRemovalStep", failure.what()));
    }
    return false;
}

void Chunk::ReleasePooledObjects() {
    // Herds return to their own pool once it exists.
    herds.clear();
    // The slices' lights go back to the spawning service: the chunk comes back elsewhere.
    for (ChunkSubMesh* helper : subMeshHelpers) {
        if (helper != nullptr) helper->ReleaseResources();
    }
    // A chunk waiting in the pool holds no blocks and no geometry: it is given both anew when
    // it is placed and built again.
    ReleaseBlockData();
    ClearMeshes();
    std::vector<Biomes::Biome*>().swap(biomeData);
    std::vector<std::int32_t>().swap(rainfallData);
    std::vector<std::int32_t>().swap(temperatureData);
}

Chunk::StoredData Chunk::TryLoadBlockData() {
    SaveLoadChunks* loader = SaveLoadChunks::Instance;
    if (loader == nullptr) return StoredData::None;
    if (loader->Load(*this)) return StoredData::Loaded;
    RegionData* regions = RegionData::Instance;
    ChunkRecord record;
    // A region whose file cannot be read: what it held for this chunk is unknown, so the
    // terrain made now only stands in for it.
    if (regions != nullptr && regions->IsProtected(regionIndex)) return StoredData::Corrupt;
    if (regions == nullptr || !regions->TryGetChunkRecord(regionIndex, chunkIndex, record)) return StoredData::None;
    // The loader has logged why the record is unusable.
    engine::Debug::LogWarning(fmt::format("Chunk {} of region {} is generated instead; its stored data is kept",
                                          ToString(), regionIndex.ToString()));
    return StoredData::Corrupt;
}

void Chunk::RunStartingWorldChecks() {
    const ChunkManager* manager = ChunkManager::Instance;
    // The player is a scene object: only the main thread may move it.
    if (manager == nullptr || std::this_thread::get_id() != manager->mainThread) return;
    const GameData* gameData = GameData::Instance;
    PlayerLink* player = PlayerLink::Current;
    if (gameData == nullptr || !gameData->playerSpawned || player == nullptr) return;
    if (!player->InStartingPosition() && chunkIndex == gameData->playerStartingChunk &&
        regionIndex == gameData->playerStartingRegion) {
        if (const std::optional<BlockPosition> start = FindStartingPosition()) {
            player->MoveToReadyPosition(this, *start);
            player->CheckAndSpawnIntoWorld();
            return;
        }
        // No dry column: the ground of the middle column, else the chunk's floor.
        const std::int32_t x = ChunkManager::HalfChunkWidth;
        const std::int32_t z = ChunkManager::HalfChunkWidth;
        std::int32_t ground = -1;
        for (std::int32_t y = ChunkManager::ChunkHeightMinus1; y >= 0 && ground < 0; --y) {
            const BlockType type = GetBlockTypeSimple(x, y, z);
            if (type != BlockType::Air && type != BlockType::Uncalculated) ground = y;
        }
        if (ground >= 0) player->MoveToReadyPosition(this, BlockPosition(x, ground + 1, z));
        else player->MoveToReadyPosition(nullptr, BlockPosition(0, 0, 0));
    }
    player->CheckAndSpawnIntoWorld();
}

}  // namespace Kestrovan
