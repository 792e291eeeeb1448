// The HUD drawn by the window on its own, at 640 x 360: its selector frames the selected cell
// and moves with the selection.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "screens/GameLayout.h"
#include "screens/HUDScreen.h"

namespace {

// Draws the HUD by itself on one canvas in a small window stepped by a fake clock, then reads the
// pixels back. For each of two selections the test sets the cell, lays the HUD out again and
// captures, then looks at the frame position of both cells: only the selected one may be yellow.
constexpr int Width = 640;
constexpr int Height = 360;

class HudPicture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::HasDisplay()) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        engine::GraphicsSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.vsync = false;
        std::string error;
        backend = engine::GlBackend::Create(settings, error);
        ASSERT_TRUE(backend) << error;
        loop =
            std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.05});
        loop->SetBackend(backend.get());
        engine::Input::Reset();
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        hud = &Kestrovan::Screens::HUDScreen::Build(canvas);
    }
    void TearDown() override {
        // The engine goes first because it was handed a raw pointer to the backend.
        loop.reset();
        backend.reset();
        engine::Input::Reset();
    }
    // Takes y from the bottom, as the layout does, and flips it for the image, whose rows start at
    // the top: y = 0 reads row 359.
    engine::Color32 At(float x, float y) const {
        return image.Pixel(static_cast<int>(x), Height - 1 - static_cast<int>(y));
    }
    void Capture() {
        backend->RequestCapture();
        loop->RunFrames(2);
        ASSERT_TRUE(backend->lastCapture().has_value());
        image = *backend->lastCapture();
    }

    std::unique_ptr<engine::GlBackend> backend;
    std::unique_ptr<engine::Engine> loop;
    Kestrovan::Screens::HUDScreen* hud = nullptr;
    engine::CapturedImage image;
};

TEST_F(HudPicture, TheSelectorFramesTheSelectedCell) {
    const auto layout = Kestrovan::Screens::LayoutHud(engine::Screen::width, engine::Screen::height);
    for (int selected : {0, 5}) {
        hud->selectedObject = selected;
        hud->Layout(engine::Screen::width, engine::Screen::height);
        Capture();
        // Both cells are looked at each time, so a frame stuck on cell 0 fails in the second
        // round.
        for (int i : {0, 5}) {
            const engine::Rect& frame = layout.selector[static_cast<std::size_t>(i)];
            // One pixel in from the left edge at half height lies on the frame's border.
            const engine::Color32 edge = At(frame.x + 1, frame.center().y);
            // The limit on blue is what keeps white and light grey from passing as yellow.
            const bool yellow = edge.r > 200 && edge.g > 190 && edge.b < 190;

            EXPECT_EQ(yellow, i == selected)
                << "cell " << i << " with " << selected << " selected: " << int(edge.r) << "," << int(edge.g)
                << "," << int(edge.b);
        }
    }
}

}  // namespace
