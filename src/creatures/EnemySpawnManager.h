#pragma once
// The night's enemies, every night: distances from the player are drawn through
// spawnDistanceCurve over the range. Its custom value is where every spawned enemy, the horde's
// too, takes its strength from. Main thread.
#include "creatures/AnimalSpawnValues.h"
#include "creatures/EnemySpawner.h"
#include "engine/core/AnimationCurve.h"

namespace Kestrovan {

class EnemySpawnManager : public EnemySpawner, public AnimalSpawnValues {
public:
    inline static EnemySpawnManager* Instance = nullptr;

    float minSpawnDistance = 16.0f;
    float maxSpawnDistance = 32.0f;
    // From 0..1 to 0..1: how distances spread over the range.
    engine::AnimationCurve spawnDistanceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Awake() override;
    void OnDestroy() override;

    Animal* SpawnObject(AnimalType kind) override;
    float CustomValue() override { return SpawningManager::CustomValue(); }

    // The distance for a draw u in 0..1.
    float SpawnDistance(float u) const;
};

}  // namespace Kestrovan
