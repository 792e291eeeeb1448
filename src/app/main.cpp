// The game binary: command line, engine start, scene load, frame loop, run report.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "base/Threading.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AdvertisingLayer.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/WebClient.h"
#include "engine/render/RenderBackend.h"
#include "saving/GameData.h"
#include "saving/LeftoverFiles.h"
#include "saving/SaveOutcome.h"
#include "scenes/AudioWiring.h"
#include "scenes/ConsentScreen.h"
#include "scenes/GameScenes.h"
#include "scenes/InteractionReport.h"
#include "scenes/NetReport.h"
#include "scenes/PlayerReport.h"
#include "scenes/RunReport.h"
#include "scenes/ScreensReport.h"
#include "services/loading.h"
#include "services/myAds.h"
#include "streaming/ChunkManager.h"

namespace {

using Kestrovan::LaunchOptions;
using Kestrovan::RunReport;

std::atomic<bool> quitSignalled{false};

extern "C" void OnQuitSignal(int) {
    quitSignalled = true;
}

// Turns Ctrl-C and termination into the normal quit path, stops after --frames frames and
// takes the --screenshot of the last frame. Unless asked not to wait for the display, frames are
// held to 60 a second, so a headless run or a display without vsync spends a frame count in
// the same time a player would: the workers then get as far as they do in play.
class RunControl final : public engine::EngineSystem {
public:
    RunControl(std::optional<std::int64_t> frameLimit, std::optional<std::string> screenshot, bool pace,
               bool headless)
        : frameLimit(frameLimit), screenshot(std::move(screenshot)), pace(pace), headless(headless) {}

    void EarlyUpdate() override {
        if (pace) HoldFrameRate();
        ++framesRun;
        if (quitSignalled.load() || (frameLimit && framesRun >= *frameLimit)) engine::Application::Quit();
        // A refused slot has nothing to play; without a window nobody would read why.
        const auto* gameData = Kestrovan::GameData::Instance;
        if (headless && gameData && gameData->slotRefused) engine::Application::Quit();
        if (screenshot && engine::Application::quitRequested()) {
            if (auto* backend = engine::RenderBackend::Current()) backend->RequestScreenshot(*screenshot);
            screenshot.reset();
        }
    }

    std::int64_t framesRun = 0;

private:
    void HoldFrameRate() {
        using Clock = std::chrono::steady_clock;
        constexpr auto frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
        const auto now = Clock::now();
        if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
        // A frame that ran long starts the count again rather than rushing to catch up.
        nextFrame = std::max(nextFrame, now) + frame;
    }

    std::optional<std::int64_t> frameLimit;
    std::optional<std::string> screenshot;
    bool pace = true;
    bool headless = false;
    std::chrono::steady_clock::time_point nextFrame{};
};

bool PrepareDataFolder(const LaunchOptions& options) {
    if (!options.dataDir) return true;
    if (auto status = engine::Files::CreateDirectories(*options.dataDir); !status) {
        engine::Debug::LogError(
            fmt::format("Cannot use data folder {}: {}", *options.dataDir, status.error()));
        return false;
    }
    engine::Application::SetPersistentDataPath(*options.dataDir);
    engine::PlayerPrefs::Reload();
    return true;
}

void ReportFinalCounts(std::int64_t frames) {
    const auto counts = engine::Debug::Counts();
    RunReport::Set("frames", frames);
    RunReport::Set("log", {{"info", counts[0]}, {"warning", counts[1]}, {"error", counts[2]}});
}

}  // namespace

int main(int argc, char** argv) {
    engine::ConfigureAllocator();
    LaunchOptions options;
    if (auto exitCode = Kestrovan::ParseCommandLine(argc, argv, options)) return *exitCode;
    // Read before anything starts: a run meant to replay a script must not play without it.
    std::optional<engine::InputScript> inputScript;
    if (options.inputFile) {
        auto loaded = engine::InputScript::Load(*options.inputFile);
        if (!loaded) {
            std::fprintf(stderr, "--input: the script %s cannot be read: %s\n", options.inputFile->c_str(),
                         loaded.error().c_str());
            return 2;
        }
        inputScript = std::move(loaded.value());
    }

    if (auto problem = engine::StartupDisplayProblem(options.headless)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 2;
    }
    if (!PrepareDataFolder(options)) return 1;
    Kestrovan::LeftoverFiles::RemoveTemporaries(engine::Application::persistentDataPath());

    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    if (options.slot) engine::PlayerPrefs::SetInt(Kestrovan::GameData::CurrentSaveFileKey, *options.slot);

    Kestrovan::NetSessionSettings session;
    if (options.host || options.join) {
        session.role = options.host ? engine::NetRole::Host : engine::NetRole::Client;
        session.endpoint = options.host ? *options.host : *options.join;
        session.headless = options.headless;
    }
    Kestrovan::GameScenes::Register({.newWorldSeed = options.seed,
                                     .saveInterval = options.saveInterval,
                                     .session = session,
                                     .creaturesDrawn = !options.hideCreatures});
    if (options.ads == "local") {
        engine::AdvertisingLayer::SetProvider(std::make_unique<engine::LocalAdsProvider>());
        Kestrovan::myAds::testModeAllowed = true;
    }
    const std::string_view firstScene = Kestrovan::StartsInMenu(options)
                                            ? Kestrovan::GameScenes::MenuSceneName
                                            : Kestrovan::GameScenes::MainSceneName;
    // Consent, when the provider asks for it, comes first and goes on to the first scene.
    Kestrovan::RegisterConsentScreen(std::string(firstScene));

    std::int64_t framesRun = 0;
    bool slotRefused = false;
    {
        engine::GraphicsSettings graphics;
        graphics.headless = options.headless;
        graphics.vsync = !options.noVsync;
        if (options.width) graphics.width = *options.width;
        if (options.height) graphics.height = *options.height;
        std::string backendError;
        // Declared before the engine so that they outlive it.
        std::unique_ptr<engine::RenderBackend> backend = engine::CreateRenderBackend(graphics, backendError);
        if (!backend) {
            std::fprintf(stderr, "%s\n", backendError.c_str());
            return 1;
        }
        if (inputScript) backend->SetInputScript(std::move(*inputScript));
        RunControl control(options.frames, options.screenshotFile, !options.noVsync, options.headless);
        // Outlives the scene, whose colliders leave it as they go.
        engine::PhysicsWorld physics;
        // Outlives the scene too: its sources and clips go before the device closes.
        engine::AudioDevice audio;
        engine::WebClient web(options.caFile);
        if (options.remoteSettingsUrl) engine::RemoteSettings::Fetch(*options.remoteSettingsUrl);

        engine::Engine engine;
        engine.SetBackend(backend.get());
        engine.AddSystem(control);
        engine.AddSystem(physics);
        engine.AddSystem(web);
        engine.AddSystem(audio);

        if (!engine::SceneManager::LoadScene(Kestrovan::loading::FirstScene(firstScene))) return 1;
        engine.Run();
        framesRun = control.framesRun;

        // Read while the scene still exists; the engine's end destroys it.
        const Kestrovan::GameData* gameData = Kestrovan::GameData::Instance;
        RunReport::Set("seed",
                       gameData ? nlohmann::json(gameData->worldSeed.load()) : nlohmann::json(nullptr));
        RunReport::Set("slot", gameData ? nlohmann::json(gameData->saveFileNumber) : nlohmann::json(nullptr));
        slotRefused = gameData && gameData->slotRefused;
        RunReport::Set("slotRefused", slotRefused);
        const auto* threading = OrvendaFramework::Threading::Instance;
        RunReport::Set("threads", threading ? threading->StartedThreadNames() : std::vector<std::string>{});
        RunReport::Set("headless", options.headless);
        RunReport::Set("player", Kestrovan::PlayerReport());
        RunReport::Set("interaction", Kestrovan::InteractionReport());
        RunReport::Set("net", Kestrovan::NetReport());
        RunReport::Set("screens", Kestrovan::ScreensReport());
        Kestrovan::ReportAudioAndServices(web.requestsStarted());
        if (const auto* world = Kestrovan::ChunkManager::Instance()) {
            nlohmann::json streaming;
            world->WriteReport(streaming);
            for (const auto& [key, value] : streaming.items()) RunReport::Set(key, value);
        }
        engine.RemoveSystem(control);
        engine.RemoveSystem(physics);
        engine.RemoveSystem(web);
        engine.RemoveSystem(audio);
        engine.SetBackend(nullptr);
    }

    // Read after the engine's end, whose scene teardown saves the stores once more.
    if (engine::PlayerPrefs::LastSaveFailed())
        Kestrovan::SaveOutcome::Record(engine::PlayerPrefs::FilePath(), false);
    const std::vector<std::string> failedSaves = Kestrovan::SaveOutcome::FailedFiles();
    for (const std::string& file : failedSaves) engine::Debug::LogError("Not saved: " + file);
    RunReport::Set("saveFailed", !failedSaves.empty());
    const bool sessionFailed = Kestrovan::NetSession::status.failed;
    int exitCode = (slotRefused || !failedSaves.empty() || sessionFailed) ? 1 : 0;
    if (options.reportFile) {
        ReportFinalCounts(framesRun);
        if (auto status = RunReport::Write(*options.reportFile); !status) {
            engine::Debug::LogError(
                fmt::format("Failed to write the run report {}: {}", *options.reportFile, status.error()));
            exitCode = 1;
        }
    }
    return exitCode;
}
