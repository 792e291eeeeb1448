#pragma once
// Hordes: on some nights, by chance, a sector of its own waves starts and a sound announces it.
// Distances from the player are spread evenly over the range. Main thread.
#include <cstdint>

#include "creatures/EnemySpawner.h"

namespace Kestrovan {

class EnemyHordeSpawnManager : public EnemySpawner {
public:
    inline static EnemyHordeSpawnManager* Instance = nullptr;

    // Chance that a night brings a horde, 0..1.
    float spawnChance = 0.2f;
    float minSpawnDistance = 16.0f;
    float maxSpawnDistance = 32.0f;

    // Nights that brought a horde, for the run report.
    std::int32_t hordes = 0;

    void Awake() override;
    void OnDestroy() override;

    // Decides whether tonight brings a horde and, if so, starts it.
    void CheckIfShouldSpawn();
    Animal* SpawnObject(AnimalType kind) override;
};

}  // namespace Kestrovan
