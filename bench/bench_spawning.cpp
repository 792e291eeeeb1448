// Night spawning's costs: one placement search near the player on a world 128 blocks high, found
// at once on dark open ground and failing after every attempt in deep rock (each attempt scans
// its whole column down and up), and turning a random wave of 600 s into its queue.
#include <benchmark/benchmark.h>

#include "creatures/EnemyPlacementManager.h"
#include "creatures/SpawningManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::AnimalType;
using Kestrovan::BlockType;
using Kestrovan::EnemyPlacementManager;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;
using namespace SpawningFramework;

constexpr float Distance = 12.0f;

void Placement(benchmark::State& state, float originY, bool expectFound) {
    ChunkWorld world(ChunkWorldOptions{.terrainGenerated = true});
    world.FillLayers(0, 100, BlockType::Stone);
    EnemyPlacementManager placement;
    placement.random.SetSeed(1);
    const glm::vec3 origin(8.0f, originY, 8.0f);
    // Warm the ground heights, as a running game has them.
    placement.GetSpawnPositionNear(origin, Distance);
    std::int64_t wrong = 0;
    for (auto _ : state) {
        const Kestrovan::SpawnPlacement spot = placement.GetSpawnPositionNear(origin, Distance);
        wrong += spot.found != expectFound;
        benchmark::DoNotOptimize(spot);
    }
    state.counters["wrongOutcomes"] = static_cast<double>(wrong);
}

void BM_SpawnPositionNearPlayer(benchmark::State& state) {
    Placement(state, 101.0f, true);
}
BENCHMARK(BM_SpawnPositionNearPlayer)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SpawnPositionNearPlayerFailing(benchmark::State& state) {
    Placement(state, 40.0f, false);
}
BENCHMARK(BM_SpawnPositionNearPlayerFailing)->Repetitions(9)->ReportAggregatesOnly(true);

class QueueBuilder : public SpawningManager {
public:
    void Build() {
        BuildInstructionQueue();
        // The routine that would work through the queue is not the figure.
        StopAllCoroutines();
    }
};

SpawnInstruction Spread(AnimalType kind, float duration, float interval, float percentage) {
    SpawnInstruction i;
    i.type = kind;
    i.minInstructionDuration = duration;
    i.maxInstructionDuration = duration * 1.5f;
    i.minDurationDeviation = i.maxDurationDeviation = duration * 0.2f;
    i.minSpawnInterval = interval;
    i.maxSpawnInterval = interval * 0.6f;
    i.minSpawnIntervalDeviation = i.maxSpawnIntervalDeviation = interval * 0.3f;
    i.minSpawnPercentage = i.maxSpawnPercentage = percentage;
    return i;
}

void BM_BuildInstructionQueueRandom600s(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    auto& builder = engine::GameObject::Create("Spawner").AddComponent<QueueBuilder>();
    builder.random.SetSeed(2);
    Wave wave;
    wave.type = WaveOrder::SpawnRandomly;
    wave.totalWaveTime = 600.0f;
    wave.spawnInstructions = {Spread(AnimalType::Zombie, 25.0f, 4.0f, 0.5f),
                              Spread(AnimalType::Spider, 20.0f, 6.0f, 0.3f),
                              Spread(AnimalType::ExplodingEnemy, 15.0f, 10.0f, 0.15f)};
    SpawnInstruction rest;
    rest.type = AnimalType::Wait;
    rest.minSpawnInterval = rest.maxSpawnInterval = 10.0f;
    rest.minSpawnPercentage = rest.maxSpawnPercentage = 0.05f;
    wave.spawnInstructions.push_back(rest);
    WaveGroup group;
    group.waves = {wave};
    builder.groups = {group};
    std::size_t entries = 0;
    for (auto _ : state) {
        builder.Build();
        entries += builder.instructions.size();
    }
    state.counters["entries"] =
        benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildInstructionQueueRandom600s)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
