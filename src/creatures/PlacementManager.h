#pragma once
// Picks authored spawn areas for one spawning manager: one spawn group per wave group of that
// manager, an area per creature or per wave, drawn at random or in turn, each area kept from
// reuse for its no-repeat interval. A spawner that wants areas asks GetSpawnPosition before it
// places a creature. Main thread.
#include <cstdint>
#include <vector>

#include "creatures/SpawnArea.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace SpawningFramework {

class SpawningManager;

class PlacementManager : public engine::Component {
public:
    inline static PlacementManager* Instance = nullptr;

    SpawningManager* spawnManager = nullptr;
    // Entry g serves wave group g of the spawning manager.
    std::vector<SpawnGroup*> spawnGroups;
    // -1: no area chosen yet.
    std::int32_t areaIndex = -1;
    engine::Random random{engine::Random::Global().NextInt()};

    void Start() override;
    void OnDestroy() override;

    // The position for the next creature. Without a usable group or area: the placement
    // manager's own position (logged).
    engine::Vector3 GetSpawnPosition();
    void WaveFinished();
    void WaveGroupFinished();
    void Reset();
    std::int32_t SelectRandomIndex();

    // The spawn group of the manager's current wave group, when it has areas.
    SpawnGroup* CurrentGroup() const;

private:
    SpawnArea* AreaAt(std::int32_t index) const;
};

}  // namespace SpawningFramework
