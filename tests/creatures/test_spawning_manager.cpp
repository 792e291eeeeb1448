// The spawning framework on a fake clock: waves turned into queues, the times creatures come at,
// the way through groups and waves, the draws with their no-repeat intervals, and what authoring
// mistakes do (empty queues, loops that add no time, empty arrays, a sector over a sector).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "creatures/SpawningManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "fixtures/ScopedInstance.h"
#include "player/Player.h"

namespace {

using Kestrovan::AnimalType;
using namespace SpawningFramework;

constexpr double Frame = 0.25;  // exact in binary: spawn times come out exact

// Replaces just the last step, the making of a creature, with a note of when it was due, counted
// from the start of the sector, and which kind; queues, timing and draws run in the real base
// class.
class RecordingSpawner : public SpawningManager {
public:
    std::vector<std::pair<double, AnimalType>> spawns;
    Kestrovan::Animal* SpawnObject(AnimalType kind) override {
        spawns.emplace_back(engine::Time::time - start, kind);
        return nullptr;
    }
    using SpawningManager::BuildInstructionQueue;
    double start = 0.0;
};

// The min fields hold the unskilled value and the max fields the skilled one. Making them equal
// takes the player's skill out of the result; a deviation above 0 is what spreads the intervals.
SpawnInstruction Make(AnimalType kind, float duration, float interval, float deviation = 0.0f) {
    SpawnInstruction i;
    i.type = kind;
    i.minInstructionDuration = i.maxInstructionDuration = duration;
    i.minSpawnInterval = i.maxSpawnInterval = interval;
    i.minSpawnIntervalDeviation = i.maxSpawnIntervalDeviation = deviation;
    return i;
}

Wave MakeWave(WaveOrder order, std::vector<SpawnInstruction> instructions, float total = 0.0f,
              float padding = 0.0f) {
    Wave w;
    w.name = "wave";
    w.type = order;
    w.totalWaveTime = total;
    w.paddingTime = padding;
    w.spawnInstructions = std::move(instructions);
    return w;
}

// wavesToSpawn counts the draws of a random group; a sequential group runs through its list
// whatever the number, as the two-wave groups below show with the default of 1.
WaveGroup MakeGroup(RestrictedOrder order, std::vector<Wave> waves, std::int32_t wavesToSpawn = 1) {
    WaveGroup g;
    g.name = "group";
    g.type = order;
    g.waves = std::move(waves);
    g.wavesToSpawn = wavesToSpawn;
    return g;
}

class Spawning : public testing::Test {
protected:
    Spawning() {
        engine.Step(Frame);
        spawner.random.SetSeed(3);
        // The three listeners write into one list, which keeps the order between different events
        // visible.
        spawner.waveFinished.AddListener([this] { events.push_back('w'); });
        spawner.waveGroupFinished.AddListener([this] { events.push_back('g'); });
        spawner.allGroupsFinished.AddListener([this] { events.push_back('e'); });
    }
    void Start() {
        spawner.start = engine::Time::time;
        spawner.InitialiseNewSector();
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += Frame) engine.Step(Frame);
    }
    std::vector<double> Times() const {
        std::vector<double> times;
        for (const auto& [t, kind] : spawner.spawns) times.push_back(t);
        return times;
    }
    // One sequential group of one wave.
    void OneWave(Wave wave) {
        spawner.groups = {MakeGroup(RestrictedOrder::SpawnSequentially, {std::move(wave)})};
    }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    RecordingSpawner& spawner = engine::GameObject::Create("Spawner").AddComponent<RecordingSpawner>();
    std::vector<char> events;
};

using Entries = std::vector<std::tuple<AnimalType, float, std::int32_t>>;

std::vector<std::tuple<AnimalType, float, std::int32_t>> Queue(const SpawningManager& spawner) {
    Entries entries;
    for (const SimplifiedInstruction& e : spawner.instructions) entries.emplace_back(e.type, e.time, e.count);
    return entries;
}

constexpr auto Z = AnimalType::Zombie;
constexpr auto S = AnimalType::Spider;

TEST_F(Spawning, WavesBecomeQueuesOfTimedEntries) {
    struct Case {
        const char* name;
        Wave wave;
        Entries expected;
    };
    // An entry is kind, gap and count. 10 s at 3 s apart gives spawns at 3, 6 and 9, so {Z, 3, 3}.
    // A 12 s interval fits 0 times into 10 s, yet the count of 0 still means one spawn.
    // Simultaneously, Z is due at 2, 4, 6 and S at 3, 6; merged that is 2, 3, 4, 6, 6, stored as
    // gaps 2, 1, 1, 2, 0. The random wave of 30 s takes 25 s from its first draw and 5 s from its
    // second.
    const std::vector<Case> cases{
        {"sequential fixed interval: one entry counting the spawns",
         MakeWave(WaveOrder::SpawnSequentially, {Make(Z, 10, 3)}),
         {{Z, 3, 3}}},
        {"an interval longer than the duration still spawns once",
         MakeWave(WaveOrder::SpawnSequentially, {Make(Z, 10, 12)}),
         {{Z, 12, 0}}},
        {"a wait is its first interval",
         MakeWave(WaveOrder::SpawnSequentially, {Make(AnimalType::Wait, 0, 4), Make(S, 2, 1)}),
         {{AnimalType::Wait, 4, 1}, {S, 1, 2}}},
        {"simultaneous: merged by time, stored as gaps",
         MakeWave(WaveOrder::SpawnSimultaneously, {Make(Z, 6, 2), Make(S, 6, 3)}, 6),
         {{Z, 2, 1}, {S, 1, 1}, {Z, 1, 1}, {Z, 2, 1}, {S, 0, 1}}},
        {"random: the draw past the wave's time is cut to what is left",
         MakeWave(WaveOrder::SpawnRandomly, {Make(Z, 25, 1)}, 30),
         {{Z, 1, 25}, {Z, 1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneWave(c.wave);
        // Starting the sector builds the first wave's queue at once; no frame runs before it is
        // read, so nothing has been taken from it yet.
        spawner.InitialiseNewSector();
        Entries got = Queue(spawner);
        // Equal simultaneous times come in either order: the kinds of a zero gap may swap.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_FLOAT_EQ(std::get<1>(got[k]), std::get<1>(c.expected[k])) << k;
            EXPECT_EQ(std::get<2>(got[k]), std::get<2>(c.expected[k])) << k;
            // A kind is compared only when neither its own gap nor the next one is 0. In the
            // simultaneous case this skips the last two entries, both due at 6 s, and still checks
            // the three before them.
            if (std::get<1>(c.expected[k]) != 0.0f &&
                (k + 1 == got.size() || std::get<1>(c.expected[k + 1]) != 0.0f)) {
                EXPECT_EQ(std::get<0>(got[k]), std::get<0>(c.expected[k])) << k;
            }
        }
    }
}

TEST_F(Spawning, SpreadEntriesNeverOutlastTheirDuration) {
    OneWave(MakeWave(WaveOrder::SpawnSequentially, {Make(Z, 20, 2, 1)}));
    for (int run = 0; run < 50; ++run) {
        spawner.InitialiseNewSector();
        float total = 0.0f;
        for (const SimplifiedInstruction& e : spawner.instructions) {
            // An interval of 2 with a deviation of 1 lies between 1 and 3, drawn anew for each
            // spawn, hence entries that count 1.
            EXPECT_GE(e.time, 1.0f);
            EXPECT_LE(e.time, 3.0f);
            EXPECT_EQ(e.count, 1);
            total += e.time;
        }
        EXPECT_LT(total, 20.0f);
        // The queue must not stop early either: it may fall short of 20 s by less than two of the
        // longest intervals, so the total stays above 14.
        EXPECT_GT(total, 20.0f - 2 * 3.0f);
    }
}

TEST_F(Spawning, PaddingDelaysOnlyTheFirstWaitAndWaitsSpawnNothing) {
    SpawnInstruction three = Make(Z, 6, 2);
    spawner.groups = {
        MakeGroup(RestrictedOrder::SpawnSequentially,
                  {MakeWave(WaveOrder::SpawnSequentially, {three}, 0, 5),
                   MakeWave(WaveOrder::SpawnSequentially, {Make(AnimalType::Wait, 0, 4), Make(S, 1, 1)})})};
    Start();
    Run(20);
    // The padding of 5 comes before the first 2 s interval, giving 7, then 9 and 11. The wait of 4
    // runs to 15 without a spawn, and the spider follows 1 s later at 16.
    EXPECT_EQ(Times(), (std::vector<double>{7, 9, 11, 16}));
    EXPECT_EQ(spawner.spawns.back().second, S);
    EXPECT_TRUE(spawner.allGroupsDone);
    // waveFinished marks the passage to another wave; the last one reports the end of all groups
    // instead, and with one group no 'g' appears.
    EXPECT_EQ(events, (std::vector<char>{'w', 'e'}));
    EXPECT_EQ(spawner.RunningRoutines(), 0);
}

TEST_F(Spawning, SkillPicksBetweenTheUnskilledAndSkilledValues) {
    SpawnInstruction i = Make(Z, 10, 3);
    i.maxSpawnInterval = 1;
    i.minCustomValue = 1;
    i.maxCustomValue = 3;
    OneWave(MakeWave(WaveOrder::SpawnSequentially, {i}));
    // Needed first: without a current instruction the values below would be the fallbacks.
    spawner.InitialiseNewSector();
    EXPECT_FLOAT_EQ(spawner.SpawnInterval(), 3.0f) << "no player: unskilled";

    Kestrovan::Player player;
    KestrovanTest::ScopedInstance<Kestrovan::Player> installed(&player);
    // Halfway, the interval is 3 + (1 - 3) * 0.5 = 2 and the custom value 1 + (3 - 1) * 0.5 = 2.
    // Skills of 7 and -1 are clamped to 1 and 0. The values follow the skill at each call, with no
    // new sector in between.
    for (const auto& [skill, interval, custom] :
         {std::tuple{0.5f, 2.0f, 2.0f}, {1.0f, 1.0f, 3.0f}, {7.0f, 1.0f, 3.0f}, {-1.0f, 3.0f, 1.0f}}) {
        player.percentageSkill = skill;
        EXPECT_FLOAT_EQ(spawner.SpawnInterval(), interval) << skill;
        EXPECT_FLOAT_EQ(spawner.CustomValue(), custom) << skill;
    }
}

TEST_F(Spawning, RandomGroupsRunTheirWaveCountAndSectorsTheirGroupCount) {
    struct Case {
        std::int32_t wavesToSpawn, groupsToSpawn;
        std::size_t waveBuilds;  // within 60 s; 0 = never ends
        bool ends;
    };
    // Each wave spawns once after a second.
    const Wave one = MakeWave(WaveOrder::SpawnSequentially, {Make(Z, 1, 1)});
    // A wave count of 0 still runs one wave, and -1 keeps the group going without end. A group
    // count of 0 means endless, unlike the wave count of 0. With one wave per group, two groups
    // give two spawns.
    for (const Case c : {Case{3, 1, 3, true}, Case{1, 1, 1, true}, Case{0, 1, 1, true}, Case{1, 2, 2, true},
                         Case{-1, 1, 0, false}, Case{1, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "wavesToSpawn " << c.wavesToSpawn << " groupsToSpawn " << c.groupsToSpawn);
        spawner.spawns.clear();
        events.clear();
        spawner.type = RestrictedOrder::SpawnRandomly;
        spawner.groupsToSpawn = c.groupsToSpawn;
        spawner.groups = {MakeGroup(RestrictedOrder::SpawnRandomly, {one, one}, c.wavesToSpawn)};
        Start();
        Run(60);
        EXPECT_EQ(spawner.allGroupsDone, c.ends);
        if (c.ends) {
            EXPECT_EQ(spawner.spawns.size(), c.waveBuilds);
            EXPECT_EQ(events.back(), 'e');
        } else {
            EXPECT_GE(spawner.spawns.size(), 50u);
        }
        // A new group's notification comes first, then its first wave's.
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k] == 'g') {
                // at() throws past the end, so a 'g' with no event after it fails the test too.
                EXPECT_EQ(events.at(k + 1), 'w');
            }
        }
    }
}

TEST_F(Spawning, DrawsRespectNoRepeatIntervalsAndWeights) {
    Wave never = MakeWave(WaveOrder::SpawnSequentially, {Make(S, 1, 1)});
    never.spawnChance = 0;
    Wave always = MakeWave(WaveOrder::SpawnSequentially, {Make(Z, 1, 1)});
    spawner.groups = {MakeGroup(RestrictedOrder::SpawnRandomly, {never, always}, -1)};
    Start();
    Run(30);
    ASSERT_GE(spawner.spawns.size(), 20u);
    for (const auto& [t, kind] : spawner.spawns) EXPECT_EQ(kind, Z) << "a wave of chance 0 is never drawn";

    // Every wave inside its no-repeat interval: the error, and wave 0 runs and moves on.
    engine::LogCapture log;
    for (Wave& w : spawner.groups[0].waves) w.noRepeatInterval = 1000.0f;
    Start();
    EXPECT_EQ(spawner.currentWaveIndex, 1) << "the first draw is free";
    Run(3);
    EXPECT_EQ(spawner.currentWaveIndex, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No possible values could be selected!"));
    // The wave run as a fallback is marked as used too: its next run lies 1000 s after its start,
    // and 900 leaves room for the seconds played since.
    EXPECT_GT(spawner.groups[0].waves[0].nextRunTime, SpawningManager::Now() + 900.0f);

    // Weights of 0 everywhere: the first candidate.
    const std::vector<std::int32_t> zeros{0, 0, 0};
    EXPECT_EQ(spawner.PickWeightedIndex(zeros), 0);
    const std::vector<std::int32_t> weights{0, 5, 0, 1};
    for (int k = 0; k < 50; ++k) EXPECT_NE(spawner.PickWeightedIndex(weights) % 2, 0);
}

TEST_F(Spawning, AuthoringMistakesAreLoggedAndNeverLoop) {
    engine::LogCapture log;
    struct Case {
        const char* name;
        std::vector<WaveGroup> groups;
        const char* logged;
    };
    // Waits and empty durations add nothing to the 30 s a random wave has to fill, so the draws
    // are capped. An interval of 0 would never move the spawn time on, and 0.5 with a spread of 5
    // could even move it backwards.
    const std::vector<Case> cases{
        {"no groups", {}, "has no wave groups"},
        {"a group without waves", {MakeGroup(RestrictedOrder::SpawnSequentially, {})}, "has no waves"},
        {"a random wave of waits only",
         {MakeGroup(RestrictedOrder::SpawnSequentially,
                    {MakeWave(WaveOrder::SpawnRandomly, {Make(AnimalType::Wait, 0, 1)}, 30)})},
         "in 1000 draws"},
        {"a random wave of empty durations",
         {MakeGroup(RestrictedOrder::SpawnSequentially,
                    {MakeWave(WaveOrder::SpawnRandomly, {Make(Z, 0, 1)}, 30)})},
         "in 1000 draws"},
        {"an interval of 0",
         {MakeGroup(RestrictedOrder::SpawnSequentially,
                    {MakeWave(WaveOrder::SpawnSequentially, {Make(Z, 10, 0)})})},
         "spawn interval 0"},
        {"a spread that reaches below 0",
         {MakeGroup(RestrictedOrder::SpawnSequentially,
                    {MakeWave(WaveOrder::SpawnSimultaneously, {Make(Z, 1000, 0.5f, 5.0f)}, 10)})},
         "the instruction is skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        spawner.groups = c.groups;
        Start();
        EXPECT_LE(spawner.instructions.size(), static_cast<std::size_t>(SpawningManager::MaxRandomDraws));
        Run(3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_LE(spawner.RunningRoutines(), 1);
    }
}

TEST_F(Spawning, AWaveThatQueuesNothingMovesOnNextFrame) {
    // The first interval already outlasts the instruction: nothing to wait for.
    spawner.groups = {MakeGroup(RestrictedOrder::SpawnSequentially,
                                {MakeWave(WaveOrder::SpawnSimultaneously, {Make(Z, 1, 5, 0.5f)}, 10),
                                 MakeWave(WaveOrder::SpawnSequentially, {Make(S, 2, 2)})})};
    Start();
    // The interval is at least 5 - 0.5 = 4.5 s, past the 1 s duration, so no entry is made.
    EXPECT_TRUE(spawner.instructions.empty());
    Run(3);
    // One frame of 0.25 s to leave the empty wave, then the spider's interval of 2 s.
    EXPECT_EQ(Times(), (std::vector<double>{2.25}));
    EXPECT_TRUE(spawner.allGroupsDone);
}

TEST_F(Spawning, ANewSectorReplacesTheRunningOne) {
    OneWave(MakeWave(WaveOrder::SpawnSequentially, {Make(Z, 100, 2)}));
    Start();
    // Stops before the first spawn at 2 s. Were the old sector still running, it would spawn 1 s
    // after the restart, at 1, 3, 5 and so on; a second sector from the repeated Start would
    // double the entries.
    Run(1);
    Start();
    Start();
    EXPECT_EQ(spawner.RunningRoutines(), 1);
    Run(10);
    EXPECT_EQ(spawner.RunningRoutines(), 1);
    EXPECT_EQ(Times(), (std::vector<double>{2, 4, 6, 8, 10})) << "one spawn every 2 s, not one per sector";
}

TEST_F(Spawning, ValuesWithoutAnInstructionFallBack) {
    engine::LogCapture log;
    // No sector has been started, so there is no current instruction to read; the getters answer
    // with fixed values instead.
    EXPECT_FLOAT_EQ(spawner.CustomValue(), 1.0f);
    EXPECT_FLOAT_EQ(spawner.InstructionDuration(), 0.0f);
    EXPECT_FLOAT_EQ(spawner.SpawnInterval(), -1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Error in spawn interval:\nInstruction: 0 Max: 0\nSub Instruction: 0"));
}

}  // namespace
