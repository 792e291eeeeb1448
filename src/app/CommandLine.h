#pragma once
// The options of the `kestrovan` binary.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/NetEndpoint.h"

namespace Kestrovan {

// Save slots a player can choose.
inline constexpr std::int32_t MaxSlot = 999;
// A day: a longer interval between timed saves is no timed save at all.
inline constexpr std::int32_t MaxSaveInterval = 86400;

struct LaunchOptions {
    std::optional<std::int32_t> seed;
    std::optional<std::int32_t> slot;
    std::optional<std::string> dataDir;
    bool headless = false;
    // Start on the main menu even where a scripted run would go straight into a world.
    bool menu = false;
    std::optional<std::int32_t> frames;
    std::optional<std::string> reportFile;
    std::optional<std::string> inputFile;
    std::optional<std::string> screenshotFile;
    std::optional<int> width;
    std::optional<int> height;
    bool noVsync = false;
    // Creatures live as ever but are not drawn (pictures to compare a world with them against).
    bool hideCreatures = false;
    std::optional<double> saveInterval;
    // A local-network session: host on the endpoint, or join the host there.
    std::optional<engine::NetEndpoint> host;
    std::optional<engine::NetEndpoint> join;
    // The advertising provider: "null" (shows nothing, asks nothing) or "local" (records calls).
    std::string ads = "null";
    std::optional<std::string> remoteSettingsUrl;
    std::optional<std::string> caFile;
};

// Whether the game opens on the main menu: always with --menu; otherwise unless a slot, a
// headless, counted or scripted run, or a session asks for a world at once (tests and tools).
bool StartsInMenu(const LaunchOptions& options);

// Parses argv. Returns the exit code when the program should stop now (help, bad options),
// nothing when it should run.
std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& options);

}  // namespace Kestrovan
