// Whole runs of the game with sound: the null and wave outputs, none at all, the stored music
// volume, the advertising provider's calls and consent, and the promotion panel over HTTPS.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <stb_image_write.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <vector>

#include "BuildPaths.h"
#include "GameRun.h"
#include "audio/AudioDatabase.h"
#include "engine/core/Application.h"
#include "saving/Saving.h"
#include "services/HttpsServer.h"

namespace Kestrovan::Testing {
namespace {

namespace fs = std::filesystem;

// Loudness is taken over the samples of all channels together, on libsndfile's float scale where
// 1.0 is full level. An all-zero Wave is also what ReadWave gives for a file it can't open, so a
// test that expects silence has to check `seconds` as well as `peak`.
struct Wave {
    double seconds = 0.0;
    double rms = 0.0;
    double peak = 0.0;
};

// Measures a whole sound file at once. Samples of 0.5 and -0.5 give a peak of 0.5 and an rms of
// sqrt((0.25 + 0.25) / 2) = 0.5.
Wave ReadWave(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr || info.samplerate <= 0) return {};
    // A frame holds one sample for each channel, so the buffer needs frames times channels: 48000
    // stereo frames take 96000 floats. The read below counts in frames, not in floats.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    Wave wave;
    wave.seconds = static_cast<double>(info.frames) / info.samplerate;
    double sum = 0.0;
    for (float s : samples) {
        sum += double(s) * s;
        wave.peak = std::max(wave.peak, double(std::fabs(s)));
    }
    // A file with a header but no samples would divide zero by zero here, and the NaN would fail
    // later comparisons in a confusing way.
    wave.rms = samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    return wave;
}

class AudioRun : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so `folder` has to stay above
    // `data`. GoogleTest builds a new fixture for each test: tests share no stored data, but the
    // runs inside one test do.
    fs::path folder = MakeTempFolder("kv_audio_run");
    fs::path data = folder / "data";

    // The overload with an error code reports a failed removal there; the other one would throw,
    // and an exception leaving a destructor ends the whole test program.
    ~AudioRun() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // Plays a headless run on the shared data folder and returns its report. A non-zero exit is
    // recorded with the game's output but doesn't stop the test here. `extra` goes to the shell as
    // it is, so the caller quotes any paths in it.
    nlohmann::json Run(int frames, const std::string& environment, const std::string& extra = "",
                       int* exitCode = nullptr) {
        const fs::path report = folder / "report.json";
        const GameRunResult result =
            RunGame("--headless --data '" + data.string() + "' --frames " + std::to_string(frames) +
                        " --report '" + report.string() + "' " + extra,
                    folder / "output.txt", environment);
        if (exitCode != nullptr) *exitCode = result.exitCode;
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadJson(report);
    }

    // The wave writer's file of one run, and the run's wall time.
    Wave RunToWave(int frames, double& wallSeconds) {
        const fs::path conf = folder / "alsoft.conf";
        const fs::path out = folder / "out.wav";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the game starts and OpenAL reads the file.
        std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << out.string() << "\n";
        // The measured time covers the whole process, start-up and loading included, not just the
        // frames played.
        const auto begin = std::chrono::steady_clock::now();
        const nlohmann::json report =
            Run(frames, "env ALSOFT_DRIVERS=wave ALSOFT_CONF='" + conf.string() + "'");
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        EXPECT_EQ(report["audio"]["device"], "wave");
        return ReadWave(out);
    }
};

TEST_F(AudioRun, TheNullOutputPlaysThePoolAndTheMusicAndNoDeviceIsSilentButRuns) {
    const nlohmann::json report = Run(300, "env ALSOFT_DRIVERS=null");
    const nlohmann::json& audio = report["audio"];
    EXPECT_EQ(audio["device"], "null");
    EXPECT_EQ(audio["clipsLoaded"], 29);
    EXPECT_EQ(audio["poolSize"], 16);
    EXPECT_GE(audio["sourcesPlaying"].get<int>(), 1);
    // The desktop shows no adverts and asks nothing.
    EXPECT_EQ(report["ads"]["provider"], "null");
    EXPECT_EQ(report["ads"]["initialised"], true);
    EXPECT_EQ(report["ads"]["consent"], false);
    EXPECT_EQ(report["ads"]["showRequests"], 0);
    EXPECT_EQ(report["crossPromotion"]["state"], "hidden");
    EXPECT_EQ(report["crossPromotion"]["requests"], 0);

    // No OpenAL driver has this name, so no device can be opened. The clips must load all the
    // same: the count below equals that of the run with a device.
    const nlohmann::json silent = Run(60, "env ALSOFT_DRIVERS=nosuch");
    EXPECT_EQ(silent["audio"]["device"], "none");
    EXPECT_EQ(silent["audio"]["clipsLoaded"], 29);
}

TEST_F(AudioRun, TheWaveOutputLastsTheRunAndCarriesTheMusicUnlessItsVolumeIsZero) {
    double wall = 0.0;
    const Wave loud = RunToWave(300, wall);
    // The length is held against the clock because the frame count doesn't fix it. A run of 10
    // seconds may give 8 to 12 seconds of sound.
    EXPECT_NEAR(loud.seconds, wall, 0.2 * wall);
    EXPECT_GT(loud.rms, 0.01);

    // Music stored at 0 (sound effects too, so nothing else is heard).
    engine::Application::SetPersistentDataPath(data.string());
    {
        // The path set above is the folder that Run passes with --data, so the next game run finds
        // these two volumes. It has to be set before the store is initialised, and Save has to
        // come before that run.
        Saving global;
        global.isGlobalData = true;
        global.Initialise();
        global.SetFloat(AudioDatabase::MusicVolumeKey, 0.0f);
        global.SetFloat(AudioDatabase::SoundVolumeKey, 0.0f);
        global.Save();
    }
    const Wave quiet = RunToWave(120, wall);
    // Without this check a missing or empty file would pass as silence. The peak limit below is
    // about three steps of a 16-bit sample (3 / 32768 is about 0.00009).
    EXPECT_GT(quiet.seconds, 0.5);
    EXPECT_LT(quiet.peak, 1e-4);
}

TEST_F(AudioRun, TheLocalProviderAsksForConsentFirstAndStartsInOrderAfterIt) {
    const nlohmann::json report = Run(
        240, "env ALSOFT_DRIVERS=null",
        "--ads local --input '" + (fs::path(KV_SOURCE_DIR) / "tests/app/input/consent.txt").string() + "'");
    const nlohmann::json& ads = report["ads"];
    EXPECT_EQ(ads["provider"], "local");
    EXPECT_EQ(ads["initialised"], true);
    EXPECT_EQ(ads["testMode"], true);
    EXPECT_EQ(ads["consent"], true);
    // The answer reaches the provider first, then the start-up in its order.
    const std::vector<std::string> expected = {
        "SetConsent(true)",     "SetTesting(true)",       "DisableLocationCheck",
        "SetAutoCache(3,true)", "SetAutoCache(128,true)", "Initialise(48 characters,131,true)"};
    // The whole lists are compared, so an extra, missing or swapped call fails the test.
    EXPECT_EQ(ads["calls"].get<std::vector<std::string>>(), expected);
}

TEST_F(AudioRun, ThePromotionPanelShowsAPictureFromTheRemoteSettingsOverHttps) {
    KestrovanTest::HttpsServer server;
    ASSERT_TRUE(server.ready());
    std::string png;
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 180);
    // stb_image_write hands the encoded bytes to a plain function pointer, so the lambda can't
    // capture and gets the string through `context`. It appends, since the bytes may come in
    // several pieces. The last argument is the length of a row: 16 pixels of 4 bytes, 64 bytes.
    stbi_write_png_to_func(
        [](void* context, void* bytes, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(bytes),
                                                       static_cast<std::size_t>(size));
        },
        &png, 16, 16, 4, pixels.data(), 16 * 4);
    server.Serve("/promo.png", png, "image/png");
    server.Serve(
        "/settings.json",
        nlohmann::json{{"active", true}, {"promourl", server.Url("/promo.png")}, {"appurl", server.Url("/")}}
            .dump(),
        "application/json");
    const nlohmann::json report =
        Run(240, "env ALSOFT_DRIVERS=null",
            "--remote-settings '" + server.Url("/settings.json") + "' --ca-file '" + server.CaFile() + "'");
    EXPECT_EQ(report["crossPromotion"]["state"], "shown") << report["crossPromotion"].dump();
    EXPECT_EQ(report["crossPromotion"]["source"], server.Url("/promo.png"));
    // One request for the settings and one for the picture they name; fetching either of them
    // twice would raise the count.
    EXPECT_EQ(report["crossPromotion"]["requests"], 2);
}

}  // namespace
}  // namespace Kestrovan::Testing
