// The world as a player first sees it: seed 42 after 900 frames, camera at the start. Checked by
// pixel statistics: sky across the top rows, textured ground below, the horizon near the middle,
// and no sky showing through the ground (a missing or late chunk mesh is such a gap).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreenGame.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

constexpr int Width = 1280;
constexpr int Height = 720;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class Picture {
public:
    explicit Picture(const engine::Texture2D& image) : width(image.width()), height(image.height()) {
        pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Textures keep the top row first, as the file does.
                const engine::Color32 c = image.GetPixel(x, y);
                pixels.push_back({c.r, c.g, c.b});
            }
        }
    }
    const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    Rgb RowMean(int y) const {
        long r = 0, g = 0, b = 0;
        for (int x = 0; x < width; ++x) {
            r += At(x, y).r;
            g += At(x, y).g;
            b += At(x, y).b;
        }
        return {static_cast<int>(r / width), static_cast<int>(g / width), static_cast<int>(b / width)};
    }
    int width, height;

private:
    std::vector<Rgb> pixels;
};

class WorldPicture : public ::testing::Test {
protected:
    // Runs the game under the name, 900 frames from the start of seed 42 and a picture of the
    // last; -2 without a display.
    int RunGame(const std::string& name, const std::string& extra = "") const {
        fs::remove(game.Picture(name));
        return game.Run(name, "--seed 42 --frames 900 --screenshot '" + game.Picture(name).string() +
                                  "' --size 1280x720" + extra);
    }

    Kestrovan::Testing::ScreenGame game;
    const fs::path out = game.out;
};

TEST_F(WorldPicture, StartViewShowsSkyAboveGroundWithoutGaps) {
    const fs::path image = game.Picture("world");
    const int exitCode = RunGame("world");
    if (exitCode == Kestrovan::Testing::ScreenGame::NoDisplay) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(exitCode, 0) << game.Log("world");
    ASSERT_TRUE(fs::exists(image)) << "no screenshot written; " << game.Log("world");

    const auto texture = engine::Texture2D::Load(image);
    ASSERT_EQ(texture->width(), Width);
    ASSERT_EQ(texture->height(), Height);
    const Picture picture(*texture);

    // A row is textured when neighbouring pixels differ often: block tiles do, the sky's smooth
    // gradient (and a fogged or empty view) does not.
    auto textured = [&](int y) {
        int steps = 0;
        for (int x = 1; x < Width; ++x) steps += Distance(picture.At(x, y), picture.At(x - 1, y)) > 6 ? 1 : 0;
        return steps > Width / 10;
    };
    // Sky: the top rows are smooth and blue.
    for (int y = 0; y < Height / 10; ++y) {
        const Rgb mean = picture.RowMean(y);
        EXPECT_FALSE(textured(y)) << "row " << y << " is not sky";
        EXPECT_GT(mean.b, mean.r) << "row " << y << " is not sky";
    }
    // The horizon: the first of five textured rows in a row, from the top.
    int horizon = Height;
    for (int y = 0; y + 5 <= Height && horizon == Height; ++y) {
        bool all = true;
        for (int k = 0; k < 5 && all; ++k) all = textured(y + k);
        if (all) horizon = y;
    }
    EXPECT_GT(horizon, Height * 3 / 10) << "the camera looks down, or the ground rises into the sky";
    EXPECT_LT(horizon, Height * 7 / 10) << "the camera looks up, or there is no ground";

    // Ground: below the horizon the view is made of block faces. A gap (a chunk not built, a
    // slice missing, faces turned away) shows the sky's smooth bluish grey instead: count the
    // pixels in long flat runs of that hue. Near blocks have wide texels too, so hue and length
    // both matter.
    std::set<int> colours;
    long flat = 0;
    long ground = 0;
    const int from = std::min(Height - 1, std::max(horizon + Height / 20, Height / 2));
    for (int y = from; y < Height; ++y) {
        int runStart = 0;
        for (int x = 0; x <= Width; ++x) {
            const bool ends = x == Width || Distance(picture.At(x, y), picture.At(runStart, y)) > 2;
            if (ends) {
                const Rgb& c = picture.At(runStart, y);
                if (x - runStart >= 48 && c.b >= c.r + 4) flat += x - runStart;
                runStart = x;
            }
            if (x < Width) {
                const Rgb& c = picture.At(x, y);
                colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
                ++ground;
            }
        }
    }
    EXPECT_GT(colours.size(), 4u) << "the ground shows no block textures";
    EXPECT_LT(static_cast<double>(flat) / static_cast<double>(std::max(ground, 1L)), 0.005)
        << "sky shows below the horizon: a chunk is missing";

    std::ofstream stats(out / "world_stats.txt");
    stats << "horizon row " << horizon << "\nground colours " << colours.size() << "\nflat below horizon "
          << flat << " of " << ground << "\n";
}

// The same start by day (B at 8 s) and by night (N at 8 s): the night sky and the ground are
// both much darker.
TEST_F(WorldPicture, NightIsDarkerThanDayInSkyAndGround) {
    Picture* pictures[2] = {nullptr, nullptr};
    std::unique_ptr<Picture> day, night;
    const char keys[2] = {'b', 'n'};
    for (int i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "day" : "night";
        const fs::path script = game.Script(name);
        // The picture is taken at a quit 6 s after the key: a slow run's long frames would
        // otherwise carry the 900 frames past the end of the night.
        std::ofstream(script) << "t=8.0 key down " << keys[i] << "\nt=8.1 key up " << keys[i]
                              << "\nt=14.0 quit\n";
        const int exitCode = RunGame(name, " --input '" + script.string() + "'");
        if (exitCode == Kestrovan::Testing::ScreenGame::NoDisplay)
            GTEST_SKIP() << "no display and no xvfb-run";
        ASSERT_EQ(exitCode, 0) << game.Log(name);
        const auto texture = engine::Texture2D::Load(game.Picture(name));
        ASSERT_TRUE(texture) << "no screenshot written; " << game.Log(name);
        (i == 0 ? day : night) = std::make_unique<Picture>(*texture);
        pictures[i] = (i == 0 ? day : night).get();
    }
    auto brightness = [](const Picture& picture, int from, int to) {
        long sum = 0;
        for (int y = from; y < to; ++y) {
            const Rgb mean = picture.RowMean(y);
            sum += mean.r + mean.g + mean.b;
        }
        return static_cast<double>(sum) / (to - from);
    };
    const double skyDay = brightness(*pictures[0], 0, Height / 10);
    const double skyNight = brightness(*pictures[1], 0, Height / 10);
    const double groundDay = brightness(*pictures[0], Height * 8 / 10, Height);
    const double groundNight = brightness(*pictures[1], Height * 8 / 10, Height);
    EXPECT_LT(skyNight, skyDay / 2) << "sky " << skyDay << " by day, " << skyNight << " by night";
    EXPECT_LT(groundNight, groundDay * 0.8)
        << "ground " << groundDay << " by day, " << groundNight << " by night";
    std::ofstream(out / "daynight.txt")
        << "sky " << skyDay << " / " << skyNight << "\nground " << groundDay << " / " << groundNight << "\n";
}

}  // namespace
