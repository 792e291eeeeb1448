/*
 * Converts between UTF-8, code points and display text for the slot list. CleanName decodes the
 * typed bytes to code points, filters and trims those, and encodes the rest again while counting
 * UTF-16 units. PlayedDate splits a tick count into whole days, which become a calendar date, and
 * a remainder, which becomes the time of day. Nothing is kept between calls.
 */
#include "screens/SlotText.h"

#include <fmt/format.h>

namespace Kestrovan::Screens::SlotText {
namespace {

// 60 seconds of 10,000,000 ticks each.
constexpr std::int64_t TicksPerMinute = 600'000'000;
constexpr std::int64_t TicksPerDay = TicksPerMinute * 60 * 24;
// The first tick after 9999-12-31 23:59:59.9999999.
constexpr std::int64_t TicksEnd = 3'155'378'976'000'000'000;

// One code point of `text` from `at`, moving `at` past it; -1 (one byte skipped) for a byte
// that starts no valid sequence.
std::int32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // The caller keeps `at` below the text's size. The cast matters because char may be signed,
    // which would make lead bytes negative.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::int32_t point = 0;
    std::int32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        // `least` is the smallest point that needs this length. The bytes C0 AF decode to 0x2F,
        // below 0x80, and are refused further down as overlong.
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        ++at;
        return -1;
    }
    if (at + length > text.size()) {
        ++at;
        return -1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Skipping just the lead byte saves what follows: for E2 41 the E2 is dropped and the
            // next call returns 'A'.
            ++at;
            return -1;
        }
        // Each following byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past Unicode are not characters.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return -1;
    }
    at += length;
    return point;
}

bool IsControl(std::int32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
}

// Tab and line breaks are absent because CleanName has already dropped them through IsControl.
bool IsSpace(std::int32_t point) {
    return point == ' ' || point == 0xA0 || point == 0x1680 || (point >= 0x2000 && point <= 0x200A) ||
           point == 0x202F || point == 0x205F || point == 0x3000 || point == 0xFEFF;
}

// The reverse of NextCodePoint: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::int32_t point) {
    const auto p = static_cast<std::uint32_t>(point);
    if (p < 0x80) {
        out += static_cast<char>(p);
    } else if (p < 0x800) {
        out += static_cast<char>(0xC0 | (p >> 6));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        out += static_cast<char>(0xE0 | (p >> 12));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (p >> 18));
        out += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    }
}

// Civil date of a day count since 0001-01-01 (proleptic Gregorian).
void CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    // Shifted to the era arithmetic that counts from 0000-03-01.
    const std::int64_t z = days + 306;
    // An era is 400 years, or 146097 days. Day 0 gives z = 306, era 0 and day 306 of the shifted
    // year, which comes out below as 1/1/1.
    const std::int64_t era = z / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Years start in March here, which puts the leap day last, and five months from March take 153
    // days. Month 10 is therefore January, which belongs to the next civil year.
    const std::int64_t monthShifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthShifted + 2) / 5 + 1);
    month = static_cast<int>(monthShifted < 10 ? monthShifted + 3 : monthShifted - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

std::optional<std::string> CleanName(std::string_view typed) {
    std::u32string kept;
    for (std::size_t at = 0; at < typed.size();) {
        const std::int32_t point = NextCodePoint(typed, at);
        if (point >= 0 && !IsControl(point)) kept += static_cast<char32_t>(point);
    }
    std::size_t first = 0;
    while (first < kept.size() && IsSpace(static_cast<std::int32_t>(kept[first]))) ++first;
    std::string name;
    std::size_t units = 0;
    std::size_t lastVisibleEnd = 0;
    for (std::size_t i = first; i < kept.size(); ++i) {
        const auto point = static_cast<std::int32_t>(kept[i]);
        const std::size_t size = point >= 0x10000 ? 2 : 1;
        // Stops before a character that does not fit whole: at 254 units, one that needs a
        // surrogate pair would make 256.
        if (units + size > MaxNameUnits) break;
        units += size;
        AppendUtf8(name, point);
        if (!IsSpace(point)) lastVisibleEnd = name.size();
    }
    // Cuts trailing spaces, including those left at the end by the length limit.
    name.resize(lastVisibleEnd);
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> PlayedDate(std::int64_t ticks) {
    if (ticks < 0 || ticks >= TicksEnd) return std::nullopt;
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(ticks / TicksPerDay, year, month, day);
    // Seconds are cut off, not rounded, so 23:59:59 shows as 23:59 and cannot spill into the next
    // day.
    const std::int64_t minuteOfDay = (ticks % TicksPerDay) / TicksPerMinute;
    return fmt::format("{}/{}/{} {:02}:{:02}", day, month, year, minuteOfDay / 60, minuteOfDay % 60);
}

}  // namespace Kestrovan::Screens::SlotText
