// The interface's frame cost: 500 widgets (300 images, 150 texts, 50 masked images) laid out and
// batched after a change, and an unchanged frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The engine loop is the first member, so it exists before the constructor creates any object and
// is destroyed last. Both benchmarks build their own Scene, and its constructor ends with a
// finished rebuild so that timing starts from a settled canvas.
struct Scene {
    engine::Engine loop{engine::EngineOptions{.fakeClock = true}};
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* list = nullptr;

    Scene() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        auto& root = engine::GameObject::Create("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        // Returns the new object by reference, so a component can be chained onto the call.
        auto add = [](engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                      engine::Vector2 size) -> engine::GameObject& {
            auto& go = engine::GameObject::Create(name, &parent.transform());
            auto& rt = engine::RectTransform::Of(go);
            rt.SetSizeDelta(size);
            rt.SetAnchoredPosition(at);
            return go;
        };
        // A column of 30 rows laid out by a group, each row 10 images and 5 texts.
        auto& column = add(root, "column", {0, 0}, {1000, 700});
        // Kept so that BM_UiChangedFrame can resize the column the group lays out.
        list = &engine::RectTransform::Of(column);
        auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
        group.childControlWidth = true;
        for (int r = 0; r < 30; ++r) {
            auto& row = add(column, "row", {0, 0}, {1000, 20});
            // Images sit at x from -450 to -90 in steps of 40, and the texts follow from 100 to
            // 420 in steps of 80.
            for (int i = 0; i < 10; ++i)
                add(row, "image", {-450.0f + 40.0f * static_cast<float>(i), 0}, {30, 18})
                    .AddComponent<engine::Image>()
                    .SetColor(engine::Color::gray);
            for (int i = 0; i < 5; ++i) {
                auto& text = add(row, "text", {100.0f + 80.0f * static_cast<float>(i), 0}, {80, 18})
                                 .AddComponent<engine::Text>();
                text.SetFontSize(14);
                // Every label differs: row 2, text 3 reads "Item 13", and the last one is "Item
                // 149".
                text.SetText("Item " + std::to_string(r * 5 + i));
            }
        }
        // Five masks of ten images each.
        for (int m = 0; m < 5; ++m) {
            auto& mask = add(root, "mask", {-600.0f + 100.0f * static_cast<float>(m), -300}, {80, 80});
            mask.AddComponent<engine::Image>();
            mask.AddComponent<engine::Mask>().showMaskGraphic = false;
            // The images are 100 wide inside a mask of 80, so they reach past its sides and the
            // mask has something to cut.
            for (int i = 0; i < 10; ++i)
                add(mask, "masked", {0, -40.0f + 10.0f * static_cast<float>(i)}, {100, 8})
                    .AddComponent<engine::Image>();
        }
        engine::CanvasUpdater::RebuildAll();
        engine::Overlay::TakeCanvases();
    }
};

// A change that touches the layout: the group runs again and the whole canvas is rebatched.
void BM_UiChangedFrame(benchmark::State& state) {
    Scene scene;
    float width = 1000.0f;
    for (auto _ : state) {
        // The width flips between two values, so every iteration is a real change; setting the
        // same size twice could leave nothing to rebuild. Both values are exact as floats, so the
        // equality test is reliable.
        width = width == 1000.0f ? 1001.0f : 1000.0f;
        scene.list->SetSizeDelta({width, 700});
        engine::CanvasUpdater::RebuildAll();
        engine::Overlay::TakeCanvases();
    }
    state.counters["vertices"] = static_cast<double>(scene.canvas->drawList()->vertices.size());
}
BENCHMARK(BM_UiChangedFrame)->Unit(benchmark::kMicrosecond);

void BM_UiUnchangedFrame(benchmark::State& state) {
    Scene scene;
    // Taken after the constructor's own rebuild, so any later increase comes from the loop.
    const auto built = scene.canvas->batchesBuilt();
    for (auto _ : state) {
        engine::CanvasUpdater::RebuildAll();
        engine::Overlay::TakeCanvases();
    }
    // Guards the meaning of the figure: if a single batch was rebuilt, the run ends as an error
    // instead of reporting a time for an unchanged frame.
    if (scene.canvas->batchesBuilt() != built) state.SkipWithError("an unchanged frame rebuilt the batch");
}
BENCHMARK(BM_UiUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
