#pragma once
// How a block is harvested, which decides the tool that works on it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

enum class HarvestKind : std::int32_t {
    Shovelled = 0,
    Mined = 1,
    Chopped = 2,
    Scooped = 3,
    Attacked = 4,
};

constexpr std::string_view HarvestKindName(HarvestKind value) {
    switch (value) {
        case HarvestKind::Shovelled:
            return "Shovelled";
        case HarvestKind::Mined:
            return "Mined";
        case HarvestKind::Chopped:
            return "Chopped";
        case HarvestKind::Scooped:
            return "Scooped";
        case HarvestKind::Attacked:
            return "Attacked";
    }
    return {};
}

constexpr std::optional<HarvestKind> ParseHarvestKind(std::string_view name) {
    for (int i = 0; i <= 4; ++i) {
        if (HarvestKindName(static_cast<HarvestKind>(i)) == name) return static_cast<HarvestKind>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
