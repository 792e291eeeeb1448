// Water and time-of-day costs: one expansion step and one drain round per cell on a stone floor,
// saving 10 000 sources, the idle water thread's CPU, and one ApplyTimeOfDay.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "base/BlockPosition.h"
#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderSettings.h"
#include "fixtures/ChunkWorld.h"
#include "lighting/LightingManager.h"
#include "water/WaterManager.h"
#include "world/BlockRef.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::WaterManager;

// Layer ends are exclusive: the floor fills layers 0 to 10, and the water lies in layer 11, the
// one Reset empties.
constexpr std::int32_t Surface = 11;

// A world whose water moves only when Settle advances its clock, so a run does not depend on real
// time. A round is Reset, Pour, Settle, and the benchmarks choose which of these are timed.
struct FloorWorld {
    KestrovanTest::ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    WaterManager water;
    double clock = 1.0;

    FloorWorld() {
        world.FillLayers(0, Surface, BlockType::Stone);
        // Set before Awake, so no water thread competes with Settle for the tasks.
        // BM_WaterThreadIdle starts the thread itself.
        water.startThread = false;
        water.Awake();
        WaterManager::Instance = &water;
    }
    Kestrovan::BlockRef Centre() { return Kestrovan::BlockRef(8, Surface, 8, &world.At(0, 0)); }
    void Reset() {
        water.Clear();
        world.FillLayers(Surface, Surface + 1, BlockType::Air);
    }
    void Pour() {
        world.SetWorldBlock(8, Surface, 8, BlockType::PlayerPlacedWater);
        water.AddSourceBlock(Centre());
        BlockPosition at(8, Surface, 8);
        water.ExpandWater(at, at.GetKey(), false);
    }
    void Settle() {
        // Tasks that run may queue further ones, so this repeats until none are active. Moving the
        // clock on by a second each round brings waiting tasks due without sleeping.
        while (water.ActiveTasks() > 0) {
            clock += 1.0;
            water.SetClock(clock);
            water.RunDueTasks();
        }
    }
};

// Per expansion step, each step one cell spreading to its nine neighbours.
void BM_WaterExpansionStep(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    // The library may call this function several times while it looks for an iteration count; the
    // static world is built only once.
    static FloorWorld w;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Reset();
        // The counter keeps growing across iterations, so the difference is what counts. It is
        // read before Pour so that the request made there is included.
        const std::int64_t before = w.water.expandRequests;
        w.Pour();
        state.ResumeTiming();
        w.Settle();
        steps += w.water.expandRequests - before;
    }
    // A rate inverted is time per step: 2 ms over 400 steps shows as 5 microseconds.
    state.counters["perStep"] = benchmark::Counter(static_cast<double>(steps),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaterExpansionStep)->Unit(benchmark::kMicrosecond);

// Per drained cell: scooping the source drains the 48 cells it fed, ring by ring.
void BM_WaterDrainRound(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    static FloorWorld w;
    for (auto _ : state) {
        state.PauseTiming();
        w.Reset();
        w.Pour();
        w.Settle();
        // The water manager is told while the source block is still in place; only then is the
        // cell set to air. The timed part is the draining that follows.
        w.water.RemoveWater(w.Centre());
        w.world.SetWorldBlock(8, Surface, 8, BlockType::Air);
        state.ResumeTiming();
        w.Settle();
    }
    state.counters["perCell"] = benchmark::Counter(static_cast<double>(state.iterations() * 48),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaterDrainRound)->Unit(benchmark::kMicrosecond);

void BM_WaterSaveTenThousandSources(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    static FloorWorld w;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_bench_water";
    w.world.regions().SetWorldFolder(folder.string());
    w.water.Clear();
    for (std::int32_t i = 0; i < 10000; ++i) {
        // Each i gives its own cell, 100 x 10 x 10 in all, so no source overwrites another. For
        // example, 1234 becomes x 34, y 21, z 2.
        BlockPosition at(i % 100, 20 + i / 1000, (i / 100) % 10);
        bool changed = false;
        w.water.SetWaterHeight(at.GetKey(), at, 1.0, false, changed);
    }
    for (auto _ : state) w.water.SaveData();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WaterSaveTenThousandSources)->Unit(benchmark::kMillisecond);

// User plus system time of the whole process, summed over its threads, so the water thread's share
// is included although the caller sleeps.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The water thread with nothing to do, over 10 s: percent of one core.
void BM_WaterThreadIdle(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    OrvendaFramework::Threading threading;
    threading.Awake();
    static FloorWorld w;
    w.Reset();
    w.water.StartWaterThread();
    double percent = 0.0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        // CPU seconds over the 10 s slept: 0.05 s of CPU gives 0.5 percent.
        percent = (ProcessCpuSeconds() - before) / 10.0 * 100.0;
    }
    state.counters["cpuPercent"] = percent;
    threading.OnApplicationQuit();
    threading.OnDestroy();
}
BENCHMARK(BM_WaterThreadIdle)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ApplyTimeOfDay(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::RenderSettings::fog = true;
    Kestrovan::LightingManager lighting;
    float t = 0.2f;
    for (auto _ : state) {
        lighting.ApplyTimeOfDay(t);
        // Runs from 0.2 to just past 0.99 in about 790 steps and starts over, so successive calls
        // get different times of day.
        t = t > 0.99f ? 0.2f : t + 0.001f;
    }
    // Fog was switched on in global settings, so they are put back for whatever runs next.
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_ApplyTimeOfDay)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
