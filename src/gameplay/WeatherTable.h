#pragma once
// The authored look of each weather kind's particles (assets/weather.json): one entry per kind
// by name ("Raining", "Snowing"), every field required. A broken entry is reported with the
// file, the entry and the field and replaced by the built-in look of its kind alone; the
// other entries still load.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "world/WeatherKind.h"

namespace Kestrovan {

struct WeatherParticles {
    float rateOverTime = 0.0f;   // particles per second at full strength
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 0.0f;     // blocks per second, straight down
    float startSize = 0.1f;      // blocks
    engine::Color colour = engine::Color::white;
    float gravityModifier = 0.0f;
    std::int32_t maxParticles = 1;
    float coneAngle = 0.0f;  // spread of the fall direction, degrees
    float height = 0.0f;     // blocks above the top of the terrain where particles start
    float spread = 0.0f;     // half-size of the start area in blocks, around the chunk centre
    float streak = 0.0f;     // seconds of fall each drop is drawn stretched over (0: a square)
};

struct WeatherTable {
    static constexpr auto KindCount = static_cast<std::size_t>(WeatherKind::Last);

    // Indexed by WeatherKind; None's entry is never used.
    std::array<WeatherParticles, KindCount> kinds = Defaults();
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
    const WeatherParticles& For(WeatherKind kind) const;

    static std::array<WeatherParticles, KindCount> Defaults();
    static WeatherTable Load(const std::filesystem::path& file);
    // fileName only labels the error texts.
    static WeatherTable Parse(std::string_view json, std::string_view fileName);
    // The checkout's table; errors are logged.
    static WeatherTable LoadDefault();
};

}  // namespace Kestrovan
