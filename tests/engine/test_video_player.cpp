// The video player on clips made at test time: it prepares with the first picture, plays the
// later ones by their times and loops, and refuses what is not a small local video.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/platform/VideoPlayer.h"
#include "fixtures/TestClip.h"

namespace {

namespace fs = std::filesystem;
using engine::VideoPlayer;
using Colour = std::array<std::uint8_t, 3>;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("kv_video_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        VideoPlayer::prepareDelayForTests = 0.0;
        fs::remove_all(folder);
    }

    // Waits, for at most `limit` of real time, until the condition holds.
    static bool Within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The colour at the centre of a frame.
    static Colour Centre(const VideoPlayer::Frame& frame) {
        const std::size_t at =
            (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
        return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
    }
    static bool Near(const Colour& a, const Colour& b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) > 24) return false;
        return true;
    }

    fs::path folder;
};

TEST_F(VideoPlayerTest, PreparesWithTheFirstPicturePlaysTheRestByTheirTimesAndLoops) {
    const Colour red{220, 30, 30}, blue{30, 30, 220};
    const fs::path clip = folder / "clip.mp4";
    // Half a second of red, then half a second of blue.
    ASSERT_TRUE(KestrovanTest::WriteTestClip(clip, 64, 48, 10,
                                             {red, red, red, red, red, blue, blue, blue, blue, blue}));

    VideoPlayer player;
    player.playOnPrepare = false;
    player.Prepare(clip);
    ASSERT_TRUE(Within(std::chrono::seconds(10), [&] { return player.isPrepared() || player.failed(); }));
    ASSERT_FALSE(player.failed()) << player.error();
    VideoPlayer::Frame frame;
    ASSERT_TRUE(player.TakeFrame(frame));
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 48);
    EXPECT_TRUE(Near(Centre(frame), red));
    EXPECT_FALSE(player.TakeFrame(frame)) << "nothing newer until it plays";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(player.TakeFrame(frame)) << "prepared, not playing";

    player.Play();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Within(std::chrono::seconds(10), [&] {
        player.TakeFrame(frame);
        return Near(Centre(frame), blue);
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400))
        << "the blue pictures are due half a second in";
    // Looping: red again after the blue end.
    ASSERT_TRUE(Within(std::chrono::seconds(10), [&] {
        player.TakeFrame(frame);
        return Near(Centre(frame), red);
    }));
    EXPECT_GE(frame.number, 9);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, RefusesWhatIsNotASmallLocalVideo) {
    const fs::path wide = folder / "wide.mp4";
    ASSERT_TRUE(KestrovanTest::WriteTestClip(wide, 1040, 16, 10, {{0, 0, 0}}));
    std::ofstream(folder / "page.mp4") << "<html><body>not a video</body></html>";
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {wide, "1040 x 16"},
        {folder / "page.mp4", "not a video"},
        {folder / "missing.mp4", "not a file"},
        {"https://example.invalid/clip.mp4", "not a file"},
    };
    for (const Case& c : cases) {
        VideoPlayer player;
        player.Prepare(c.file);
        ASSERT_TRUE(Within(std::chrono::seconds(10), [&] { return player.isPrepared() || player.failed(); }))
            << c.file;
        EXPECT_TRUE(player.failed()) << c.file;
        EXPECT_NE(player.error().find(c.reason), std::string::npos) << c.file << ": " << player.error();
        VideoPlayer::Frame frame;
        EXPECT_FALSE(player.TakeFrame(frame));
    }
}

TEST_F(VideoPlayerTest, StopEndsAPrepareThatHasNotFinished) {
    VideoPlayer::prepareDelayForTests = 60.0;
    VideoPlayer player;
    player.Prepare(folder / "clip.mp4");
    const auto start = std::chrono::steady_clock::now();
    player.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(player.isPrepared());
}

}  // namespace
