// The sector's way through its groups and waves, the draws of groups and waves, and the
// instruction values scaled by the player's skill.
#include "creatures/SpawningManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "creatures/HerdManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "generation/MathUtility.h"
#include "player/Player.h"

namespace SpawningFramework {
namespace {

using Kestrovan::MathUtility;

// Does not clamp s itself. Skill keeps it in 0..1, which is what holds each result between the
// unskilled end a and the skilled end b.
float Lerp(float a, float b, float s) {
    return a + (b - a) * s;
}

// Only logs: each caller falls back to index 0 by itself. The text says group for a draw of waves
// too.
void LogNoCandidates(std::string_view owner) {
    engine::Debug::LogError(
        fmt::format("No possible values could be selected! Try lowering your no repeat intervals on: {}"
                    "\nSpawning the first group as a fallback",
                    owner));
}

}  // namespace

// A null result is not tried again: SpawnRoutine uses up the step and only leaves it out of the
// spawned count.
Kestrovan::Animal* SpawningManager::SpawnObject(AnimalType kind) {
    Kestrovan::HerdManager* herds = Kestrovan::HerdManager::Instance;
    return herds != nullptr ? herds->SpawnEnemy(kind) : nullptr;
}

float SpawningManager::Skill() {
    const Kestrovan::Player* player = Kestrovan::Player::Instance;
    return player != nullptr ? std::clamp(player->percentageSkill, 0.0f, 1.0f) : 0.0f;
}

float SpawningManager::Now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

// The pointer leads into groups, so it holds only until that vector changes. A sequential sector
// that has run out leaves the index at groups.size(), which gives null here.
const WaveGroup* SpawningManager::CurrentGroup() const {
    if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<std::int32_t>(groups.size()))
        return nullptr;
    return &groups[static_cast<std::size_t>(currentGroupIndex)];
}

const Wave* SpawningManager::CurrentWave() const {
    const WaveGroup* group = CurrentGroup();
    if (group == nullptr || currentWaveIndex < 0 ||
        currentWaveIndex >= static_cast<std::int32_t>(group->waves.size()))
        return nullptr;
    return &group->waves[static_cast<std::size_t>(currentWaveIndex)];
}

// CustomValue, SpawnPercentage, InstructionDuration and SpawnInterval all read their instruction
// through this, so currentInstructionIndex must be set before they are called.
const SpawnInstruction* SpawningManager::CurrentInstruction() const {
    const Wave* wave = CurrentWave();
    if (wave == nullptr || currentInstructionIndex < 0 ||
        currentInstructionIndex >= static_cast<std::int32_t>(wave->spawnInstructions.size()))
        return nullptr;
    return &wave->spawnInstructions[static_cast<std::size_t>(currentInstructionIndex)];
}

// The skill is read once, so the centre and the deviation belong to the same skill. With the pair
// 1 and 1.5 and a skill of 0.5, the centre is 1.25.
float SpawningManager::CustomValue() {
    const SpawnInstruction* i = CurrentInstruction();
    if (i == nullptr) return 1.0f;
    const float s = Skill();
    return MathUtility::RandomAround(Lerp(i->minCustomValue, i->maxCustomValue, s),
                                     Lerp(i->minCustomValueDeviation, i->maxCustomValueDeviation, s), random);
}

float SpawningManager::SpawnPercentage() const {
    const SpawnInstruction* i = CurrentInstruction();
    return i != nullptr ? Lerp(i->minSpawnPercentage, i->maxSpawnPercentage, Skill()) : 0.0f;
}

float SpawningManager::InstructionDuration() {
    const SpawnInstruction* i = CurrentInstruction();
    if (i == nullptr) return 0.0f;
    const float s = Skill();
    return MathUtility::RandomAround(Lerp(i->minInstructionDuration, i->maxInstructionDuration, s),
                                     Lerp(i->minDurationDeviation, i->maxDurationDeviation, s), random);
}

float SpawningManager::SpawnInterval() {
    const SpawnInstruction* i = CurrentInstruction();
    // In the log, Instruction is the wave index and Sub Instruction the instruction index. The -1
    // fails the callers' test for an interval above 0, which makes them skip the instruction
    // instead of looping on it.
    if (i == nullptr) {
        const WaveGroup* group = CurrentGroup();
        engine::Debug::LogError(fmt::format(
            "Error in spawn interval:\nInstruction: {} Max: {}\nSub Instruction: {}\nno such instruction",
            currentWaveIndex, group != nullptr ? group->waves.size() : 0, currentInstructionIndex));
        return -1.0f;
    }
    const float s = Skill();
    return MathUtility::RandomAround(Lerp(i->minSpawnInterval, i->maxSpawnInterval, s),
                                     Lerp(i->minSpawnIntervalDeviation, i->maxSpawnIntervalDeviation, s),
                                     random);
}

void SpawningManager::InitialiseNewSector() {
    // A sector started over a running one replaces it: two routines would share one queue.
    StopAllCoroutines();
    instructions.clear();
    ++sectorsStarted;
    if (groups.empty()) {
        engine::Debug::LogError(fmt::format("{} has no wave groups: it stays idle", gameObject().name));
        allGroupsDone = true;
        return;
    }
    groupsLeft = groupsToSpawn;
    wavesLeft = groups.front().wavesToSpawn;
    currentGroupIndex = 0;
    // Times left from an earlier sector are wiped, so every wave can be drawn from the start. The
    // groups' own nextRunTime is not reset here, so their no-repeat intervals run on from one
    // sector to the next.
    for (WaveGroup& group : groups) {
        for (Wave& wave : group.waves) wave.nextRunTime = 0.0f;
    }
    InitisliseWaveGroup();
}

// Enters a group and, through InitialiseNewWave, starts its first wave. A group without waves
// starts no routine, so nothing moves the sector on from there.
void SpawningManager::InitisliseWaveGroup() {
    if (type == RestrictedOrder::SpawnRandomly) currentGroupIndex = SelectRandomGroupIndex();
    const WaveGroup* group = CurrentGroup();
    if (group == nullptr || group->waves.empty()) {
        engine::Debug::LogError(fmt::format("{}: wave group {} has no waves: spawning stays idle",
                                            gameObject().name, group != nullptr ? group->name : "(none)"));
        allGroupsDone = true;
        return;
    }
    wavesLeft = group->wavesToSpawn;
    // The start of a sequential group; for a random one InitialiseNewWave draws another index over
    // it.
    currentWaveIndex = 0;
    InitialiseNewWave();
}

void SpawningManager::InitialiseNewWave() {
    const WaveGroup* group = CurrentGroup();
    if (group == nullptr) return;
    // The draw has to come before BuildInstructionQueue, which reads the wave at currentWaveIndex.
    if (group->type == RestrictedOrder::SpawnRandomly) SelectRandomWave();
    allGroupsDone = false;
    BuildInstructionQueue();
}

// Each group whose interval has run out has the same chance, as groups carry no weight. The
// fallback to group 0 leaves its nextRunTime as it was.
std::int32_t SpawningManager::SelectRandomGroupIndex() {
    const float now = Now();
    std::vector<std::int32_t> candidates;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].nextRunTime <= now) candidates.push_back(static_cast<std::int32_t>(g));
    }
    if (candidates.empty()) {
        const WaveGroup* group = CurrentGroup();
        LogNoCandidates(group != nullptr ? group->name : gameObject().name);
        return 0;
    }
    const std::int32_t chosen =
        candidates[static_cast<std::size_t>(random.NextInt(static_cast<std::int32_t>(candidates.size())))];
    WaveGroup& group = groups[static_cast<std::size_t>(chosen)];
    // Drawn at 100 s with an interval of 30, the group is barred until the clock reads 130.
    group.nextRunTime = now + group.noRepeatInterval;
    return chosen;
}

// Gives indexes into waves rather than copies, so that the drawn wave can be found again and
// stamped with its next time.
std::vector<std::int32_t> SpawningManager::TrimChancesList(std::span<const Wave> waves) const {
    const float now = Now();
    std::vector<std::int32_t> candidates;
    for (std::size_t w = 0; w < waves.size(); ++w) {
        if (waves[w].nextRunTime <= now) candidates.push_back(static_cast<std::int32_t>(w));
    }
    return candidates;
}

// Walks the weights, taking each from r until one exceeds what is left. For 2, 0, 3 the sum is 5:
// a draw of 0 or 1 gives index 0; a draw of 2 falls to 0 after the first weight, passes the second
// because 0 is not above 0, and gives index 2. Negative weights count as 0.
std::int32_t SpawningManager::PickWeightedIndex(std::span<const std::int32_t> weights) {
    std::int64_t sum = 0;
    for (const std::int32_t w : weights) sum += std::max(w, 0);
    // The draw is an int; a sum past its range is held there.
    const auto bound = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    std::int64_t r = bound > 0 ? random.NextInt(bound) : 0;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (weights[k] > r) return static_cast<std::int32_t>(k);
        r -= std::max(weights[k], 0);
    }
    return 0;
}

// Uses currentGroupIndex unchecked and may fall back to wave 0, so the group must exist and have
// waves; InitisliseWaveGroup and InitialiseNewWave test that first.
void SpawningManager::SelectRandomWave() {
    WaveGroup& group = groups[static_cast<std::size_t>(currentGroupIndex)];
    const std::vector<std::int32_t> candidates = TrimChancesList(group.waves);
    std::int32_t chosen = 0;
    if (candidates.empty()) {
        LogNoCandidates(group.name);
    } else {
        std::vector<std::int32_t> weights;
        weights.reserve(candidates.size());
        for (const std::int32_t w : candidates)
            weights.push_back(group.waves[static_cast<std::size_t>(w)].spawnChance);
        // The pick is a position in candidates, not in the group. With waves 0 and 2 left,
        // position 1 means wave 2.
        chosen = candidates[static_cast<std::size_t>(PickWeightedIndex(weights))];
    }
    currentWaveIndex = chosen;
    Wave& wave = group.waves[static_cast<std::size_t>(chosen)];
    // The fallback wave is stamped as well, which puts its next turn off again.
    wave.nextRunTime = Now() + wave.noRepeatInterval;
}

// Runs when a queue is used up. In each branch the new wave is set up before waveFinished is
// invoked, so listeners already see its index and its queue.
void SpawningManager::NextWave() {
    const WaveGroup* group = CurrentGroup();
    if (group == nullptr) return;
    if (group->type == RestrictedOrder::SpawnSequentially) {
        ++currentWaveIndex;
        if (currentWaveIndex >= static_cast<std::int32_t>(group->waves.size())) {
            NextGroup();
            return;
        }
        InitialiseNewWave();
        waveFinished.Invoke();
        return;
    }
    if (wavesLeft == WaveType::InfiniteWaves) {
        InitialiseNewWave();
        waveFinished.Invoke();
        return;
    }
    // The wave just finished is counted off here. From 3, the count goes to 2 and 1, each starting
    // another wave, then to 0, which leaves the group after three waves. A count of 0 fails the
    // first test and leaves after one.
    if (wavesLeft >= 1 && --wavesLeft >= 1) {
        InitialiseNewWave();
        waveFinished.Invoke();
        return;
    }
    NextGroup();
}

void SpawningManager::NextGroup() {
    bool goOn = false;
    if (type == RestrictedOrder::SpawnSequentially) {
        ++currentGroupIndex;
        goOn = currentGroupIndex < static_cast<std::int32_t>(groups.size());
    } else if (groupsLeft == -1) {
        goOn = true;
    } else {
        // 0 turns into -1 here: such a sector runs without end.
        const std::int32_t before = groupsLeft--;
        goOn = before == 0 || groupsLeft >= 1;
    }
    if (!goOn) {
        EndSector();
        return;
    }
    InitisliseWaveGroup();
    waveGroupFinished.Invoke();
    waveFinished.Invoke();
}

void SpawningManager::EndSector() {
    // Set before the event, so that listeners find the manager done.
    allGroupsDone = true;
    allGroupsFinished.Invoke();
    StopAllCoroutines();
}

// A Pause entry is already gone from the queue when its routine ends. If it was the last one, the
// next wave follows at once. Call this only while paused: with a routine still waiting, a second
// one would work on the same queue.
void SpawningManager::Resume() {
    if (instructions.empty()) {
        NextWave();
    } else {
        StartSpawnRoutine(0.0f);
    }
}

}  // namespace SpawningFramework
