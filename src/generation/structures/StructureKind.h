/*
 * Ties each structure number to its name in one compile-time table, used for lookups in both
 * directions.
 */
#pragma once
// Kinds of authored structure. The numbers name the resources and are fixed.
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

// A new kind takes the number Last has now, Last moves up by one, and the name table gets an
// entry.
enum class StructureKind : int {
    None = 0,
    SpiralSteps = 1,
    WeirdHutFront = 2,
    StoneWallSection = 3,
    WeirdHutRight = 4,
    WeirdHutLeft = 5,
    WeirdHutBack = 6,
    SmallFarm = 7,
    BigFarm = 8,
    StoneHill = 9,
    Last = 10,
};

// Counts None too, so arrays of this size are indexed by the kind's number directly, with slot 0
// belonging to None.
inline constexpr int StructureKindCount = static_cast<int>(StructureKind::Last);

// StructureData uses these names as file names, so renaming one means renaming its resource.
inline constexpr auto StructureKindNames = MakeEnumNames<StructureKind>({
    {StructureKind::None, "None"},
    {StructureKind::SpiralSteps, "SpiralSteps"},
    {StructureKind::WeirdHutFront, "WeirdHutFront"},
    {StructureKind::StoneWallSection, "StoneWallSection"},
    {StructureKind::WeirdHutRight, "WeirdHutRight"},
    {StructureKind::WeirdHutLeft, "WeirdHutLeft"},
    {StructureKind::WeirdHutBack, "WeirdHutBack"},
    {StructureKind::SmallFarm, "SmallFarm"},
    {StructureKind::BigFarm, "BigFarm"},
    {StructureKind::StoneHill, "StoneHill"},
});
static_assert(StructureKindNames.CoversValuesBelow(static_cast<std::size_t>(StructureKind::Last)));

constexpr std::string_view StructureKindName(StructureKind kind) {
    return StructureKindNames.ToString(kind);
}
constexpr std::optional<StructureKind> ParseStructureKind(std::string_view name) {
    const auto kind = StructureKindNames.TryParse(name);
    // Last is a bound and not a kind, so it is never handed out.
    if (kind == StructureKind::Last) return std::nullopt;
    return kind;
}

}  // namespace Kestrovan
