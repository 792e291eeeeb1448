// The game screens: one HUD frame (its update, bars that change, the icons' refresh and the
// canvas batch) with the heap allocations it makes once warm, and a rebuild of the inventory's
// all-items view over 200 stacks.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "CountingAllocations.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "items/ItemDatabase.h"
#include "items/ItemTableLoader.h"
#include "items/ItemsService.h"
#include "saving/Saving.h"
#include "screens/HUDScreen.h"
#include "screens/InventoryScreen.h"
#include "screens/UIManager.h"

namespace {

using namespace Kestrovan;

// The game canvas with the screen manager, the HUD and the inventory, over the authored item
// tables on a store in a scratch folder.
struct Screens {
    engine::Engine loop{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 1.0 / 60.0}};
    std::filesystem::path folder;
    BlockDatabase blocks;
    Saving store;
    ItemsService service;
    Kestrovan::Screens::HUDScreen* hud = nullptr;
    Kestrovan::Screens::InventoryScreen* inventory = nullptr;

    Screens() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        folder = std::filesystem::temp_directory_path() / ("kv_bench_screens_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        blocks.LoadDefault();
        BlockDatabase::Instance = &blocks;
        store.saveFileNumber(1);
        service.Build(ItemTableLoader::Load(BlockDatabase::AssetsFolder()), &store);
        service.LoadAll(true);
        auto& canvas = engine::GameObject::Create("Game Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<Kestrovan::Screens::UIManager>();
        hud = &Kestrovan::Screens::HUDScreen::Build(canvas);
        auto& dragging = engine::GameObject::Create("Dragging", &canvas.transform());
        inventory = &Kestrovan::Screens::InventoryScreen::Build(canvas, dragging);
        Frame();
    }
    ~Screens() {
        BlockDatabase::Instance = nullptr;
        std::filesystem::remove_all(folder);
    }
    void Frame() {
        loop.Step(1.0f / 60.0f);
        // As a window's backend takes them, into the one vector it keeps.
        engine::Overlay::TakeCanvases(lists);
        lists.clear();
    }
    std::vector<std::shared_ptr<const engine::UiDrawList>> lists;
};

// One play frame: the player sets every bar each frame (the values of a frame in which nothing
// happened, or a hit and a heal in turn when `changing`), then the engine runs the frame.
void HudFrame(benchmark::State& state, bool changing) {
    Screens screens;
    // In play the pointer is locked to the window (no screen is open).
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    float health = 1.0f;
    const auto step = [&] {
        if (changing) health = health == 1.0f ? 0.55f : 1.0f;
        screens.hud->SetBar(HudBar::Health, health);
        screens.hud->SetBar(HudBar::Armour, 0.0f);
        screens.hud->SetBar(HudBar::Hunger, 0.9f);
        screens.hud->SetBar(HudBar::Oxygen, 1.0f);
        screens.Frame();
    };
    for (int i = 0; i < 10; ++i) step();
    const std::uint64_t before = bench::allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocations/frame"] = static_cast<double>(bench::allocations.load() - before) /
                                          static_cast<double>(std::max<std::int64_t>(frames, 1));
}

void BM_HudFrame(benchmark::State& state) {
    HudFrame(state, false);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_HudFrameBarsChanging(benchmark::State& state) {
    HudFrame(state, true);
}
BENCHMARK(BM_HudFrameBarsChanging)->Unit(benchmark::kMicrosecond);

void BM_InventoryRebuild200(benchmark::State& state) {
    Screens screens;
    ItemDatabase& items = *ItemDatabase::Instance;
    items.inventory.clear();
    // 200 stacks of ever-different content, so none merge.
    for (int i = 0; i < 200; ++i)
        items.GetItem(InventorySlotKind::Main, i % 2 == 0 ? ItemType::Coal : ItemType::Apple,
                      BlockType::Uncalculated, 1 + i % 7, true);
    screens.inventory->Show();
    for (auto _ : state) {
        screens.inventory->ClickedTab(0);
        benchmark::DoNotOptimize(screens.inventory->CellsInUse());
    }
    state.counters["cells"] = screens.inventory->CellsInUse();
}
BENCHMARK(BM_InventoryRebuild200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
