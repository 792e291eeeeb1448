// The mini-map seen on screen: the game of seed 42 after its start, in a 1280 x 720 window.
// Most of the map's place on the HUD must show the colours of the terrain's top blocks.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "screens/GameLayout.h"

namespace {

namespace fs = std::filesystem;

constexpr int Width = 1280;
constexpr int Height = 720;
// Kept clear of the rectangle's edge: the frame, and the place's rounding.
constexpr int Inset = 8;
// Per channel: the interface samples its texture array with bilinear filtering, which blends
// neighbouring blocks along their borders.
constexpr int Tolerance = 10;

std::string Log(const fs::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
}

TEST(MiniMapPicture, TheMapsPlaceShowsTheTerrainsColours) {
    const fs::path out = fs::path(KV_BUILD_DIR) / "screen";
    fs::create_directories(out);
    std::string wrapper;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "no display and no xvfb-run";
        wrapper = "xvfb-run -a -s '-screen 0 1280x720x24' ";
    }
    const fs::path data = out / "mini_map_data";
    const fs::path shot = out / "mini_map.png";
    const fs::path log = out / "mini_map.log";
    const fs::path script = out / "mini_map.txt";
    fs::remove_all(data);
    fs::remove(shot);
    {
        // By the clock rather than by frames: the player is in well before, however slow the frames.
        std::ofstream lines(script);
        lines << "t=9.0 screenshot " << shot.string() << "\nt=9.5 quit\n";
    }
    const std::string command = "timeout 900 " + wrapper + "'" KV_GAME_BINARY "' --seed 42 --input '" +
                                script.string() + "' --size " + std::to_string(Width) + "x" +
                                std::to_string(Height) + " --data '" + data.string() + "' > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log(log);
    const auto picture = engine::Texture2D::Load(shot);
    ASSERT_EQ(picture->width(), Width);
    ASSERT_EQ(picture->height(), Height);

    Kestrovan::BlockDatabase blocks;
    ASSERT_TRUE(blocks.LoadDefault());
    std::vector<engine::Color32> palette;
    for (const Kestrovan::Block& block : blocks.blocks)
        if (block.mapPreviewColour.a > 0.0f) palette.emplace_back(block.mapPreviewColour);
    ASSERT_FALSE(palette.empty());
    auto terrain = [&](engine::Color32 p) {
        for (const engine::Color32& c : palette)
            if (std::abs(p.r - c.r) <= Tolerance && std::abs(p.g - c.g) <= Tolerance &&
                std::abs(p.b - c.b) <= Tolerance)
                return true;
        return false;
    };

    const engine::Rect map = Kestrovan::Screens::LayoutHud(Width, Height).map;
    int inside = 0, coloured = 0;
    // The layout counts from the bottom-left, the picture's rows from the top.
    for (int y = static_cast<int>(map.y) + Inset; y < static_cast<int>(map.y + map.height) - Inset; ++y) {
        for (int x = static_cast<int>(map.x) + Inset; x < static_cast<int>(map.x + map.width) - Inset; ++x) {
            ++inside;
            coloured += terrain(picture->GetPixel(x, Height - 1 - y)) ? 1 : 0;
        }
    }
    ASSERT_GT(inside, 0);
    EXPECT_GE(coloured * 2, inside) << coloured << " of " << inside << " pixels show terrain; see " << shot;
}

}  // namespace
