#pragma once
// Which weather effect a chunk shows.
#include <cstdint>

namespace Kestrovan {

enum class WeatherKind : std::int32_t {
    None = 0,
    Raining = 1,
    Snowing = 2,
    Last = 3,
};

}  // namespace Kestrovan
