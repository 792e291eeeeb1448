#pragma once
// Groups of sounds a block plays; numbers are authored data, keep them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

enum class SoundGroup : std::int32_t {
    None = 0,
    ZombieGroans = 1,
    WalkingOnGrass = 2,
    Last = 3,
};

constexpr std::string_view SoundGroupName(SoundGroup value) {
    switch (value) {
        case SoundGroup::None:
            return "None";
        case SoundGroup::ZombieGroans:
            return "ZombieGroans";
        case SoundGroup::WalkingOnGrass:
            return "WalkingOnGrass";
        case SoundGroup::Last:
            return "Last";
    }
    return {};
}

constexpr std::optional<SoundGroup> ParseSoundGroup(std::string_view name) {
    for (int i = 0; i <= 3; ++i) {
        if (SoundGroupName(static_cast<SoundGroup>(i)) == name) return static_cast<SoundGroup>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
