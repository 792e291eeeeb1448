/*
 * Numbers the sound groups and converts them to and from text through one shared table.
 */
#pragma once
// Groups of sounds a block plays; numbers are authored data, keep them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

// A group is not a SoundKind, and the values do not line up: ZombieGroans is 1 here, while
// ZombieGroan is 13 there.
enum class SoundGroup : std::int32_t {
    None = 0,
    ZombieGroans = 1,
    WalkingOnGrass = 2,
    Last = 3,
};

inline constexpr auto SoundGroupNames = MakeEnumNames<SoundGroup>({
    {SoundGroup::None, "None"},
    {SoundGroup::ZombieGroans, "ZombieGroans"},
    {SoundGroup::WalkingOnGrass, "WalkingOnGrass"},
    {SoundGroup::Last, "Last"},
});
static_assert(SoundGroupNames.CoversValuesBelow(static_cast<std::size_t>(SoundGroup::Last) + 1));

constexpr std::string_view SoundGroupName(SoundGroup value) {
    return SoundGroupNames.ToString(value);
}

// The result is optional, so a caller must handle a name that yields no group.
constexpr std::optional<SoundGroup> ParseSoundGroup(std::string_view name) {
    return SoundGroupNames.TryParse(name);
}

}  // namespace Kestrovan
