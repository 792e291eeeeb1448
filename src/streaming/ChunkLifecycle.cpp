// A chunk object's life: placed (Reset), flagged for removal, removed on the main thread and
// given back to the pool; loading its stored record; placing the player on its starting chunk.
#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "saving/RegionData.h"
#include "saving/SaveLoadChunks.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/StartingColumnSearch.h"
#include "world/WorldSettings.h"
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

namespace {

// Puts the player at its start once the search has an answer.
void PlaceAtStart(ChunkManager& manager, const GameData& gameData, PlayerLink& player) {
    // Every chunk built asks again until the start is settled: the search may wait for the
    // chunks around the starting one.
    bool notFound = true;
    Chunk* start = manager.GetChunk(gameData.playerStartingRegion, gameData.playerStartingChunk, notFound);
    if (notFound || start == nullptr || !start->beenBuilt) return;
    static StartingColumnSearch search;
    const std::int32_t seaLevel = WorldSettings::Instance != nullptr ? WorldSettings::Instance->seaLevel : 86;
    const StartingColumnSearch::Result found =
        search.Search(manager, *start, seaLevel, engine::Time::realtimeSinceStartup());
    if (found.outcome == StartingColumnSearch::Outcome::Waiting) return;
    if (found.outcome == StartingColumnSearch::Outcome::Found) {
        player.MoveToReadyPosition(found.chunk, found.position);
        return;
    }
    engine::Debug::LogWarning(
        fmt::format("No dry ground in region {} near chunk {}: the start gets a block of its own",
                    start->regionIndex.ToString(), start->ToString()));
    // Without a chunk the player writes a block at the middle of the starting chunk.
    player.MoveToReadyPosition(nullptr, BlockPosition(0, 0, 0));
}

}  // namespace

void Chunk::RunStartingWorldChecks() {
    ChunkManager* manager = ChunkManager::Instance;
    // The player is a scene object: only the main thread may move it.
    if (manager == nullptr || std::this_thread::get_id() != manager->mainThread) return;
    const GameData* gameData = GameData::Instance;
    PlayerLink* player = PlayerLink::Current;
    if (gameData == nullptr || !gameData->playerSpawned || player == nullptr) return;
    if (!player->InStartingPosition()) PlaceAtStart(*manager, *gameData, *player);
    player->CheckAndSpawnIntoWorld();
}

}  // namespace Kestrovan
