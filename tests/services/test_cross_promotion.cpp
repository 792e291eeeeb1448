// The promotion panel against a local HTTPS server: what it shows, what it refuses, and what it
// never fetches or opens.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "HttpsServer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/platform/WebClient.h"
#include "fixtures/TempDataFolder.h"
#include "fixtures/TestClip.h"
#include "services/CrossPromotion.h"
#include "services/PromotionPicture.h"

namespace KestrovanTest {
namespace {

using Kestrovan::CrossPromotion;
using State = CrossPromotion::State;

std::string Png(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// Only the signature and the header chunk: enough for a reader of sizes.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string out = "\x89PNG\r\n\x1a\n";
    auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    put32(13);
    out += "IHDR";
    put32(width);
    put32(height);
    out += std::string("\x08\x06\x00\x00\x00", 5);
    put32(0);
    return out;
}

class PromotionTest : public ::testing::Test {
protected:
    HttpsServer server;
    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 1.0 / 60.0}};
    std::unique_ptr<engine::WebClient> web;
    std::vector<std::string> opened;
    // The panel keeps its video in the data folder: one of its own, so tests run side by side
    // never play each other's download (nor touch the user's).
    Kestrovan::Testing::TempDataFolder data;

    PromotionTest() {
        engine::RemoteSettings::Reset();
        engine::OpenUrl::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        web = std::make_unique<engine::WebClient>(server.CaFile());
        engine.AddSystem(*web);
    }
    ~PromotionTest() override {
        engine::OpenUrl::SetOpener(nullptr);
        engine::RemoteSettings::Reset();
        engine.RemoveSystem(*web);
    }

    void ServeSettings(const std::string& promo, bool video = false) {
        server.Serve(
            "/settings.json",
            nlohmann::json{
                {"active", true}, {"video", video}, {"promourl", promo}, {"appurl", server.Url("/app")}}
                .dump(),
            "application/json");
        engine::RemoteSettings::Fetch(server.Url("/settings.json"));
    }

    // One frame, given the real time the web worker needs beside the fake clock.
    void Frame() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.Step(1.0 / 60.0);
    }

    // Frames until the panel settles (shown or hidden), for at most 20 s of real time. While a
    // video prepares, play time stands still until the player is done: a frame here is far
    // shorter than a real one, so a loaded machine would run out the panel's ten seconds.
    CrossPromotion& RunPanel() {
        auto& panel = engine::GameObject::Create("Cross Promotion").AddComponent<CrossPromotion>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            if (panel.state() == State::Preparing && !panel._videoPlayer.failed() &&
                !panel._videoPlayer.isPrepared()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            Frame();
        } while (panel.state() != State::Shown && panel.state() != State::Hidden &&
                 std::chrono::steady_clock::now() < deadline);
        return panel;
    }
};

TEST_F(PromotionTest, WithoutSettingsThePanelStaysHiddenAndFetchesNothing) {
    ASSERT_TRUE(server.ready());
    CrossPromotion& panel = RunPanel();
    EXPECT_EQ(panel.state(), State::Hidden);
    EXPECT_FALSE(panel.active);
    EXPECT_EQ(web->requestsStarted(), 0);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(PromotionTest, ACheckedPictureIsShownCentredAndOpenAppOpensOnlyHttps) {
    ASSERT_TRUE(server.ready());
    server.Serve("/picture.png", Png(64, 32), "image/png");
    ServeSettings(server.Url("/picture.png"));
    CrossPromotion& panel = RunPanel();
    ASSERT_EQ(panel.state(), State::Shown) << panel.rejected();
    ASSERT_TRUE(panel._appImage);
    EXPECT_EQ(panel._appImage->rect.width, 64.0f);
    EXPECT_EQ(panel._appImage->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(CrossPromotion::Report()["state"], "shown");

    panel.OpenApp();
    panel.appUrl = "http://127.0.0.1/app";
    panel.OpenApp();
    panel.appUrl = "https://user:secret@127.0.0.1/app";
    panel.OpenApp();
    EXPECT_EQ(opened, std::vector<std::string>{server.Url("/app")});

    panel.HideCrossPromotion();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.state(), State::Hidden);
}

TEST_F(PromotionTest, UnsafeOrBadPicturesAreRejectedWithOneLogLine) {
    ASSERT_TRUE(server.ready());
    server.Serve("/picture.png", Png(8, 8), "image/png");
    server.Serve("/large.png", "\x89PNG\r\n\x1a\n" + std::string(5 * 1024 * 1024, 'x'), "image/png");
    server.Serve("/wide.png", PngHeader(5000, 5000), "image/png");
    server.Serve("/page.png", "<html><body>not a picture</body></html>", "image/png");
    server.Serve("/typed.png", Png(8, 8), "text/html");
    struct Case {
        std::string promo;
        bool reachesServer;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1/picture.png", false, "not https"},
        {"https://user@127.0.0.1/picture.png", false, "user information"},
        {server.Url("/large.png"), true, "larger than"},
        {server.Url("/wide.png"), true, "5000 by 5000"},
        {server.Url("/page.png"), true, "neither a PNG nor a JPEG"},
        {server.Url("/typed.png"), true, "no picture"},
        {server.Url("/redirect-http"), true, "download failed"},
        {server.Url("/missing.png"), true, "status 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.promo);
        const int before = server.requests();
        engine::RemoteSettings::Apply(
            {{"active", true}, {"promourl", c.promo}, {"appurl", server.Url("/app")}});
        engine::LogCapture log;
        CrossPromotion& panel = RunPanel();
        EXPECT_EQ(panel.state(), State::Hidden);
        EXPECT_NE(panel.rejected().find(c.reason), std::string::npos) << panel.rejected();
        EXPECT_FALSE(panel._appImage);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        // The picture is asked for only when its address passed.
        EXPECT_EQ(server.requests() - before, c.reachesServer ? 1 : 0);
        engine::Destroy(panel.gameObject());
        engine.Step(1.0 / 60.0);
    }
}

TEST_F(PromotionTest, AStoppedServerLeavesThePanelHiddenWithOneLogLine) {
    ASSERT_TRUE(server.ready());
    const std::string settings = server.Url("/settings.json");
    server.Stop();
    engine::LogCapture log;
    engine::RemoteSettings::Fetch(settings);
    CrossPromotion& panel = RunPanel();
    EXPECT_EQ(panel.state(), State::Hidden);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Remote settings not fetched"));
}

TEST_F(PromotionTest, UpdatesOnlyRefreshTheFieldsAndAGonePanelIsNoLongerTold) {
    ASSERT_TRUE(server.ready());
    CrossPromotion& panel = RunPanel();
    const std::size_t listeners = engine::RemoteSettings::listenerCount();
    engine::RemoteSettings::Apply(
        {{"active", true}, {"promourl", server.Url("/picture.png")}, {"appurl", "x"}});
    EXPECT_TRUE(panel.active);
    EXPECT_EQ(panel.appUrl, "x");
    EXPECT_EQ(panel.state(), State::Hidden);
    EXPECT_EQ(server.requests(), 0);
    engine::Destroy(panel.gameObject());
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(engine::RemoteSettings::listenerCount(), listeners - 1);
    engine::RemoteSettings::Apply({{"active", false}});
}

// A video is downloaded, kept as a file and played from it: the panel shows its pictures once it
// is prepared, and a click on it opens the app's page.
TEST_F(PromotionTest, ADownloadedVideoIsPlayedFromItsFile) {
    ASSERT_TRUE(server.ready());
    const std::filesystem::path clip = data.path / "clip.mp4";
    ASSERT_TRUE(WriteTestClip(clip, 64, 48, 10, {{{40, 200, 40}}, {{40, 200, 40}}}));
    std::ifstream in(clip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(clip);
    server.Serve("/clip.mp4", bytes, "video/mp4");
    ServeSettings(server.Url("/clip.mp4"), true);
    CrossPromotion& panel = RunPanel();
    ASSERT_EQ(panel.state(), State::Shown) << panel.rejected();
    ASSERT_TRUE(panel._rawImage);
    EXPECT_EQ(panel._rawImage->width(), 64);
    const engine::Color32 centre = panel._rawImage->GetPixel(32, 24);
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(centre.r, 90);
    EXPECT_EQ(CrossPromotion::Report()["state"], "shown");
    EXPECT_FALSE(panel._appImage);
}

TEST_F(PromotionTest, AVideoThatIsNotOneOrIsNotPreparedInTenSecondsIsGivenUp) {
    ASSERT_TRUE(server.ready());
    server.Serve("/clip.webm", std::string(1000, 'v'), "video/webm");
    ServeSettings(server.Url("/clip.webm"), true);
    CrossPromotion& refused = RunPanel();
    EXPECT_EQ(refused.state(), State::Hidden);
    EXPECT_NE(refused.rejected().find("video refused"), std::string::npos) << refused.rejected();
    engine::Destroy(refused.gameObject());
    Frame();

    // A video whose preparing outlasts ten seconds of play.
    engine::VideoPlayer::prepareDelayForTests = 60.0;
    auto& panel = engine::GameObject::Create("Cross Promotion").AddComponent<CrossPromotion>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (panel.state() != State::Preparing && std::chrono::steady_clock::now() < deadline) Frame();
    ASSERT_EQ(panel.state(), State::Preparing) << panel.rejected();
    for (int frame = 0; frame < 9 * 60; ++frame) engine.Step(1.0 / 60.0);
    EXPECT_EQ(panel.state(), State::Preparing);
    for (int frame = 0; frame < 2 * 60; ++frame) engine.Step(1.0 / 60.0);
    EXPECT_EQ(panel.state(), State::Hidden);
    EXPECT_NE(panel.rejected().find("10 seconds"), std::string::npos);
    engine::VideoPlayer::prepareDelayForTests = 0.0;
}

TEST(PromotionPicture, ChecksComeBeforeAnyDecoding) {
    const std::string png = Png(4, 4);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    EXPECT_FALSE(Kestrovan::PromotionPicture::Problem(200, "image/png; charset=binary", bytes, 1 << 20));
    EXPECT_FALSE(Kestrovan::PromotionPicture::Problem(200, "IMAGE/JPEG", bytes, 1 << 20));
    EXPECT_TRUE(Kestrovan::PromotionPicture::Problem(200, "image/svg+xml", bytes, 1 << 20));
    EXPECT_TRUE(Kestrovan::PromotionPicture::Problem(206, "image/png", bytes, 1 << 20));
    EXPECT_TRUE(Kestrovan::PromotionPicture::Problem(200, "image/png", bytes, 10));
    const std::string tall = PngHeader(1, 1025);
    EXPECT_TRUE(Kestrovan::PromotionPicture::Problem(
        200, "image/png", std::span(reinterpret_cast<const std::uint8_t*>(tall.data()), tall.size()),
        1 << 20));
}

}  // namespace
}  // namespace KestrovanTest
