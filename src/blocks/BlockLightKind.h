#pragma once
// Kind of light a light-giving block emits. Stands in for the engine's light kind until the
// render layer offers one; the first kind is the default.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

enum class BlockLightKind : std::int32_t {
    Point = 0,
    Spot = 1,
};

constexpr std::string_view BlockLightKindName(BlockLightKind value) {
    switch (value) {
        case BlockLightKind::Point: return "Point";
        case BlockLightKind::Spot: return "Spot";
    }
    return {};
}

constexpr std::optional<BlockLightKind> ParseBlockLightKind(std::string_view name) {
    if (name == "Point") return BlockLightKind::Point;
    if (name == "Spot") return BlockLightKind::Spot;
    return std::nullopt;
}

}  // namespace Kestrovan
