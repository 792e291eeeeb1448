#pragma once
// The six faces of a block, plus Last for "none" or "inside". The numbers are stored in chunk
// data and a hanging torch stores -1, so the type stays a signed 32-bit value.
#include <cstdint>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

enum class FaceDirection : std::int32_t {
    Top = 0,
    Bottom = 1,
    Right = 2,  // +x
    Left = 3,   // -x
    Front = 4,  // +z
    Back = 5,   // -z
    Last = 6,
};

inline constexpr auto FaceDirectionNames = MakeEnumNames<FaceDirection>({
    {FaceDirection::Top, "Top"},
    {FaceDirection::Bottom, "Bottom"},
    {FaceDirection::Right, "Right"},
    {FaceDirection::Left, "Left"},
    {FaceDirection::Front, "Front"},
    {FaceDirection::Back, "Back"},
    {FaceDirection::Last, "Last"},
});
static_assert(FaceDirectionNames.CoversValuesBelow(static_cast<std::size_t>(FaceDirection::Last) + 1));

// Enumerator name, or an empty view for a number that names none (the caller prints the number).
constexpr std::string_view FaceDirectionName(FaceDirection direction) {
    return FaceDirectionNames.ToString(direction);
}

// The face pointing the other way; Last (and any value outside the six faces) gives Last.
constexpr FaceDirection OppositeFace(FaceDirection direction) {
    switch (direction) {
        case FaceDirection::Top:
            return FaceDirection::Bottom;
        case FaceDirection::Bottom:
            return FaceDirection::Top;
        case FaceDirection::Right:
            return FaceDirection::Left;
        case FaceDirection::Left:
            return FaceDirection::Right;
        case FaceDirection::Front:
            return FaceDirection::Back;
        case FaceDirection::Back:
            return FaceDirection::Front;
        default:
            return FaceDirection::Last;
    }
}

}  // namespace Kestrovan
