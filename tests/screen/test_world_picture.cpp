// The world as a player first sees it: seed 42 after 900 frames, camera at the start. Checked by
// pixel statistics: sky across the top rows, textured ground below, the horizon near the middle,
// and no sky showing through the ground (a missing or late chunk mesh is such a gap).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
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

bool Exists(const char* program) {
    const std::string probe = std::string("command -v ") + program + " > /dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

class WorldPicture : public ::testing::Test {
protected:
    void SetUp() override {
        out = fs::path(KV_BUILD_DIR) / "screen";
        fs::create_directories(out);
        data = out / "data";
        fs::remove_all(data);
    }

    // Runs the game; every argument is a path or number this test made.
    int RunGame(const fs::path& image, const fs::path& log, const std::string& extra = "") {
        std::string wrapper;
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            if (!Exists("xvfb-run")) return -2;
            wrapper = "xvfb-run -a -s '-screen 0 1280x720x24' ";
        }
        // The sanitizer build reports the display libraries' own caches as leaks.
        std::string leaks;
        if (std::getenv("LSAN_OPTIONS") == nullptr) {
            leaks = "LSAN_OPTIONS='suppressions=" KV_SOURCE_DIR "/tests/lsan.supp' ";
        }
        const std::string command = leaks + "timeout 900 " + wrapper +
                                    "'" KV_GAME_BINARY "' --seed 42 --frames 900" + " --screenshot '" +
                                    image.string() + "' --size 1280x720 --data '" + data.string() + "'" +
                                    extra + " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path out, data;
};

TEST_F(WorldPicture, StartViewShowsSkyAboveGroundWithoutGaps) {
    const fs::path image = out / "world.png";
    const fs::path log = out / "world.log";
    fs::remove(image);
    const int exitCode = RunGame(image, log);
    if (exitCode == -2) GTEST_SKIP() << "no display and no xvfb-run";
    std::ifstream logFile(log);
    const std::string output((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(exitCode, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    ASSERT_TRUE(fs::exists(image)) << "no screenshot written; log in " << log;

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

    std::ofstream stats(out / "world.txt");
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
        const fs::path image = out / (name + ".png");
        const fs::path log = out / (name + ".log");
        const fs::path script = out / (name + ".txt");
        std::ofstream(script) << "t=8.0 key down " << keys[i] << "\nt=8.1 key up " << keys[i] << "\n";
        fs::remove(image);
        fs::remove_all(data);
        const int exitCode = RunGame(image, log, " --input '" + script.string() + "'");
        if (exitCode == -2) GTEST_SKIP() << "no display and no xvfb-run";
        ASSERT_EQ(exitCode, 0) << "log in " << log;
        const auto texture = engine::Texture2D::Load(image);
        ASSERT_TRUE(texture) << "no screenshot written; log in " << log;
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
