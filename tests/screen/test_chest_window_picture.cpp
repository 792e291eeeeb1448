// The chest window seen in play at 1280 x 720: a world whose quick bar holds a chest, the chest
// placed two blocks ahead and opened with the secondary button; the closing screenshot shows the
// window beside the inventory with its panel and empty cells at their layout rectangles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenGame.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "screens/GameLayout.h"

namespace {

namespace fs = std::filesystem;
using Kestrovan::Screens::ChestCell;
using Kestrovan::Screens::InventoryLayout;
using Kestrovan::Screens::LayoutInventory;

constexpr int Width = 1280;
constexpr int Height = 720;

bool SlotFill(engine::Color32 c) {
    return c.r < 100 && c.g < 100 && c.b < 110;
}
bool PanelGrey(engine::Color32 c) {
    return c.r > 150 && c.r < 225 && std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12;
}

// The slot store of a world just made, given two chests in quick-bar cell 2 (the store reads a
// file without its seal as it stands). The player's stored place goes too: it starts where a new
// world puts it, on the ground, as soon as the ground is there.
bool GiveChests(const fs::path& data) {
    fs::path store;
    for (const auto& entry : fs::recursive_directory_iterator(data))
        if (entry.path().filename() == "Save0.sav") store = entry.path();
    if (store.empty()) return false;
    std::ifstream in(store);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && !line.starts_with("playerPosition,") &&
            !line.starts_with("playerChunk,") && !line.starts_with("playerRegion,") &&
            !line.starts_with("playerDirection,"))
            lines.push_back(line);
    in.close();
    std::ofstream out(store, std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << '\n';
        // Block (5) of type OakChest (20).
        if (line == "I") out << "quickbartype2,5\nquickbarsubType2,20\nquickbarcount2,2\n";
    }
    return static_cast<bool>(out);
}

TEST(ChestWindowPicture, AnOpenedChestShowsItsPanelAndCellsBesideTheInventory) {
    const Kestrovan::Testing::ScreenGame game;
    if (!Kestrovan::Testing::ScreenGame::CanShow()) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string name = "chest_window";
    const fs::path made = game.out / "chest_window_made";
    fs::remove_all(made);
    // The world first, without a window; then each try plays on a fresh copy of it.
    ASSERT_EQ(game.Run("chest_window_seed", "--headless --seed 42 --frames 120"), 0)
        << game.Log("chest_window_seed");
    fs::copy(game.Data("chest_window_seed"), made, fs::copy_options::recursive);
    ASSERT_TRUE(GiveChests(made));

    const fs::path shot = game.Picture(name);
    {
        std::ofstream script(game.Script(name));
        script << "t=8.0 key down 3\nt=8.1 key up 3\n"        // the chest's cell
               << "t=8.2 mouse move 0 -200\n"                 // the ground two blocks ahead
               << "t=9.0 mouse down 1\nt=9.1 mouse up 1\n"    // placed
               << "t=11.0 mouse down 1\nt=11.1 mouse up 1\n"  // opened, once its collider is there
               << "t=12.5 screenshot " << shot.string() << "\nt=13.0 quit\n";
    }
    const nlohmann::json report =
        Kestrovan::Testing::PlayAfterControl(game.Script(name), 0, game.out, [&](const fs::path& moved, int) {
            fs::remove_all(game.Data(name));
            fs::copy(made, game.Data(name), fs::copy_options::recursive);
            fs::remove(shot);
            game.Run(name,
                     "--slot 0 --size 1280x720 --input '" + moved.string() + "' --report '" +
                         game.ReportFile(name).string() + "'",
                     true);
            return game.Report(name);
        });
    ASSERT_TRUE(report.is_object()) << game.Log(name);
    ASSERT_EQ(report["screens"]["open"], "ChestInventory") << report["screens"].dump() << '\n'
                                                           << game.Log(name);
    const auto image = engine::Texture2D::Load(shot);
    ASSERT_TRUE(image && image->width() == Width) << game.Log(name);
    const auto at = [&](float x, float y) {
        return image->GetPixel(static_cast<int>(x), Height - 1 - static_cast<int>(y));
    };
    const auto share = [&](const engine::Rect& r, bool (*test)(engine::Color32)) {
        int passed = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 2, ++all)
                passed += test(at(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
        return all > 0 ? static_cast<float>(passed) / static_cast<float>(all) : 0.0f;
    };

    const InventoryLayout layout = LayoutInventory(Width, Height, true);
    // The band above the cells and the strips between them are the panel's.
    const engine::Rect& window = layout.window;
    const engine::Rect band{window.x + 8, ChestCell(layout, 0).yMax() + 4, window.width - 60, 12};
    EXPECT_GE(share(band, PanelGrey), 0.6f) << "the chest panel";
    for (int slot = 0; slot < 27; ++slot) {
        const engine::Rect cell = ChestCell(layout, slot);
        // Each empty cell's middle (its inner ninth, clear of the ±8 slack the layout allows).
        const engine::Rect middle{cell.x + cell.width / 3, cell.y + cell.height / 3, cell.width / 3,
                                  cell.height / 3};
        EXPECT_GE(share(middle, SlotFill), 0.8f) << "chest cell " << slot;
    }
    EXPECT_GE(share(layout.panel, PanelGrey), 0.6f) << "the inventory beside it";
}

}  // namespace
