// Cost of placing a debug label among 10 000: updating a known key's text, and making a new label
// from the template.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "base/DebugHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::DebugHelper;

constexpr std::int32_t LabelCount = 10000;

// Keys spread over two chunk rows of a world, as a chunk view labels its blocks.
BlockPosition KeyOf(std::int32_t i) {
    return {i % 100 - 50, i / 1000, (i / 100) % 10 + 16};
}

struct LabelWorld {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    DebugHelper* helper = nullptr;

    LabelWorld() {
        engine::Debug::SetConsoleOutput(false);
        helper = &engine::GameObject::Create("Debug Labels").AddComponent<DebugHelper>();
        engine::GameObject& prefab = engine::GameObject::CreateTemplate("Debug Label");
        prefab.AddComponent<Kestrovan::DebugLabel>();
        helper->debugTextPrefab = &prefab;
        Fill();
    }
    void Fill() {
        helper->ClearAll();
        engine.Step(0.02);  // frees the cleared labels
        for (std::int32_t i = 0; i < LabelCount; ++i)
            DebugHelper::PlaceText(KeyOf(i).ToVector(), KeyOf(i), "0", false);
    }
};

LabelWorld& World() {
    static LabelWorld world;
    return world;
}

void BM_PlaceTextKnownKey(benchmark::State& state) {
    LabelWorld& world = World();
    world.Fill();
    const std::string text = "15";
    std::int32_t i = 0;
    for (auto _ : state) {
        const BlockPosition key = KeyOf(i);
        DebugHelper::PlaceText(key.ToVector(), key, text, false);
        i = (i + 7919) % LabelCount;  // a stride that visits every key, out of placing order
    }
    benchmark::DoNotOptimize(world.helper->LabelCount());
}
BENCHMARK(BM_PlaceTextKnownKey);

void BM_PlaceTextNewLabel(benchmark::State& state) {
    LabelWorld& world = World();
    world.Fill();
    std::int32_t placed = 0;
    for (auto _ : state) {
        const BlockPosition key(placed, 200, 0);
        DebugHelper::PlaceText(key.ToVector(), key, "new", false);
        // Back to 10 000 now and then, so every placing meets about as many labels.
        if (++placed == LabelCount) {
            state.PauseTiming();
            world.Fill();
            placed = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(world.helper->LabelCount());
}
BENCHMARK(BM_PlaceTextNewLabel);

}  // namespace

BENCHMARK_MAIN();
