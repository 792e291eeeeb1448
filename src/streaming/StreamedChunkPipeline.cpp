// The worker-thread steps of a chunk: terrain (load or generate), light, mesh data.
#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "generation/decoration/Decorator.h"
#include "generation/terrain/TerrainGenerator.h"
#include "lighting/LightingManager.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

constexpr FaceDirection SideFaces[] = {FaceDirection::Front, FaceDirection::Back, FaceDirection::Left,
                                       FaceDirection::Right};

std::int32_t TerrainTop() {
    const WorldSettings* settings = WorldSettings::Instance;
    if (settings == nullptr) return TerrainShaper::Shape().TerrainTop();
    return settings->seaLevel + settings->maxTerrainHeight;
}

}  // namespace

bool StreamedChunk::GenerateBlocks() {
    if (!chunk.terrainNeedsGenerated) return false;
    ChunkManager* manager = ChunkManager::Instance();
    // What was parked for the chunk goes in after the load or generation, which write every
    // cell; the replay's last round clears terrainNeedsGenerated.
    auto finishTerrain = [&]() -> std::int64_t {
        if (manager == nullptr) {
            chunk.terrainNeedsGenerated = false;
            return 0;
        }
        return manager->ReplayStrayData(chunk);
    };
    // What other chunks' decoration left for this one, after its own steps.
    auto decoratorWrites = [&](bool decorated) -> std::int64_t {
        Generators::Decorator* decorator = Generators::Decorator::Instance;
        return decorator != nullptr ? decorator->FinishChunk(chunk, decorated) : 0;
    };
    const StoredData stored = TryLoadBlockData();
    if (stored == StoredData::Loaded) {
        TerrainShaper::RestoreBiomeData(chunk);
        chunk.CalculateAllGroundPositions();
        CalculateWeather();
        if (decoratorWrites(true) > 0) {
            chunk.CalculateAllGroundPositions();
            // Not in the record it came from: unsaved, they would go with the chunk.
            chunk.needsSaved = true;
        }
        finishTerrain();
        if (LightingManager::Instance != nullptr)
            LightingManager::Instance->PopulateInitialLightLevels(chunk);
        chunk.meshNeedsLight = true;
        if (manager != nullptr) ++manager->Stats().loadedFromSave;
    } else {
        if (stored == StoredData::Corrupt) chunk.keepStoredData = true;
        if (chunk.indexY >= TerrainTop()) {
            // Wholly above the terrain: no blocks, no light, no mesh, nothing to save, unless a
            // parked change put something there.
            chunk.meshNeedsCalculated = false;
            chunk.meshNeedsLight = false;
            chunk.needsSaved = false;
            // Crowns and decorations reaching up from below count as such a change.
            const std::int64_t decorated = decoratorWrites(false);
            if (finishTerrain() + decorated == 0) return false;
            if (decorated > 0) chunk.needsSaved = true;
            chunk.meshNeedsLight = true;
            if (manager != nullptr) manager->AddToCalculateLightingQueue(chunk, chunk.spawnPriority);
            return true;
        }
        // The hash pins the terrain itself, before decoration; caps follow the weather, not the
        // seed alone.
        TerrainShaper::GenerateChunk(chunk, [manager](const Chunk& filled) {
            if (manager != nullptr) manager->Stats().RecordChunkHash(filled);
        });
        chunk.CalculateAllGroundPositions();
        CalculateWeather();
        const std::int32_t capped = AddCaps(nullptr, false);
        // Other chunks' writes after the caps, which must not depend on them.
        if (decoratorWrites(true) > 0) chunk.CalculateAllGroundPositions();
        finishTerrain();
        // The first light estimate; the light step spreads it across the borders.
        if (LightingManager::Instance != nullptr)
            LightingManager::Instance->PopulateInitialLightLevels(chunk);
        chunk.meshNeedsLight = true;
        chunk.needsSaved = !chunk.keepStoredData;
        if (manager != nullptr) {
            ++manager->Stats().generated;
            manager->Stats().snowCapColumns += capped;
        }
    }
    if (manager != nullptr) manager->AddToCalculateLightingQueue(chunk, chunk.spawnPriority);
    return true;
}

bool StreamedChunk::CheckNeighboursGenerated(bool& mustWait) {
    for (FaceDirection face : SideFaces) {
        bool notFound = true;
        const Chunk* neighbour = chunk.GetNeighbourChunk(face, notFound);
        if (notFound || neighbour == nullptr || neighbour->terrainNeedsGenerated) {
            mustWait = true;
            return false;
        }
    }
    mustWait = false;
    return true;
}

bool StreamedChunk::CalculateLighting(bool& mustWait) {
    if (!chunk.meshNeedsLight) {
        mustWait = false;
        return true;
    }
    if (!CheckNeighboursGenerated(mustWait)) return false;
    mustWait = false;
    ChunkManager* manager = ChunkManager::Instance();
    if (LightingManager::Instance != nullptr) LightingManager::Instance->CalculateLight(chunk, false);
    if (manager == nullptr) return true;
    ++manager->Stats().lit;
    if (chunk.meshNeedsLight)
        manager->AddToCalculateLightingQueue(chunk, chunk.spawnPriority);
    else
        manager->AddToCalculateMeshQueue(chunk, chunk.spawnPriority);
    return true;
}

bool StreamedChunk::NeighbourNeedsLighting(Chunk& neighbour) {
    if (neighbour.lightingCalculated) return false;
    const std::int32_t priority = chunk.spawnPriority;
    if (priority < neighbour.spawnPriority) {
        neighbour.spawnPriority = priority;
        if (ChunkManager::Instance())
            ChunkManager::Instance()->AddToCalculateLightingQueue(neighbour, priority);
    }
    return true;
}

bool StreamedChunk::CheckNeighboursLit() {
    if (LightingManager::LightingDisabled()) return true;
    if (chunk.meshNeedsLight) return false;
    // A generated neighbour already holds its column estimate (open sky at full light), so the
    // chunk is meshed with that rather than left out as a hole whose neighbours' walls show
    // through it; it is meshed again once the neighbour's light is calculated.
    bool estimated = false;
    for (FaceDirection face : SideFaces) {
        bool notFound = true;
        Chunk* neighbour = chunk.GetNeighbourChunk(face, notFound);
        if (notFound || neighbour == nullptr || neighbour->terrainNeedsGenerated) return false;
        if (NeighbourNeedsLighting(*neighbour)) estimated = true;
    }
    chunk.meshedBeforeNeighboursLit = estimated;
    return true;
}

bool StreamedChunk::CalculateMesh(bool& mustWait) {
    mustWait = false;
    if (!chunk.meshNeedsCalculated) return true;
    if (!CheckNeighboursLit()) {
        mustWait = true;
        return false;
    }
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return false;
    if (meshManager.load() == nullptr) manager->GetMeshBuilder(chunk);
    MeshManager* job = meshManager.load();
    if (job == nullptr) return false;
    // That job serves the instant rebuild, not this step.
    if (job->isPlayerDedicated) return true;
    if (job->CalculateMeshData()) {
        chunk.meshNeedsCalculated = false;
        chunk.meshNeedsBuilt = true;
        ++manager->Stats().meshed;
        manager->AddToUpdateQueue(chunk);
    } else {
        manager->ReleaseMeshBuilder(chunk);
        manager->AddToCalculateMeshQueue(chunk, chunk.spawnPriority);
    }
    return true;
}

}  // namespace Kestrovan
