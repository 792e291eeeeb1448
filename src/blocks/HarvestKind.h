/*
 * Keeps the harvest kinds and their names in one table that serves both directions of conversion.
 */
#pragma once
// How a block is harvested, which decides the tool that works on it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

// Shovelled is 0, so a value-initialised kind means shovelled; no enumerator stands for "not set".
enum class HarvestKind : std::int32_t {
    Shovelled = 0,
    Mined = 1,
    Chopped = 2,
    Scooped = 3,
    Attacked = 4,
};

inline constexpr auto HarvestKindNames = MakeEnumNames<HarvestKind>({
    {HarvestKind::Shovelled, "Shovelled"},
    {HarvestKind::Mined, "Mined"},
    {HarvestKind::Chopped, "Chopped"},
    {HarvestKind::Scooped, "Scooped"},
    {HarvestKind::Attacked, "Attacked"},
});
// Built from the highest kind, 4 + 1 = 5; appending a kind means naming it here too.
static_assert(HarvestKindNames.CoversValuesBelow(static_cast<std::size_t>(HarvestKind::Attacked) + 1));

constexpr std::string_view HarvestKindName(HarvestKind value) {
    return HarvestKindNames.ToString(value);
}

constexpr std::optional<HarvestKind> ParseHarvestKind(std::string_view name) {
    return HarvestKindNames.TryParse(name);
}

}  // namespace Kestrovan
