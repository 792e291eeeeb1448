#pragma once
// A reusable wave spawner. A sector runs the wave groups one after another (or drawn at random),
// each group its waves (in order or drawn), and each wave becomes a queue of timed entries that a
// routine works through, one spawn per step; then the next wave, the next group, and at the end
// of the sector the manager is idle again. Instruction values are picked between their unskilled
// and skilled ends by the player's skill. Spawning one creature is SpawnObject; the base asks the
// herd manager for one and leaves it where the pool put it. Main thread only: the routines are
// engine routines of this component (spawn waits in scaled time, no-repeat intervals in real time).
#include <cstdint>
#include <span>
#include <vector>

#include "creatures/SpawnEvent.h"
#include "creatures/WaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace Kestrovan {
class Animal;
}

namespace SpawningFramework {

class SpawningManager : public engine::Component {
public:
    // Bounds on authoring mistakes: draws of one random-order wave, and entries of one queue.
    static constexpr std::int32_t MaxRandomDraws = 1000;
    static constexpr std::int32_t MaxQueueEntries = 10000;

    // waveGroupFinished comes before waveFinished when a group changes.
    SpawnEvent waveGroupFinished;
    SpawnEvent waveFinished;
    SpawnEvent allGroupsFinished;

    RestrictedOrder type = RestrictedOrder::SpawnSequentially;
    // Groups a random sector runs; -1 (and 0, which becomes -1 after the first group) without end.
    std::int32_t groupsToSpawn = -1;
    std::vector<WaveGroup> groups;

    std::int32_t currentGroupIndex = 0;
    std::int32_t currentWaveIndex = 0;
    std::int32_t groupsLeft = 0;
    std::int32_t wavesLeft = 0;
    bool allGroupsDone = false;
    // Index in the current wave of the instruction last selected.
    std::int32_t currentInstructionIndex = 0;
    // The current wave's queue; entry 0 runs next.
    std::vector<SimplifiedInstruction> instructions;

    engine::Random random{engine::Random::Global().NextInt()};

    // For the run report.
    std::int32_t sectorsStarted = 0;
    std::int32_t spawnSteps = 0;
    std::int32_t spawned = 0;

    ~SpawningManager() override = default;

    void InitialiseNewSector();
    void InitisliseWaveGroup();
    void InitialiseNewWave();
    // Continues after a Pause entry.
    void Resume();

    std::int32_t SelectRandomGroupIndex();
    // Indexes of the waves that may be drawn now.
    std::vector<std::int32_t> TrimChancesList(std::span<const Wave> waves) const;
    // Index of a weight drawn in proportion to it; the first when every weight is 0.
    std::int32_t PickWeightedIndex(std::span<const std::int32_t> weights);

    // One creature of the kind, or none.
    virtual Kestrovan::Animal* SpawnObject(AnimalType kind);

    // Of the current instruction, scaled by the skill; a new draw on every call (but
    // SpawnPercentage). Without an instruction: 1, 0, 0 and -1 (logged).
    float CustomValue();
    float SpawnPercentage() const;
    float InstructionDuration();
    float SpawnInterval();

    // The player's skill fraction clamped to 0..1; 0 without a player.
    static float Skill();
    // Seconds of the real-time clock since start-up, for the no-repeat intervals.
    static float Now();

    const WaveGroup* CurrentGroup() const;
    const Wave* CurrentWave() const;
    const SpawnInstruction* CurrentInstruction() const;
    std::int32_t RunningRoutines() const { return RunningCoroutineCount(); }

protected:
    void BuildInstructionQueue();
    // t is the running total of queued time, limit the wave's time (random waves only).
    void QueueInstruction(float& t, float limit);
    void SelectRandomInstruction();
    void SelectRandomWave();
    void NextWave();
    void NextGroup();
    void StartSpawnRoutine(float extraWait);
    engine::Routine SpawnRoutine(float extraWait);

private:
    bool Append(AnimalType kind, float time, std::int32_t count);
    void EndSector();
    void SkipInstruction(const char* why, float value);
    bool warnedEmptyQueue = false;
    bool warnedFull = false;
};

}  // namespace SpawningFramework
