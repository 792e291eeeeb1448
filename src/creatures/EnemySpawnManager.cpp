/*
 * Registers itself both as the nightly spawner and as the current source of spawn values, and
 * shapes evenly drawn numbers into distances.
 */
#include "creatures/EnemySpawnManager.h"

#include <algorithm>

namespace Kestrovan {

void EnemySpawnManager::Awake() {
    Instance = this;
    AnimalSpawnValues::Current = this;
}

void EnemySpawnManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (AnimalSpawnValues::Current == this) AnimalSpawnValues::Current = nullptr;
}

float EnemySpawnManager::SpawnDistance(float u) const {
    // Clamped so an overshooting curve stays within the range; a shaped 0.5 between 16 and 32
    // gives 24.
    const float shaped = std::clamp(spawnDistanceCurve.Evaluate(u), 0.0f, 1.0f);
    return minSpawnDistance + (maxSpawnDistance - minSpawnDistance) * shaped;
}

Animal* EnemySpawnManager::SpawnObject(AnimalType kind) {
    return SpawnNearPlayer(kind, SpawnDistance(random.Range(0.0f, 1.0f)));
}

}  // namespace Kestrovan
