// A chunk object's life: placed (Reset), flagged for removal, removed on the main thread and
// given back to the pool; loading its stored record; placing the player on its starting chunk.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "saving/ChunkHerds.h"
#include "saving/GameData.h"
#include "saving/RegionData.h"
#include "saving/SaveLoadChunks.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/StartingColumnSearch.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockLightRequests.h"
#include "world/PlayerLink.h"
#include "world/WorldSettings.h"

namespace Kestrovan {

StreamedChunk::StreamedChunk(Chunk& owner) : chunk(owner) {
    const auto count = static_cast<std::size_t>(ChunkRegistry::meshCount);
    usingPrimitiveCollider.assign(count, false);
    rendererOcclusionIndexes.assign(count, 0);
}

StreamedChunk& Streamed(Chunk& chunk) {
    if (ChunkExtension* part = chunk.Extension()) return static_cast<StreamedChunk&>(*part);
    return static_cast<StreamedChunk&>(chunk.InstallExtension(new StreamedChunk(chunk)));
}

const StreamedChunk& Streamed(const Chunk& chunk) {
    return Streamed(const_cast<Chunk&>(chunk));
}

void StreamedChunk::OnPlace() {
    usingCombinedMesh = true;
    usingSplitMeshes = false;
    meshShown = false;
    meshManager = nullptr;
    std::fill(usingPrimitiveCollider.begin(), usingPrimitiveCollider.end(), false);
    if (weatherEffect != nullptr) weatherEffect->Stop();
}

void StreamedChunk::Reset(const BlockPosition& region, const BlockPosition& index, std::int32_t priority) {
    ChunkManager* manager = ChunkManager::Instance();
    {
        // A worker that picked this object from a stale queue entry finishes first.
        std::lock_guard work(chunk.workLock);
        // Flags of the previous place must not leak into this one: a stale meshNeedsBuilt would
        // count an empty sky chunk as built.
        chunk.meshNeedsLight = false;
        chunk.meshNeedsCalculated = false;
        chunk.meshNeedsBuilt = false;
        chunk.loadCollisionMeshes = false;
        chunk.checkLights = false;
        chunk.keepStoredData = false;
        // A job still lent to the previous place would stay busy for ever.
        if (manager != nullptr) manager->ReleaseMeshBuilder(chunk);
        if (!chunk.Place(region, index, priority)) return;
        if (chunk.GetComponent<Chunk>() != nullptr) chunk.transform().SetPosition(chunk.Origin());
        collidersNearPlayer = manager == nullptr || manager->WantsColliders(chunk);
    }
    if (manager == nullptr) return;
    ++manager->Stats().placed;
    manager->RegisterTerrainNeedsSpawned(chunk, priority);
}

void StreamedChunk::FlagToRemove() {
    chunk.needsRemoved = true;
    chunk.spawnPriority = ChunkManager::Instance() ? ChunkManager::Instance()->ClampLevel(1) : 1;
    if (ChunkManager::Instance()) ChunkManager::Instance()->AddToUpdateQueue(chunk);
}

bool StreamedChunk::RunRemovalStep() {
    if (chunk.beenRemoved) return false;
    ChunkManager* manager = ChunkManager::Instance();
    try {
        bool handedToSaving = false;
        // A chunk whose stored record would not load keeps that record: it is never saved over it.
        if (chunk.needsSaved && !chunk.keepStoredData && SaveLoadChunks::Instance != nullptr) {
            SaveLoadChunks::Instance->Save(&chunk);
            handedToSaving = true;
        }
        if (manager != nullptr) {
            manager->UnregisterChunk(chunk);
            manager->ReleaseMeshBuilder(chunk);
            for (std::int32_t slot : rendererOcclusionIndexes) manager->DeactivateRendererOf(chunk, slot);
        }
        chunk.beenRemoved = true;
        if (manager != nullptr) {
            ++manager->Stats().released;
            // Saved chunks come back through the saving service once written; the others now.
            if (!handedToSaving) manager->ReturnChunkToPool(chunk);
        }
    } catch (const std::exception& failure) {
        engine::Debug::LogError(
            fmt::format("{}, at Kestrovan::StreamedChunk::RunRemovalStep", failure.what()));
    }
    return false;
}

void StreamedChunk::ReleasePooledObjects() {
    // The herds and their members go back to their pools before the slices.
    if (ChunkHerds* herds = ChunkHerds::Current.load(std::memory_order_acquire))
        herds->ClearHerds(chunk);
    else
        chunk.herds.clear();
    if (BlockLightRequests* service = BlockLightRequests::Current) service->ReleaseChunkObjects(chunk);
    // The slices' lights go back to the spawning service: the chunk comes back elsewhere.
    for (ChunkSubMesh* helper : subMeshHelpers) {
        if (helper != nullptr) helper->ReleaseResources();
    }
    // A chunk waiting in the pool holds no blocks and no geometry: it is given both anew when
    // it is placed and built again.
    chunk.ReleaseBlockData();
    ClearMeshes();
    std::vector<Biomes::Biome*>().swap(chunk.biomeData);
    std::vector<std::int32_t>().swap(chunk.rainfallData);
    std::vector<std::int32_t>().swap(chunk.temperatureData);
}

StreamedChunk::StoredData StreamedChunk::TryLoadBlockData() {
    SaveLoadChunks* loader = SaveLoadChunks::Instance;
    if (loader == nullptr) return StoredData::None;
    if (loader->Load(chunk)) return StoredData::Loaded;
    RegionData* regions = RegionData::Instance;
    ChunkRecord record;
    // A region whose file cannot be read: what it held for this chunk is unknown, so the
    // terrain made now only stands in for it.
    if (regions != nullptr && regions->IsProtected(chunk.regionIndex)) return StoredData::Corrupt;
    if (regions == nullptr || !regions->TryGetChunkRecord(chunk.regionIndex, chunk.chunkIndex, record))
        return StoredData::None;
    // The loader has logged why the record is unusable.
    engine::Debug::LogWarning(
        fmt::format("Chunk {} of region {} is generated instead; its stored data is kept", chunk.ToString(),
                    chunk.regionIndex.ToString()));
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

void StreamedChunk::RunStartingWorldChecks() {
    ChunkManager* manager = ChunkManager::Instance();
    // The player is a scene object: only the main thread may move it.
    if (manager == nullptr || std::this_thread::get_id() != manager->mainThread) return;
    const GameData* gameData = GameData::Instance;
    PlayerLink* player = PlayerLink::Current;
    if (gameData == nullptr || !gameData->playerSpawned || player == nullptr) return;
    if (!player->InStartingPosition()) PlaceAtStart(*manager, *gameData, *player);
    player->CheckAndSpawnIntoWorld();
}

}  // namespace Kestrovan
