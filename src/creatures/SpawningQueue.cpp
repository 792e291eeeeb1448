// A wave turned into its queue of timed entries, and the routine that works through the queue.
#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "creatures/SpawningManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace SpawningFramework {
namespace {

// Entries that take up queue time or halt it, but for which SpawnObject is not called.
bool IsMarker(AnimalType kind) {
    return kind == AnimalType::Wait || kind == AnimalType::Pause;
}

// floor(d / c) as a count; the caller has checked c > 0.
std::int32_t Count(float d, float c) {
    // The division is done in double and clamped because converting a value outside the int range
    // is undefined. For 20 s at 1.5 s the quotient 13.33 gives 13.
    const double n = std::floor(static_cast<double>(d) / static_cast<double>(c));
    return static_cast<std::int32_t>(
        std::clamp(n, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

// False means the queue is full, and callers leave their loops on it. An entry takes one place
// whatever its count. The warning comes once per manager, not once per wave.
bool SpawningManager::Append(AnimalType kind, float time, std::int32_t count) {
    if (static_cast<std::int32_t>(instructions.size()) >= MaxQueueEntries) {
        if (!warnedFull) {
            engine::Debug::LogWarning(
                fmt::format("{}: a wave's queue stops at {} entries", gameObject().name, MaxQueueEntries));
            warnedFull = true;
        }
        return false;
    }
    instructions.push_back({time, kind, count});
    return true;
}

// Only logs. The caller does the skipping, and entries the instruction has already queued stay.
void SpawningManager::SkipInstruction(const char* why, float value) {
    const WaveGroup* group = CurrentGroup();
    const Wave* wave = CurrentWave();
    engine::Debug::LogError(
        fmt::format("{}: group {} wave {} instruction {}: {} {}; the instruction is skipped",
                    gameObject().name, group != nullptr ? group->name : "(none)",
                    wave != nullptr ? wave->name : "(none)", currentInstructionIndex, why, value));
}

// Replaces the queue with the current wave's entries and starts the routine on it. Each entry's
// time ends up as the wait since the entry before it, whichever order built it.
void SpawningManager::BuildInstructionQueue() {
    instructions.clear();
    const Wave* wave = CurrentWave();
    if (wave == nullptr) return;
    const auto count = static_cast<std::int32_t>(wave->spawnInstructions.size());
    switch (wave->type) {
        case WaveOrder::SpawnSequentially: {
            float t = 0.0f;
            for (std::int32_t k = 0; k < count; ++k) {
                currentInstructionIndex = k;
                // With an infinite limit no duration is cut: a sequential wave lasts as long as
                // its instructions do and does not use totalWaveTime.
                QueueInstruction(t, std::numeric_limits<float>::infinity());
            }
            break;
        }
        case WaveOrder::SpawnRandomly: {
            const float limit = wave->totalWaveTime;
            float t = 0.0f;
            std::int32_t draws = 0;
            // Draws that add no time (markers, empty durations) would go on for ever.
            do {
                SelectRandomInstruction();
                QueueInstruction(t, limit);
            } while (t < limit && ++draws < MaxRandomDraws);
            if (t < limit) {
                engine::Debug::LogError(fmt::format(
                    "{}: wave {} queued {} of its {} s in {} draws: its instructions add too little time",
                    gameObject().name, wave->name, t, limit, MaxRandomDraws));
            }
            break;
        }
        case WaveOrder::SpawnSimultaneously: {
            for (std::int32_t k = 0; k < count; ++k) {
                currentInstructionIndex = k;
                const SpawnInstruction& instruction = wave->spawnInstructions[static_cast<std::size_t>(k)];
                const float d = InstructionDuration();
                if (!instruction.FixedInterval()) {
                    // Here a is the time since the wave's start, so that the entries of all
                    // instructions can be sorted together. Spawns at or after the duration d are
                    // left out.
                    float a = 0.0f;
                    do {
                        const float c = SpawnInterval();
                        if (!(c > 0.0f)) {
                            SkipInstruction("spawn interval", c);
                            break;
                        }
                        a += c;
                        if (a < d && !Append(instruction.type, a, 1)) break;
                    } while (a < d);
                } else {
                    const float c = SpawnInterval();
                    if (!(c > 0.0f)) {
                        SkipInstruction("spawn interval", c);
                        continue;
                    }
                    // The wave's time, not the instruction's, bounds a fixed interval.
                    const std::int32_t n = Count(wave->totalWaveTime, c);
                    for (std::int32_t k = 1; k <= n; ++k) {
                        if (!Append(instruction.type, c * static_cast<float>(k), 1)) break;
                    }
                }
            }
            // Entries with equal times keep the order of their instructions.
            std::stable_sort(instructions.begin(), instructions.end());
            // Turns times since the start into waits: 2, 2, 5 becomes 2, 0, 3. It goes from the
            // back because each step needs the entry before it still unchanged.
            for (std::size_t k = instructions.size(); k-- > 1;)
                instructions[k].time -= instructions[k - 1].time;
            break;
        }
    }
    // Padding goes to the first routine alone; later steps start with no extra wait. An empty
    // queue gets a routine too, since that is what moves on to the next wave.
    StartSpawnRoutine(wave->paddingTime > 0.0f ? wave->paddingTime : 0.0f);
}

void SpawningManager::QueueInstruction(float& t, float limit) {
    const SpawnInstruction* instruction = CurrentInstruction();
    if (instruction == nullptr) return;
    const AnimalType kind = instruction->type;
    if (kind == AnimalType::Wait) {
        if (!(instruction->minSpawnInterval > 0.0f))
            return SkipInstruction("wait", instruction->minSpawnInterval);
        // Markers leave t alone, so in a random wave a Wait comes on top of totalWaveTime.
        Append(kind, instruction->minSpawnInterval, 1);
        return;
    }
    if (kind == AnimalType::Pause) {
        Append(kind, 0.0f, 1);
        return;
    }
    float d = InstructionDuration();
    // Time is added before the interval is tested, so an instruction skipped for its interval
    // still uses up its share of the wave.
    t += d;
    if (t > limit) d -= t - limit;
    float c = SpawnInterval();
    if (!(c > 0.0f)) return SkipInstruction("spawn interval", c);
    // Equal waits fit in one entry: 240 s at 6 s is a single entry with a count of 40.
    if (instruction->FixedInterval()) {
        Append(kind, c, Count(d, c));
        return;
    }
    // Each wait is drawn anew and queued only if time remains after it. With d at 10 and draws of
    // 3, 4, 2 and 5, d falls to 7, 3, 1 and -4: three entries, and the last draw is dropped.
    for (d -= c; d > 0.0f; d -= c) {
        if (!Append(kind, c, 1)) return;
        c = SpawnInterval();
        if (!(c > 0.0f)) return SkipInstruction("spawn interval", c);
    }
}

// Weighs the instructions at the player's present skill, so the odds can shift between draws. With
// weights 1 and 3, a draw of 2.5 passes the first, leaves 1.5 and stops at the second.
void SpawningManager::SelectRandomInstruction() {
    const Wave* wave = CurrentWave();
    if (wave == nullptr) return;
    const auto count = static_cast<std::int32_t>(wave->spawnInstructions.size());
    std::vector<float> weights(static_cast<std::size_t>(count));
    float sum = 0.0f;
    for (std::int32_t k = 0; k < count; ++k) {
        // SpawnPercentage reads the current instruction, so the index is moved along here; the
        // final choice is written over it below.
        currentInstructionIndex = k;
        weights[static_cast<std::size_t>(k)] = std::max(SpawnPercentage(), 0.0f);
        sum += weights[static_cast<std::size_t>(k)];
    }
    float r = random.Range(0.0f, sum);
    for (std::int32_t k = 0; k < count; ++k) {
        const float w = weights[static_cast<std::size_t>(k)];
        if (w >= r) {
            currentInstructionIndex = k;
            return;
        }
        r -= w;
    }
    // Reached with an empty list, or when rounding leaves r just above the last weight.
    currentInstructionIndex = 0;
    engine::Debug::Log("Set sub to 0");
}

// A routine handles one step and starts its successor through this, so the queue is worked by a
// chain of short routines, not by one long loop.
void SpawningManager::StartSpawnRoutine(float extraWait) {
    StartCoroutine(SpawnRoutine(extraWait));
}

engine::Routine SpawningManager::SpawnRoutine(float extraWait) {
    if (instructions.empty()) {
        // A wave that queued nothing moves on next frame, not in a loop within this one.
        if (!warnedEmptyQueue) {
            const Wave* wave = CurrentWave();
            engine::Debug::LogWarning(fmt::format("{}: wave {} queued no spawns: moving on",
                                                  gameObject().name,
                                                  wave != nullptr ? wave->name : "(none)"));
            warnedEmptyQueue = true;
        }
        co_await engine::NextFrame{};
        NextWave();
        co_return;
    }
    co_await engine::WaitForSeconds{instructions.front().time + extraWait};
    // The queue may have changed while this routine waited.
    if (instructions.empty()) {
        NextWave();
        co_return;
    }
    // Copied out first, because SpawnObject is virtual and an override may change the queue.
    const AnimalType kind = instructions.front().type;
    if (!IsMarker(kind)) {
        ++spawnSteps;
        if (SpawnObject(kind) != nullptr) ++spawned;
    }
    // The queue is tested again after the spawn, and the reference to its front is taken only
    // after that, since a change to the vector would leave an earlier one dangling.
    if (instructions.empty()) co_return;
    if (kind == AnimalType::Pause) {
        instructions.erase(instructions.begin());
        // No successor is started, which is the pause itself: the chain stands still until Resume.
        co_return;
    }
    SimplifiedInstruction& entry = instructions.front();
    // The count is tested after the spawn, so an entry runs at least once. A count of 3 waits and
    // spawns three times before the entry is erased; a Wait has a count of 1 and goes after its
    // one wait.
    if (--entry.count < 1) instructions.erase(instructions.begin());
    if (instructions.empty()) {
        NextWave();
    } else {
        StartSpawnRoutine(0.0f);
    }
}

}  // namespace SpawningFramework
