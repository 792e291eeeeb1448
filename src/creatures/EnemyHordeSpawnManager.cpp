/*
 * Rolls once per call for whether a horde starts, and sends each horde creature to an evenly drawn
 * distance between the two limits.
 */
#include "creatures/EnemyHordeSpawnManager.h"

#include "audio/AudioDatabase.h"
#include "blocks/SoundKind.h"
#include "engine/core/Transform.h"
#include "player/Player.h"

namespace Kestrovan {

void EnemyHordeSpawnManager::Awake() {
    Instance = this;
}

void EnemyHordeSpawnManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EnemyHordeSpawnManager::CheckIfShouldSpawn() {
    const float v = random.Range(0.0f, 1.0f);
    // With a chance of 0.2, a draw of 0.35 ends here and 0.1 goes on, so a night without a horde
    // changes neither the sector nor the count.
    if (v > spawnChance) return;
    InitialiseNewSector();
    ++hordes;
    // Announced where the player stands at nightfall, before the first creature comes.
    AudioDatabase* audio = AudioDatabase::Instance;
    const Player* player = Player::Instance;
    if (audio != nullptr && player != nullptr)
        audio->PlayClip(SoundKind::HordeAttackTriggered, player->transform().position(), false);
}

Animal* EnemyHordeSpawnManager::SpawnObject(AnimalType kind) {
    const float v = random.Range(0.0f, 1.0f);
    return SpawnNearPlayer(kind, minSpawnDistance + (maxSpawnDistance - minSpawnDistance) * v);
}

}  // namespace Kestrovan
