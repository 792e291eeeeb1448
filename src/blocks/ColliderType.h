/*
 * Ties each collision shape to its number and its text through one table, which both conversion
 * functions consult.
 */
#pragma once
// Collision shape of a block.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

enum class ColliderType : std::int32_t {
    None = 0,
    Cube = 1,
    Mesh = 2,
};

inline constexpr auto ColliderTypeNames = MakeEnumNames<ColliderType>({
    {ColliderType::None, "None"},
    {ColliderType::Cube, "Cube"},
    {ColliderType::Mesh, "Mesh"},
});
// Mesh has the highest value, so the bound is 2 + 1 = 3; a shape added after it must take its
// place here.
static_assert(ColliderTypeNames.CoversValuesBelow(static_cast<std::size_t>(ColliderType::Mesh) + 1));

constexpr std::string_view ColliderTypeName(ColliderType value) {
    return ColliderTypeNames.ToString(value);
}

constexpr std::optional<ColliderType> ParseColliderType(std::string_view name) {
    return ColliderTypeNames.TryParse(name);
}

}  // namespace Kestrovan
