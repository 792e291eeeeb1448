// The world while it streams, as a player sees it at 1280x720: a flight over seed 42 with a
// picture every second (no black chunks, no void below the horizon, nothing drawn unlit), and
// a shower that can be seen against the dry sky. Timed by the input script, so a slow machine
// sees less of the world but the same moments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenGame.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

constexpr int Width = 1280;
constexpr int Height = 720;

class StreamingPicture : public ::testing::Test {
protected:
    // Runs the game with the script text until the script quits; -2 without a display.
    int Run(const std::string& name, const std::string& script) const {
        return game.RunScript(name, script, "--seed 42 --size 1280x720");
    }
    std::string Log(const std::string& name) const { return game.Log(name); }
    nlohmann::json Report(const std::string& name) const { return game.Report(name); }

    Kestrovan::Testing::ScreenGame game;
    const fs::path out = game.out;
};

int Sum(const engine::Color32& c) {
    return c.r + c.g + c.b;
}

// Landed by 8 s: the interface hidden (K: its grey cells and dark icons are not the world), flying
// on (R), up to about y 140 (space), then 30 degrees down and forward for 8 s, with a picture at
// every second from 4 s to 14 s of the flight.
TEST_F(StreamingPicture, FlightOverTheStartShowsNoBlackChunksAndNoVoid) {
    std::ostringstream script;
    script << "t=7.8 key down k\nt=7.9 key up k\n"
              "t=8.0 key down r\nt=8.1 key up r\nt=8.2 key down space\nt=14.0 key up space\n"
              "t=14.0 mouse move 0 -125\nt=14.1 key down w\nt=22.1 key up w\n";
    for (int second = 4; second <= 14; ++second) {
        script << "t=" << 14 + second << " screenshot "
               << (out / ("flight_" + std::to_string(second) + ".png")).string() << "\n";
        fs::remove(out / ("flight_" + std::to_string(second) + ".png"));
    }
    script << "t=29 quit\n";
    const int exitCode = Run("flight", script.str());
    if (exitCode == Kestrovan::Testing::ScreenGame::NoDisplay) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(exitCode, 0) << Log("flight");

    // The old view past the loaded chunks: the sky's fixed ground grey.
    const engine::Color32 voidColour(89, 89, 102, 255);
    for (int second = 4; second <= 14; ++second) {
        const fs::path image = out / ("flight_" + std::to_string(second) + ".png");
        const auto picture = engine::Texture2D::Load(image);
        ASSERT_TRUE(picture) << image << " not written; " << Log("flight");
        ASSERT_EQ(picture->width(), Width);
        // Textures keep the top row first.
        long black = 0, lower = 0, voids = 0;
        for (int y = Height / 3; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const engine::Color32 c = picture->GetPixel(x, y);
                ++lower;
                black += Sum(c) < 30 ? 1 : 0;
                const bool isVoid = std::abs(c.r - voidColour.r) + std::abs(c.g - voidColour.g) +
                                        std::abs(c.b - voidColour.b) <=
                                    3;
                voids += y >= Height / 2 && isVoid ? 1 : 0;
            }
        }
        EXPECT_LE(static_cast<double>(black) / static_cast<double>(lower), 0.002)
            << "near-black at " << second << " s: " << image << "\n"
            << Log("flight");
        EXPECT_EQ(voids, 0) << "void colour below the horizon at " << second << " s: " << image;
    }
    const nlohmann::json report = Report("flight");
    ASSERT_TRUE(report.contains("render")) << Log("flight");
    EXPECT_EQ(report["render"]["chunksDrawnUnlit"], 0);
    EXPECT_GT(report["render"]["drawCallsPerFrame"].get<double>(), 0.0);
    EXPECT_GT(report["chunks"]["built"].get<int>(), 0);
}

// The same view by day, once dry and once 3 s into a shower (V): the drops differ from the sky
// in at least 3 % of the upper half.
TEST_F(StreamingPicture, RainIsSeenAgainstTheSky) {
    const std::string common = "t=7.0 key down b\nt=7.1 key up b\n";
    const std::string shot = "t=11.0 screenshot ";
    const int dry = Run("dry", common + shot + (out / "dry.png").string() + "\nt=11.5 quit\n");
    if (dry == Kestrovan::Testing::ScreenGame::NoDisplay) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(dry, 0) << Log("dry");
    ASSERT_EQ(Run("rain", common + "t=8.0 key down v\nt=8.1 key up v\n" + shot + (out / "rain.png").string() +
                              "\nt=11.5 quit\n"),
              0)
        << Log("rain");
    const auto a = engine::Texture2D::Load(out / "dry.png");
    const auto b = engine::Texture2D::Load(out / "rain.png");
    ASSERT_TRUE(a && b) << Log("rain");
    long differing = 0;
    for (int y = 0; y < Height / 2; ++y) {
        for (int x = 0; x < Width; ++x) {
            const engine::Color32 p = a->GetPixel(x, y), q = b->GetPixel(x, y);
            differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24 ? 1 : 0;
        }
    }
    const double share = static_cast<double>(differing) / (Width * Height / 2.0);
    EXPECT_GE(share, 0.03) << "the shower is not seen; images in " << out;
    const nlohmann::json report = Report("rain");
    ASSERT_TRUE(report.contains("weather"));
    EXPECT_TRUE(report["weather"]["raining"].get<bool>());
    std::ofstream(out / "rain_share.txt") << share << "\n";
}

}  // namespace
