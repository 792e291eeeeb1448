#pragma once
// The night in the main scene: its two enemy spawners with their authored waves
// (assets/waves.json) and the placement service, started at nightfall; the end of each night
// raises the player's skill, which the spawners read. The run report's "spawning" field.
namespace Kestrovan {

class Chunk;
class LightingManager;

void BuildSpawning(LightingManager& lighting);
// Spawned enemies standing in a chunk that is being released go back to their pools.
void ReleaseSpawnedEnemies(const Chunk& chunk);

}  // namespace Kestrovan
