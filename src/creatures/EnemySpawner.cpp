/*
 * Puts creatures on spots from the placement service and takes them back when their chunk is
 * released. The spot is sought before a creature is taken, so a failed search leaves the pools
 * untouched. Both herd members and spawned creatures live in the same pools, and a null herd
 * pointer tells the spawned ones apart.
 */
#include "creatures/EnemySpawner.h"

#include "creatures/Animal.h"
#include "creatures/EnemyPlacementManager.h"
#include "creatures/HerdManager.h"
#include "engine/core/Transform.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

Animal* EnemySpawner::SpawnNearPlayer(AnimalType kind, float distance) {
    EnemyPlacementManager* placement = EnemyPlacementManager::Instance;
    const SpawnPlacement spot =
        placement != nullptr ? placement->GetSpawnPositionNearPlayer(distance) : SpawnPlacement{};
    if (!spot.found) {
        ++counts.placementFailures;
        return nullptr;
    }
    // This is a count for the report; the creature is placed there all the same.
    if (!EnemyPlacementManager::IsDarkStandingSpot(spot.position)) ++counts.badPlacements;
    Animal* animal = SpawningManager::SpawnObject(kind);
    if (animal == nullptr) return nullptr;
    animal->transform().SetPosition(spot.position);
    return animal;
}

void EnemySpawner::ReleaseChunk(const Chunk& chunk) {
    HerdManager* herds = HerdManager::Instance;
    if (herds == nullptr) return;
    // The block a creature stands in is its position rounded to whole blocks.
    const glm::vec3 low = chunk.Origin() - glm::vec3(0.5f);
    // The box includes its low side and excludes its high side, so a creature on a border belongs
    // to one chunk: with origin 0 and a width of 16, x runs from -0.5 up to but not including
    // 15.5.
    const glm::vec3 high = low + glm::vec3(static_cast<float>(ChunkRegistry::chunkWidth),
                                           static_cast<float>(ChunkRegistry::chunkHeight),
                                           static_cast<float>(ChunkRegistry::chunkWidth));
    for (std::int32_t k = 1; k < static_cast<std::int32_t>(AnimalType::Wait); ++k) {
        ObjectPool<Animal>* pool = herds->Pool(static_cast<AnimalType>(k));
        if (pool == nullptr) continue;
        // The walk allows the current creature to be returned.
        for (Animal& animal : *pool) {
            if (!animal.alive() || animal.herd != nullptr) continue;
            const glm::vec3 p = animal.transform().position();
            if (p.x >= low.x && p.x < high.x && p.y >= low.y && p.y < high.y && p.z >= low.z &&
                p.z < high.z) {
                ++counts.despawned;
                animal.ReturnToPool();
            }
        }
    }
}

}  // namespace Kestrovan
