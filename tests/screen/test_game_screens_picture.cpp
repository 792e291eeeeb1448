// The HUD and the inventory on screen at 1280 x 720: the real game's closing screenshot, read at
// the rectangles the layout functions give (within a few pixels), as a player would see them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "app/GameRun.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "screens/GameLayout.h"

namespace {

namespace fs = std::filesystem;
using Kestrovan::Screens::HudLayout;
using Kestrovan::Screens::InventoryLayout;

constexpr int Width = 1280;
constexpr int Height = 720;
// How far a drawn edge may stand from its layout rectangle.
constexpr int Slack = 8;

// A loaded screenshot read in layout coordinates. The image may be null after a failed load, so
// the tests assert it before calling any of these methods.
struct Picture {
    std::shared_ptr<engine::Texture2D> image;
    // A pixel at canvas coordinates (from the bottom left).
    engine::Color32 At(float x, float y) const {
        // Image rows count from the top while canvas y counts from the bottom, so y = 0 reads row
        // 719 and y = 700 reads row 19. There is no range check here: callers pass points inside
        // the picture.
        return image->GetPixel(static_cast<int>(x), Height - 1 - static_cast<int>(y));
    }
    // Whether any pixel of the rectangle grown by Slack passes.
    bool Any(const engine::Rect& r, const std::function<bool(engine::Color32)>& test) const {
        // Both ends are included, so a 4 x 4 rectangle at whole coordinates is searched as 21 x 21
        // pixels. The bounds test skips what falls outside the picture, which can happen for cells
        // near its edge.
        for (int y = static_cast<int>(r.y) - Slack; y <= static_cast<int>(r.yMax()) + Slack; ++y)
            for (int x = static_cast<int>(r.x) - Slack; x <= static_cast<int>(r.xMax()) + Slack; ++x)
                if (x >= 0 && y >= 0 && x < Width && y < Height &&
                    test(At(static_cast<float>(x), static_cast<float>(y))))
                    return true;
        return false;
    }
    // The share of the rectangle's pixels that pass.
    float Share(const engine::Rect& r, const std::function<bool(engine::Color32)>& test) const {
        // Every second pixel in both directions is sampled, so a 100 x 100 rectangle gives 2500
        // samples. Unlike Any, this adds no slack around the rectangle.
        int passed = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 2, ++all)
                passed += test(At(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
        // A rectangle too small to hold a sample gives 0 instead of a division by zero.
        return all > 0 ? static_cast<float>(passed) / static_cast<float>(all) : 0.0f;
    }
};

// The selector's frame (250, 240, 150), not the sand (228, 216, 172).
bool Yellow(engine::Color32 c) {
    // The sand fails on red (228 is not above 238) and on green (216 is not above 225); its blue
    // of 172 would pass.
    return c.r > 238 && c.g > 225 && c.b > 120 && c.b < 175;
}
bool SlotFill(engine::Color32 c) {
    return c.r < 100 && c.g < 100 && c.b < 110;
}
// A middle grey with some tint allowed. It overlaps PanelGrey between 150 and 185, so the two
// tests tell colours apart only outside that range.
bool SlotEdge(engine::Color32 c) {
    return c.r > 120 && c.r < 185 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25;
}
bool Red(engine::Color32 c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}
// The upper limit of 225 keeps white out, and the narrow channel differences keep tinted colours
// out.
bool PanelGrey(engine::Color32 c) {
    return c.r > 150 && c.r < 225 && std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12;
}
// A plain sum from 0 to 765, so a difference of 120 means 40 per channel on average.
int Brightness(engine::Color32 c) {
    return c.r + c.g + c.b;
}

// Pictures and logs go to the build tree and stay there; game data and reports go to a temporary
// folder that TearDown removes.
class GameScreensPicture : public ::testing::Test {
protected:
    void SetUp() override {
        out = fs::path(KV_BUILD_DIR) / "screen";
        fs::create_directories(out);
        root = Kestrovan::Testing::MakeTempFolder("kv_screens_picture");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override { fs::remove_all(root); }

    // Plays a script from tests/app/input after the player's hand-over and loads the closing
    // screenshot; none when there is no display to be had.
    std::optional<Picture> Take(const std::string& name, const std::string& script) {
        // Stays empty when a display is set, and the game then opens its window there.
        std::string wrapper;
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return std::nullopt;
            wrapper = "xvfb-run -a -s '-screen 0 1280x720x24' ";
        }
        const fs::path shot = out / (name + ".png");
        const fs::path data = root / (name + "_data");
        // The callback plays the script once, with the moved input file and frame count it is
        // handed, and returns the report of that run.
        Kestrovan::Testing::PlayAfterControl(
            fs::path(KV_SOURCE_DIR) / "tests" / "app" / "input" / script, 600, root,
            [&](const fs::path& moved, int frames) {
                // The data folder is emptied for each run, so that each starts from a new world of
                // seed 42 and not from what an earlier run saved.
                fs::remove_all(data);
                const fs::path report = root / "report.json";
                // The timeout stands before the wrapper, so its 900 seconds cover xvfb-run as well
                // as the game. The log is overwritten by each run.
                const std::string command =
                    "timeout 900 " + wrapper + "'" KV_GAME_BINARY "' --seed 42 --frames " +
                    std::to_string(frames) + " --input '" + moved.string() + "' --screenshot '" +
                    shot.string() + "' --size " + std::to_string(Width) + "x" + std::to_string(Height) +
                    " --data '" + data.string() + "' --report '" + report.string() + "' > '" +
                    (out / (name + ".log")).string() + "' 2>&1";
                // The result of system is a wait status, not an exit code, and has to be unpacked.
                // A run stopped by the timeout exits with a nonzero code and fails the check.
                const int status = std::system(command.c_str());
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
                return Kestrovan::Testing::ReadJson(report);
            });
        Picture picture{engine::Texture2D::Load(shot)};
        // A bad picture is recorded as a failure but still returned, so that an empty optional
        // keeps the single meaning of no display. ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(picture.image && picture.image->width() == Width) << name;
        return picture;
    }

    fs::path out, root;
};

TEST_F(GameScreensPicture, TheHudShowsItsCellsTheSelectorOnTheFirstAndTheBars) {
    const auto picture = Take("hud", "walk.txt");
    if (!picture) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_TRUE(picture->image);
    const HudLayout layout = Kestrovan::Screens::LayoutHud(Width, Height);
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const engine::Rect& cell = layout.cells[i];
        // Two places are tried, since an item's icon can cover part of the fill: a point 85% of
        // the way up the cell, then the surroundings of its lower left corner.
        EXPECT_TRUE(SlotFill(picture->At(cell.center().x, cell.center().y + cell.height * 0.35f)) ||
                    picture->Any({cell.x + 4, cell.y + 4, 4, 4}, SlotFill))
            << "cell " << i;
        EXPECT_TRUE(picture->Any({cell.xMax() - 2, cell.center().y, 1, 1}, SlotEdge))
            << "the border of cell " << i;
        const engine::Rect& frame = layout.selector[i];
        // The top edge of the frame, above the cell (the sides share the gaps with the neighbours).
        const bool framed =
            picture->Share({frame.x + 6, frame.yMax() - 2, frame.width - 12, 2}, Yellow) > 0.5f;
        // Comparing with i == 0 checks both ways: the first cell must have the frame and the
        // others must not.
        EXPECT_EQ(framed, i == 0) << "the selector at cell " << i;
    }
    // IconSize is in unscaled layout units, so it needs the layout's scale to become screen
    // pixels.
    const float icon = HudLayout::IconSize * layout.scale;
    EXPECT_TRUE(picture->Any({layout.health.x + 2, layout.health.y + 2, icon - 4, icon - 4}, Red))
        << "a heart";
}

TEST_F(GameScreensPicture, TheOpenInventoryShowsItsPanelAndSelectedTabAndHidesTheCrosshair) {
    const auto picture = Take("inventory", "inventory_open.txt");
    if (!picture) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_TRUE(picture->image);
    const InventoryLayout layout = Kestrovan::Screens::LayoutInventory(Width, Height, false);
    EXPECT_GE(picture->Share(layout.panel, PanelGrey), 0.6f) << "the panel";
    // The layout gives only the first tab, and the next one lies a pitch to the right. Both are
    // sampled at the same offset, so the brightness compares like with like.
    engine::Rect second = layout.firstTab;
    second.x += layout.tabPitch;
    const engine::Color32 selected = picture->At(layout.firstTab.x + 8, layout.firstTab.center().y);
    const engine::Color32 other = picture->At(second.x + 8, second.center().y);
    EXPECT_GT(Brightness(selected), Brightness(other) + 120) << "the selected tab stands out";
    const HudLayout hud = Kestrovan::Screens::LayoutHud(Width, Height);
    // The panel's grey stays below 225 and cannot count as white here. A few bright pixels, under
    // 5% of the samples, are tolerated.
    EXPECT_LT(
        picture->Share(hud.crosshair, [](engine::Color32 c) { return c.r > 245 && c.g > 245 && c.b > 245; }),
        0.05f)
        << "no crosshair";
}

}  // namespace
