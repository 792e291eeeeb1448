#pragma once
// What the night's two spawners share: every creature stands on a free, dark spot at a distance
// from the player (the enemy placement service); a step without such a spot spawns nothing and
// counts as done. Spawned enemies standing in a chunk that is released go back to their pools:
// no sun reaches a cave to burn them, so they would pile up night after night. Main thread.
#include <cstdint>

#include "creatures/SpawningManager.h"

namespace Kestrovan {

class Chunk;

// What a spawner did with its enemies, for the run report.
struct EnemySpawnCounts {
    std::int32_t placementFailures = 0;
    // Placements that the spot check afterwards found lit or blocked (0 unless placement is wrong).
    std::int32_t badPlacements = 0;
    // Taken back with their chunk.
    std::int32_t despawned = 0;
};

class EnemySpawner : public SpawningFramework::SpawningManager {
public:
    EnemySpawnCounts counts;

    // Returns every spawned creature (one of no herd) standing in the chunk, which is being
    // released, to its pool.
    void ReleaseChunk(const Chunk& chunk);

protected:
    // A creature of the kind from the base SpawnObject, moved to a spot at the distance; none
    // (nothing taken from a pool) when no spot is found.
    Animal* SpawnNearPlayer(AnimalType kind, float distance);
};

}  // namespace Kestrovan
