// The game binary: command line, engine start, scene load, frame loop, run report.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "scenes/GameScenes.h"
#include "scenes/RunReport.h"
#include "world/GameData.h"
#include "world/Threading.h"

namespace {

using Kestrovan::LaunchOptions;
using Kestrovan::RunReport;

std::atomic<bool> quitSignalled{false};

extern "C" void OnQuitSignal(int) { quitSignalled = true; }

// Turns Ctrl-C and termination into the normal quit path, and stops after --frames frames.
class RunControl final : public engine::EngineSystem {
public:
    explicit RunControl(std::optional<std::int64_t> frameLimit) : frameLimit(frameLimit) {}

    void EarlyUpdate() override {
        ++framesRun;
        if (quitSignalled.load() || (frameLimit && framesRun >= *frameLimit)) engine::Application::Quit();
    }

    std::int64_t framesRun = 0;

private:
    std::optional<std::int64_t> frameLimit;
};

// Plays an input script where no window pumps events (headless runs).
class ScriptedInputDriver final : public engine::EngineSystem {
public:
    explicit ScriptedInputDriver(engine::InputScript script) : player(std::move(script)) {}

    void EarlyUpdate() override {
        engine::Input::NewFrame();
        player.Update(engine::Time::unscaledTime);
        engine::Input::UpdateAxes(engine::Time::unscaledDeltaTime);
    }

private:
    engine::InputScriptPlayer player;
};

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool PrepareDataFolder(const LaunchOptions& options) {
    if (!options.dataDir) return true;
    if (auto status = engine::Files::CreateDirectories(*options.dataDir); !status) {
        engine::Debug::LogError(fmt::format("Cannot use data folder {}: {}", *options.dataDir, status.error()));
        return false;
    }
    engine::Application::SetPersistentDataPath(*options.dataDir);
    engine::PlayerPrefs::Reload();
    return true;
}

void WarnUnwired(const LaunchOptions& options) {
    // Accepted so that scripts can pass them already; the window backend takes them up.
    if (options.screenshotFile) engine::Debug::LogWarning("--screenshot needs the window backend: ignored");
    if (options.width) engine::Debug::LogWarning("--size needs the window backend: ignored");
    if (options.noVsync) engine::Debug::LogWarning("--no-vsync needs the window backend: ignored");
}

void ReportFinalCounts(std::int64_t frames) {
    const auto counts = engine::Debug::Counts();
    RunReport::Set("frames", frames);
    RunReport::Set("log", {{"info", counts[0]}, {"warning", counts[1]}, {"error", counts[2]}});
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (auto exitCode = Kestrovan::ParseCommandLine(argc, argv, options)) return *exitCode;

    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr, "no display found: set DISPLAY or run with --headless\n");
        return 2;
    }
    if (!PrepareDataFolder(options)) return 1;

    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    if (options.slot) engine::PlayerPrefs::SetInt(Kestrovan::GameData::CurrentSaveFileKey, *options.slot);
    WarnUnwired(options);
    if (!options.headless) engine::Debug::LogWarning("No window backend yet: running headless");

    Kestrovan::GameScenes::Register({.newWorldSeed = options.seed});

    std::int64_t framesRun = 0;
    {
        // Declared before the engine so they outlive it.
        RunControl control(options.frames);
        std::unique_ptr<ScriptedInputDriver> inputDriver;
        if (options.inputFile)
            inputDriver = std::make_unique<ScriptedInputDriver>(engine::InputScript::Load(*options.inputFile));

        engine::Engine engine;
        engine.AddSystem(control);
        if (inputDriver) engine.AddSystem(*inputDriver);

        if (!engine::SceneManager::LoadScene(Kestrovan::GameScenes::MainSceneName)) return 1;
        engine.Run();
        framesRun = control.framesRun;

        // Read while the scene still exists; the engine's end destroys it.
        const Kestrovan::GameData* gameData = Kestrovan::GameData::Instance;
        RunReport::Set("seed", gameData ? nlohmann::json(gameData->worldSeed.load()) : nlohmann::json(nullptr));
        RunReport::Set("slot", gameData ? nlohmann::json(gameData->saveFileNumber) : nlohmann::json(nullptr));
        const auto* threading = OrvendaFramework::Threading::Instance;
        RunReport::Set("threads", threading ? threading->StartedThreadNames() : std::vector<std::string>{});
        RunReport::Set("headless", options.headless);
    }

    int exitCode = 0;
    if (options.reportFile) {
        ReportFinalCounts(framesRun);
        if (auto status = RunReport::Write(*options.reportFile); !status) {
            engine::Debug::LogError(fmt::format("Failed to write the run report {}: {}", *options.reportFile,
                                                status.error()));
            exitCode = 1;
        }
    }
    return exitCode;
}
