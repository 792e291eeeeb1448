// Digging seen on screen: the same start, looking straight down, once without and once with
// four seconds of digging. The centre of the view, where the hole is, must differ.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.h"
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
    void SetUp() override {
        out = fs::path(KV_BUILD_DIR) / "screen";
        fs::create_directories(out);
    }

    // Runs the game with a script from tests/app/input on a fresh data folder; every argument is
    // a path or number this test made. -2 when there is no display to be had.
    int Run(const std::string& name, const std::string& script) {
        std::string wrapper;
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return -2;
            wrapper = "xvfb-run -a -s '-screen 0 1280x720x24' ";
        }
        const fs::path data = out / (name + "_data");
        fs::remove_all(data);
        fs::remove(out / (name + ".png"));
        const std::string command = "timeout 900 " + wrapper + "'" KV_GAME_BINARY "' --seed 42 --frames 900" +
                                    " --input '" KV_SOURCE_DIR "/tests/app/input/" + script + "'" +
                                    " --screenshot '" + (out / (name + ".png")).string() + "' --size " +
                                    std::to_string(Width) + "x" + std::to_string(Height) + " --data '" +
                                    data.string() + "' > '" + (out / (name + ".log")).string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Log(const std::string& name) const {
        std::ifstream file(out / (name + ".log"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }

    fs::path out;
};

TEST_F(DigPicture, TheHoleChangesTheCentreOfTheView) {
    const int before = Run("dig_before", "look_down.txt");
    if (before == -2) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(before, 0) << Log("dig_before");
    ASSERT_EQ(Run("dig_after", "dig.txt"), 0) << Log("dig_after");
    const auto a = engine::Texture2D::Load(out / "dig_before.png");
    const auto b = engine::Texture2D::Load(out / "dig_after.png");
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
    EXPECT_GT(mean, 10.0) << "the centre looks the same after digging; images in " << out;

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
