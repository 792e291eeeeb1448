#pragma once
// Texts of the save-slot list: a world name as the player typed it, made safe to keep and show,
// and the stored last-play time as the date line of a slot entry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrovan::Screens::SlotText {

// Longest name kept, in UTF-16 code units (what a name field of the store may hold).
inline constexpr std::size_t MaxNameUnits = 255;

// The typed text with invalid UTF-8 and control characters dropped, surrounding white space
// trimmed and cut to MaxNameUnits without splitting a character; none when nothing is left,
// so the old name stays.
std::optional<std::string> CleanName(std::string_view typed);

// Ticks of 100 ns since 0001-01-01 (local time) as "day/month/year hh:mm", day, month and
// year without leading zeros; none for a value outside the years 1 to 9999.
std::optional<std::string> PlayedDate(std::int64_t ticks);

}  // namespace Kestrovan::Screens::SlotText
