#pragma once
// The text forms of the save store file: base64, en-US numbers, escaped texts and UTF-16
// lengths. Pure functions, any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrovan::StoreText {

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Strict: nullopt for a length that is not a multiple of 4, a foreign character or bad padding.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

// General form of the en-US convention with 7 significant digits ("0.5", "1E-05",
// "1.234568E+07", "NaN", "Infinity").
std::string FormatFloat(float value);
// Trims white space; accepts a sign, digits, a point and an exponent. nullopt when it does not
// parse or does not fit.
std::optional<float> ParseFloat(std::string_view text);
std::optional<std::int32_t> ParseInt(std::string_view text);

// Texts that the line format cannot carry (a comma in a value, a line break anywhere) are
// written behind a marker with those characters escaped; every other text is written as it is,
// so files without such texts keep the plain format.
inline constexpr std::string_view EscapeMarker = "\\~";
std::string EscapeValue(std::string_view value);
std::string EscapeKey(std::string_view key);
std::string Unescape(std::string_view stored);

// Length in UTF-16 code units, the unit of string-array lengths. A byte that is not part of
// valid UTF-8 counts as one unit.
std::size_t Utf16Length(std::string_view text);
// Number of bytes at the start of `text` that hold `units` UTF-16 code units; nullopt when the
// text runs out or the count would split a character.
std::optional<std::size_t> BytesForUtf16Units(std::string_view text, std::size_t units);

// A written store says it is whole: a first line "#store" and a last line
// "#end,<lines>,<checksum>" (the lines and the FNV-1a of every byte before that line, hex).
// Files from before the seal have neither and are read as they are.
inline constexpr std::string_view SealHeader = "#store\n";
std::string Seal(std::string_view body);
struct Unsealed {
    std::string_view body;  // what lies between the seal's lines (all of an unsealed file)
    std::string problem;    // why a sealed file is not whole; empty when it is
};
Unsealed Unseal(std::string_view text);

}  // namespace Kestrovan::StoreText
