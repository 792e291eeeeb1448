/*
 * Turns values into the text of a store file and back: floats, base64 for bytes, escaped keys and
 * values, and a sealed wrapper around the whole text. Each writer has a matching reader, and the
 * two must change together or existing files are misread. The number and base64 readers refuse
 * malformed text with an empty optional, while Unseal hands back the body together with a
 * description of what is wrong. Two further functions relate byte positions in UTF-8 text to
 * UTF-16 lengths.
 */
#include "saving/StoreText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include <fmt/format.h>

#include "saving/StoredFile.h"

namespace Kestrovan::StoreText {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Zero is the valid value of 'A', so characters outside the alphabet need -1.
    for (auto& entry : table) entry = -1;
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto DecodeTable = MakeDecodeTable();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A text that happens to begin with the marker must be escaped too, or Unescape would take it for
// an escaped one. A backslash alone is no reason, since it has meaning only after the marker.
bool NeedsEscape(std::string_view text, bool commasToo) {
    if (text.starts_with(EscapeMarker)) return true;
    for (char c : text) {
        if (c == '\n' || c == '\r' || (commasToo && c == ',')) return true;
    }
    return false;
}

// Once any reason applies, all four special characters are replaced, commas included even when
// commasToo is false. The value a,b becomes the marker followed by a\cb, while the key a,b stays
// as it is.
std::string Escape(std::string_view text, bool commasToo) {
    if (!NeedsEscape(text, commasToo)) return std::string(text);
    std::string out(EscapeMarker);
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ',':
                out += "\\c";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not valid UTF-8.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and leads above F4 lie beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left gives 8 bits, hence two characters: 0x4D gives indices 19 and 16, so TQ==.
    if (rest == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Works quartet by quartet and refuses the whole text on the first bad character; line breaks and
// spaces count as bad. Empty text gives an empty vector, not a failure.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding only at the end of the last quartet, at most two.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                // Padding still shifts, so the first byte stays in bits 16 to 23: TQ== gives v =
                // 0x4D0000 and one byte, 0x4D.
                v <<= 6;
                continue;
            }
            if (padding > 0) return std::nullopt;
            const std::int8_t d = DecodeTable[static_cast<unsigned char>(c)];
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

std::string FormatFloat(float value) {
    // NaN and the infinities are spelled out first, because %G would print NAN and INF, which
    // ParseFloat refuses.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // C's %G with precision 7 is exactly the general form: scientific below 1E-04 and from
    // 1E+07, trailing zeros dropped, an exponent of at least two digits.
    std::array<char, 32> buffer{};
    // Seven significant digits can round: 16777216 is written as 1.677722E+07.
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.7G", static_cast<double>(value));
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    // from_chars accepts no leading plus, so the sign is handled here; a second sign then fails
    // the digit check below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity")
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (text == "NaN" && !negative) return std::numeric_limits<float>::quiet_NaN();
    // Only digits, one point and an exponent; from_chars would also take "inf" and hex forms.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    float value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used and the value must fit a float, so 1.5x and 1E+50 are both
    // refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and values beyond 32 bits are refused: 12x and 2147483648 both give
    // nothing.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string EscapeValue(std::string_view value) {
    return Escape(value, true);
}
std::string EscapeKey(std::string_view key) {
    return Escape(key, false);
}

std::string Unescape(std::string_view stored) {
    if (!stored.starts_with(EscapeMarker)) return std::string(stored);
    stored.remove_prefix(EscapeMarker.size());
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\\' || i + 1 == stored.size()) {
            out += stored[i];
            continue;
        }
        const char next = stored[++i];
        switch (next) {
            case '\\':
                out += '\\';
                break;
            case 'c':
                out += ',';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            // An unknown escape keeps both characters, so nothing is lost.
            default:
                out += '\\';
                out += next;
        }
    }
    return out;
}

// A four-byte sequence counts as two units, a surrogate pair; any other valid sequence, or a
// single invalid byte, counts as one. The letter a, then U+00E9, then U+1F600 take 7 bytes and 4
// units.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        units += length == 4 ? 2 : 1;
        i += length == 0 ? 1 : length;
    }
    return units;
}

// Steps through the text exactly as Utf16Length does. For the same 7-byte example, 2 units end at
// byte 3; 3 units would split the surrogate pair and 5 run past the end, so both give nothing.
std::optional<std::size_t> BytesForUtf16Units(std::string_view text, std::size_t units) {
    std::size_t i = 0;
    while (units > 0) {
        if (i >= text.size()) return std::nullopt;
        const std::size_t length = SequenceLength(text, i);
        const std::size_t needed = length == 4 ? 2 : 1;
        if (needed > units) return std::nullopt;
        units -= needed;
        i += length == 0 ? 1 : length;
    }
    return i;
}

namespace {

constexpr std::string_view EndPrefix = "#end,";

std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

}  // namespace

std::string Seal(std::string_view body) {
    std::string text(SealHeader);
    text += body;
    // The end line must start a line of its own for Unseal to accept it; a body without a final
    // newline therefore comes back with one.
    if (!text.empty() && text.back() != '\n') text += '\n';
    // Count and checksum cover the header, the body and any newline added, but not the end line
    // itself.
    text += fmt::format("{}{},{:08x}\n", EndPrefix, CountLines(text), StoredFile::Checksum(text));
    return text;
}

Unsealed Unseal(std::string_view text) {
    // Text without the header is passed through as unsealed, with no problem reported.
    if (!text.starts_with(SealHeader)) return {.body = text, .problem = {}};
    const std::string_view afterHeader = text.substr(SealHeader.size());
    // The end line is the last one: a file cut anywhere, even at a line's end, has none.
    const std::size_t at = text.rfind(EndPrefix);
    const bool endsLine = !text.empty() && text.back() == '\n';
    if (at == std::string_view::npos || at < SealHeader.size() || text[at - 1] != '\n' || !endsLine ||
        text.find('\n', at) != text.size() - 1)
        return {.body = afterHeader, .problem = "it has no end line: cut short"};
    const std::string_view before = text.substr(0, at);
    const std::string_view body = before.substr(SealHeader.size());
    // The expected end line is rebuilt with the format Seal uses and compared as a whole, so both
    // formats must stay identical. On a mismatch the body is still returned beside the problem.
    const std::string expected =
        fmt::format("{}{},{:08x}\n", EndPrefix, CountLines(before), StoredFile::Checksum(before));
    if (text.substr(at) != expected) return {.body = body, .problem = "its check does not match its content"};
    return {.body = body, .problem = {}};
}

}  // namespace Kestrovan::StoreText
