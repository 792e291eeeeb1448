#pragma once
// What a spawning manager runs: wave groups of waves of spawn instructions, as authored, and the
// timed entries a wave becomes. Every number of an instruction is a pair, the value for an
// unskilled player and for a fully skilled one; the manager picks between them by the player's
// skill. Times are seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "creatures/AnimalType.h"

namespace SpawningFramework {

using Kestrovan::AnimalType;

// Order of the groups of a sector and of the waves of a group.
enum class RestrictedOrder : std::int32_t { SpawnSequentially = 0, SpawnRandomly = 1 };
// How a wave's instructions become queue entries.
enum class WaveOrder : std::int32_t { SpawnSequentially = 0, SpawnRandomly = 1, SpawnSimultaneously = 2 };

// Something drawn at random that must not be drawn again for a while.
struct DelayedInstruction {
    float noRepeatInterval = 0.0f;
    // Real-time clock since start-up: when it may be drawn again.
    float nextRunTime = 0.0f;
};

struct RestrictedType : DelayedInstruction {
    RestrictedOrder type = RestrictedOrder::SpawnSequentially;
};

struct SpawnInstruction : DelayedInstruction {
    AnimalType type = AnimalType::None;
    float minInstructionDuration = 0.0f, maxInstructionDuration = 0.0f;
    float minDurationDeviation = 0.0f, maxDurationDeviation = 0.0f;
    // Weight in a random-order wave.
    float minSpawnPercentage = 1.0f, maxSpawnPercentage = 1.0f;
    // For Wait, minSpawnInterval is the wait.
    float minSpawnInterval = 1.0f, maxSpawnInterval = 1.0f;
    float minSpawnIntervalDeviation = 0.0f, maxSpawnIntervalDeviation = 0.0f;
    // A free value for the spawned creature (enemies take it as a strength factor).
    float minCustomValue = 1.0f, maxCustomValue = 1.0f;
    float minCustomValueDeviation = 0.0f, maxCustomValueDeviation = 0.0f;

    bool FixedInterval() const {
        return minSpawnIntervalDeviation == 0.0f && maxSpawnIntervalDeviation == 0.0f;
    }
};

struct WaveType : DelayedInstruction {
    static constexpr std::int32_t InfiniteWaves = -1;
    WaveOrder type = WaveOrder::SpawnSequentially;
};

struct Wave : WaveType {
    std::string name;
    float totalWaveTime = 0.0f;
    // Extra wait before the wave's first spawn.
    float paddingTime = 0.0f;
    // Weight when a random group draws its next wave.
    std::int32_t spawnChance = 1;
    std::vector<SpawnInstruction> spawnInstructions;
};

struct WaveGroup : RestrictedType {
    std::string name;
    std::vector<Wave> waves;
    // Waves a random group runs: -1 without end, 0 and 1 both one. A sequential group runs each
    // of its waves once.
    std::int32_t wavesToSpawn = 1;
};

// One queue entry: count spawns of type, each after a wait of time.
struct SimplifiedInstruction {
    float time = 0.0f;
    AnimalType type = AnimalType::None;
    std::int32_t count = 1;

    friend bool operator<(const SimplifiedInstruction& a, const SimplifiedInstruction& b) {
        return a.time < b.time;
    }
};

}  // namespace SpawningFramework
