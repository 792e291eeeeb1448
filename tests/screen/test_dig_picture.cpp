// Digging seen on screen: the same start, looking straight down, once without and once with
// four seconds of digging. The centre of the view, where the hole is, must differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "ScreenGame.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

constexpr int Width = 640;
constexpr int Height = 360;
// Half the side of the square around the centre that is compared.
constexpr int Half = 40;

class DigPicture : public ::testing::Test {
protected:
    // Runs the game with a script from tests/app/input; -2 when there is no display to be had.
    int Run(const std::string& name, const std::string& script) const {
        fs::remove(game.Picture(name));
        return game.Run(name, "--seed 42 --frames 900 --input '" KV_SOURCE_DIR "/tests/app/input/" + script +
                                  "' --screenshot '" + game.Picture(name).string() + "' --size " +
                                  std::to_string(Width) + "x" + std::to_string(Height));
    }

    Kestrovan::Testing::ScreenGame game;
};

TEST_F(DigPicture, TheHoleChangesTheCentreOfTheView) {
    const int before = Run("dig_before", "look_down.txt");
    if (before == Kestrovan::Testing::ScreenGame::NoDisplay) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(before, 0) << game.Log("dig_before");
    ASSERT_EQ(Run("dig_after", "dig.txt"), 0) << game.Log("dig_after");
    const auto a = engine::Texture2D::Load(game.Picture("dig_before"));
    const auto b = engine::Texture2D::Load(game.Picture("dig_after"));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), Width);
    ASSERT_EQ(b->height(), Height);

    // Mean difference per channel over the centre square; the same view would give 0.
    long difference = 0;
    for (int y = Height / 2 - Half; y < Height / 2 + Half; ++y) {
        for (int x = Width / 2 - Half; x < Width / 2 + Half; ++x) {
            const engine::Color32 p = a->GetPixel(x, y);
            const engine::Color32 q = b->GetPixel(x, y);
            difference += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    const double mean = static_cast<double>(difference) / (4.0 * Half * Half * 3.0);
    EXPECT_GT(mean, 10.0) << "the centre looks the same after digging; images in " << game.out;

    // Away from the centre, the two views of the same start stay alike: the difference is the hole.
    long edge = 0;
    for (int x = 0; x < Width; ++x) {
        const engine::Color32 p = a->GetPixel(x, 2);
        const engine::Color32 q = b->GetPixel(x, 2);
        edge += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    EXPECT_LT(static_cast<double>(edge) / (Width * 3.0), mean);
}

}  // namespace
