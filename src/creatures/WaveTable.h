#pragma once
// The night's authored waves (assets/waves.json): for the night spawner and the horde spawner,
// their distances (the night's curve, the horde's chance) and their groups -> waves ->
// instructions. Every pair is [unskilled, skilled]. A broken instruction, wave or group is
// reported with the file and its path and left out; a spawner left without groups, or a file
// that cannot be read, falls back to the built-in waves of that spawner.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/WaveData.h"
#include "engine/core/AnimationCurve.h"

namespace Kestrovan {

class EnemySpawnManager;
class EnemyHordeSpawnManager;

struct SpawnerWaves {
    float minSpawnDistance = 16.0f;
    float maxSpawnDistance = 32.0f;
    // The night spawner's only.
    engine::AnimationCurve spawnDistanceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The horde spawner's only.
    float spawnChance = 0.2f;
    SpawningFramework::RestrictedOrder type = SpawningFramework::RestrictedOrder::SpawnSequentially;
    std::int32_t groupsToSpawn = -1;
    std::vector<SpawningFramework::WaveGroup> groups;
};

struct WaveTable {
    // Longest distance from the player a spawner may ask for, in blocks.
    static constexpr float MaxSpawnDistance = 128.0f;

    SpawnerWaves night = DefaultNight();
    SpawnerWaves horde = DefaultHorde();
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
    void ApplyTo(EnemySpawnManager& spawner) const;
    void ApplyTo(EnemyHordeSpawnManager& spawner) const;

    static SpawnerWaves DefaultNight();
    static SpawnerWaves DefaultHorde();
    static WaveTable Load(const std::filesystem::path& file);
    // fileName only labels the error texts.
    static WaveTable Parse(std::string_view json, std::string_view fileName);
    // The checkout's table; errors are logged.
    static WaveTable LoadDefault();
};

}  // namespace Kestrovan
