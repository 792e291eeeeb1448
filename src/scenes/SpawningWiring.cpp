/*
 * Creates the enemy spawners, hooks them to the lighting manager's night events and reports their
 * counters at quit. Nightfall starts a new sector and then lets the horde spawner check whether to
 * spawn; the night's end raises the player's skill. The handlers look up each singleton when they
 * run, so a destroyed spawner or player is skipped.
 */
#include "scenes/SpawningWiring.h"

#include <algorithm>

#include "creatures/EnemyHordeSpawnManager.h"
#include "creatures/EnemyPlacementManager.h"
#include "creatures/EnemySpawnManager.h"
#include "creatures/WaveTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "lighting/LightingManager.h"
#include "player/Player.h"
#include "scenes/RunReport.h"

namespace Kestrovan {

namespace {

// The report's "spawning" field, written at the quit, while the spawners still exist.
class SpawningReport : public engine::Component {
public:
    void OnApplicationQuit() override {
        const EnemySpawnManager* night = EnemySpawnManager::Instance;
        const EnemyHordeSpawnManager* horde = EnemyHordeSpawnManager::Instance;
        std::int32_t routines = 0, spawned = 0, failures = 0, bad = 0;
        // Either spawner may be null, so the loop skips it and its counters add nothing.
        for (const EnemySpawner* spawner :
             {static_cast<const EnemySpawner*>(night), static_cast<const EnemySpawner*>(horde)}) {
            if (spawner == nullptr) continue;
            // Per spawner: two at once would mean two sectors share one queue.
            routines = std::max(routines, spawner->RunningRoutines());
            // Counters are summed while routines take the larger value: 1 and 1 running routines
            // report 1, but 4 and 2 spawned enemies report 6.
            spawned += spawner->spawned;
            failures += spawner->counts.placementFailures;
            bad += spawner->counts.badPlacements;
        }
        RunReport::Set("spawning", {{"sectors", night != nullptr ? night->sectorsStarted : 0},
                                    {"routines", routines},
                                    {"spawned", spawned},
                                    {"placementFailures", failures},
                                    {"hordes", horde != nullptr ? horde->hordes : 0},
                                    {"badPlacements", bad}});
    }
};

}  // namespace

void BuildSpawning(LightingManager& lighting) {
    auto& spawners = engine::GameObject::Create("Enemy Spawners");
    spawners.AddComponent<EnemyPlacementManager>();
    const WaveTable waves = WaveTable::LoadDefault();
    // Both spawners get the same wave table, and each lives on its own object.
    waves.ApplyTo(engine::GameObject::Create("Enemy Spawner").AddComponent<EnemySpawnManager>());
    waves.ApplyTo(engine::GameObject::Create("Horde Spawner").AddComponent<EnemyHordeSpawnManager>());

    lighting.nightStarted = [] {
        if (EnemySpawnManager::Instance != nullptr) EnemySpawnManager::Instance->InitialiseNewSector();
        if (EnemyHordeSpawnManager::Instance != nullptr)
            EnemyHordeSpawnManager::Instance->CheckIfShouldSpawn();
    };
    lighting.nightEnded = [] {
        if (Player::Instance != nullptr) Player::Instance->IncreaseSkill();
    };

    // Added to the placement manager's object, so the report is written only if that object lasts
    // until the quit.
    spawners.AddComponent<SpawningReport>();
}

// Only the night spawner is asked to release; the horde spawner takes no part here. Without a
// night spawner the call does nothing.
void ReleaseSpawnedEnemies(const Chunk& chunk) {
    if (EnemySpawnManager::Instance != nullptr) EnemySpawnManager::Instance->ReleaseChunk(chunk);
}

}  // namespace Kestrovan
