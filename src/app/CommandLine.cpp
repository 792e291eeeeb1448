#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/render/RenderBackend.h"

namespace Kestrovan {

std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& options) {
    CLI::App app{"Kestrovan: a block-building survival game", "kestrovan"};
    std::int32_t seed = 0;
    std::int32_t slot = 0;
    std::string dataDir, reportFile, inputFile, screenshotFile, size;
    std::int64_t frames = 0;

    auto* seedOption =
        app.add_option("--seed", seed, "World seed of a new world (a saved world keeps its own)");
    auto* slotOption = app.add_option("--slot", slot, "Save slot to play")->check(CLI::NonNegativeNumber);
    auto* dataOption = app.add_option("--data", dataDir, "Data folder (default $XDG_DATA_HOME/kestrovan)");
    app.add_flag("--headless", options.headless, "Run without a window; nothing is drawn");
    auto* framesOption = app.add_option("--frames", frames, "Run this many frames, then quit normally")
                             ->check(CLI::PositiveNumber);
    auto* reportOption = app.add_option("--report", reportFile, "Write a JSON run report to FILE at exit");
    auto* inputOption = app.add_option("--input", inputFile, "Replay the timed input script in FILE");
    auto* screenshotOption = app.add_option("--screenshot", screenshotFile, "Write a PNG of a frame to FILE");
    auto* sizeOption =
        app.add_option("--size", size, "Window size as WxH, e.g. 1280x720")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return engine::ParseWindowSize(text) ? std::string() : "expected WxH, e.g. 1280x720";
                },
                "WxH"));
    app.add_flag("--no-vsync", options.noVsync, "Do not wait for the display's refresh");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    if (*seedOption) options.seed = seed;
    if (*slotOption) options.slot = slot;
    if (*dataOption) options.dataDir = dataDir;
    if (*framesOption) options.frames = frames;
    if (*reportOption) options.reportFile = reportFile;
    if (*inputOption) options.inputFile = inputFile;
    if (*screenshotOption) options.screenshotFile = screenshotFile;
    if (*sizeOption) {
        const auto [width, height] = *engine::ParseWindowSize(size);
        options.width = width;
        options.height = height;
    }
    return std::nullopt;
}

}  // namespace Kestrovan
