// The mini-map's costs: one picture of the columns around the player (32 x 32 on 16-wide chunks,
// 64 x 64 on 32-wide ones, every column loaded, heights cached as in play), one upload of a
// finished picture into the texture the HUD shows (texture and sprite reused), the same with the
// interface batch that copies it into the interface's texture array, and what a worker costs
// while its picture waits to be taken.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <thread>
#include <vector>

#include "base/Threading.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/ChunkWorld.h"
#include "screens/MiniMap.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Screens::MiniMap;

constexpr BlockType Tops[] = {BlockType::Grass, BlockType::Sand, BlockType::Dirt, BlockType::Stone,
                              BlockType::Water};

// A rolling ground of stone 60 to 70 high, a varied top block on each column.
void Paint(KestrovanTest::ChunkWorld& world) {
    const std::int32_t w = world.options().chunkWidth;
    world.FillLayers(1, 60, BlockType::Stone);
    for (std::int32_t z = -w; z < 2 * w; ++z)
        for (std::int32_t x = -w; x < 2 * w; ++x) {
            const std::int32_t top = 60 + ((x * 3 + z * 5) % 11 + 11) % 11;
            for (std::int32_t y = 60; y < top; ++y) world.SetWorldBlock(x, y, z, BlockType::Stone);
            world.SetWorldBlock(x, top, z, Tops[((x + 2 * z) % 5 + 5) % 5]);
        }
}

KestrovanTest::ChunkWorldOptions Options(std::int32_t width) {
    KestrovanTest::ChunkWorldOptions options;
    options.chunkWidth = width;
    options.terrainGenerated = true;
    return options;
}

void BM_MiniMapPicture(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    KestrovanTest::ChunkWorld world(Options(side / 2));
    world.database().LoadDefault();
    Paint(world);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(side * side));
    const BlockPosition centre(side / 4, 70, side / 4);
    // The first picture searches every column's ground; play keeps those heights.
    MiniMap::DrawPicture(world.manager(), centre, 0, side, pixels);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MiniMap::DrawPicture(world.manager(), centre, 0, side, pixels));
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = side * side;
}
BENCHMARK(BM_MiniMapPicture)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

struct MapOnCanvas {
    engine::Engine loop{engine::EngineOptions{.fakeClock = true}};
    MiniMap* map = nullptr;

    explicit MapOnCanvas(float zoom) {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& holder = engine::GameObject::Create("Map", &canvas.transform());
        engine::RectTransform::Of(holder).SetSizeDelta(engine::Vector2(160.0f, 160.0f));
        map = &MiniMap::Create(holder.transform());
        map->zoomLevel = zoom;
        loop.Step(0.016);
        // The first upload makes the texture and the sprite; the measured ones reuse them.
        map->Upload();
        map->pixelsReady = true;
        map->Upload();
        for (std::size_t i = 0; i < map->pixels.size(); ++i)
            map->pixels[i] = engine::Color32(static_cast<std::uint8_t>(i), 90, 40, 255);
    }
};

void BM_MiniMapUpload(benchmark::State& state) {
    MapOnCanvas scene(static_cast<float>(state.range(0)) / 16.0f);
    for (auto _ : state) {
        scene.map->pixelsReady = true;
        scene.map->Upload();
    }
    state.counters["side"] = scene.map->mapSize;
}
BENCHMARK(BM_MiniMapUpload)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

// The upload and the interface's next batch, which copies the new pixels into its texture array.
void BM_MiniMapUploadAndBatch(benchmark::State& state) {
    MapOnCanvas scene(static_cast<float>(state.range(0)) / 16.0f);
    for (auto _ : state) {
        scene.map->pixelsReady = true;
        scene.map->Upload();
        engine::CanvasUpdater::RebuildAll();
    }
}
BENCHMARK(BM_MiniMapUploadAndBatch)->Arg(32)->Unit(benchmark::kMicrosecond);

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A worker whose picture is never taken: the process's processor time over two seconds of the
// main thread sleeping, as a share of one core.
void BM_MiniMapIdleWorker(benchmark::State& state) {
    KestrovanTest::ChunkWorld world(Options(16));
    engine::Engine loop{engine::EngineOptions{.fakeClock = true}};
    engine::GameObject::Create("Threading").AddComponent<OrvendaFramework::Threading>();
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    MiniMap& map = MiniMap::Create(canvas.transform());
    loop.Step(0.016);
    map.StartUpdating();
    while (!map.pixelsReady) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    double share = 0.0;
    for (auto _ : state) {
        const double cpu = ProcessSeconds();
        const auto wall = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        share = (ProcessSeconds() - cpu) / seconds;
    }
    state.counters["core_percent"] = share * 100.0;
    map.StopUpdating();
}
BENCHMARK(BM_MiniMapIdleWorker)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
