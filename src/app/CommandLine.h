#pragma once
// The options of the `kestrovan` binary.
#include <cstdint>
#include <optional>
#include <string>

namespace Kestrovan {

struct LaunchOptions {
    std::optional<std::int32_t> seed;
    std::optional<std::int32_t> slot;
    std::optional<std::string> dataDir;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<std::string> reportFile;
    std::optional<std::string> inputFile;
    std::optional<std::string> screenshotFile;
    std::optional<int> width;
    std::optional<int> height;
    bool noVsync = false;
};

// Parses argv. Returns the exit code when the program should stop now (help, bad options),
// nothing when it should run.
std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& options);

}  // namespace Kestrovan
