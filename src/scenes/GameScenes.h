#pragma once
// Builds the game's scenes from components and their authored values.
#include <cstdint>
#include <optional>
#include <string_view>

#include "session/NetSession.h"

namespace Kestrovan {

struct SceneSettings {
    // Seed for a new world (the command line's --seed).
    std::optional<std::int32_t> newWorldSeed;
    // Seconds of play between timed saves (the command line's --save-interval); the timer's own
    // default when absent.
    std::optional<double> saveInterval;
    // A local-network session (the command line's --host or --join); none plays alone.
    NetSessionSettings session;
    // Whether creatures are drawn (the command line's --hide-creatures turns it off).
    bool creaturesDrawn = true;
};

class GameScenes {
public:
    static constexpr std::string_view MenuSceneName = "Menu Scene";
    static constexpr std::string_view MainSceneName = "Main Scene";

    // Registers "Menu Scene" and "Main Scene" with the scene manager.
    static void Register(const SceneSettings& settings);
};

}  // namespace Kestrovan
