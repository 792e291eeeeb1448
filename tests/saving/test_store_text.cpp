/*
 * Checks the text helpers the store file is built from: number formatting and parsing, base64,
 * escaping and UTF-16 lengths. Most checks run a value through a pair of functions and back, then
 * list inputs the reading side must refuse by returning no value. Together they protect the line
 * format, in which an entry ends at a line break and splits at its last comma.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "saving/StoreText.h"

namespace Kestrovan {
namespace {

using namespace StoreText;

TEST(StoreTextTest, FloatsUseTheGeneralFormWithSevenDigits) {
    // The cases sit on both sides of each switch to exponent form: 0.0001 stays plain while
    // 0.00001 becomes "1E-05", and 1234567 stays plain while 10000000 becomes "1E+07".
    const std::vector<std::pair<float, std::string>> cases = {
        {0.5f, "0.5"},
        {100.0f, "100"},
        {0.00001f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {-2.25f, "-2.25"},
        {0.0001f, "0.0001"},
        {1234567.0f, "1234567"},
        {10000000.0f, "1E+07"},
        {0.1f, "0.1"},
        {3.14159265f, "3.141593"},
        {1e-30f, "1E-30"},
        {-1.0f, "-1"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatFloat(value), text) << text;
        // Compares texts rather than floats, because seven digits can lose precision: 12345678 is
        // written "1.234568E+07" and comes back as 12345680.
        const auto parsed = ParseFloat(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(*parsed));
        else
            EXPECT_EQ(FormatFloat(*parsed), text);
    }
}

TEST(StoreTextTest, NumbersParseInTheEnUsFormOnly) {
    EXPECT_EQ(ParseFloat(" 1.5e3 "), 1500.0f);
    EXPECT_EQ(ParseFloat("+2"), 2.0f);
    EXPECT_EQ(ParseFloat(".5"), 0.5f);
    // "1,5" uses a decimal comma, "inf" is refused although "Infinity" is accepted, and "1e99" is
    // too large for a float.
    for (const char* bad : {"", "1,5", "abc", "1.5x", "inf", "0x10", "--1", "1e99"}) {
        EXPECT_FALSE(ParseFloat(bad).has_value()) << bad;
    }
    EXPECT_EQ(ParseInt(" -42 "), -42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // 2147483648 is one past the largest 32-bit int and must be refused, not wrapped.
    for (const char* bad : {"", "2147483648", "1.0", "7a", "- 1"}) {
        EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
    }
}

TEST(StoreTextTest, Base64RoundTripsAndRejectsMalformedText) {
    // Lengths 0 to 9 cover all three remainders modulo 3, and so texts with no, one and two
    // padding characters.
    for (std::size_t length = 0; length < 10; ++length) {
        std::vector<std::uint8_t> bytes(length);
        // Gives varied bytes; from i = 7 on the subtraction wraps, and the cast keeps the low
        // byte: 251 - 259 becomes 248.
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(251 - 37 * i);
        const std::string text = EncodeBase64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(DecodeBase64(text), bytes);
    }
    EXPECT_EQ(EncodeBase64(std::vector<std::uint8_t>{0x05, 0x00, 0x00, 0x80, 0x3F}), "BQAAgD8=");
    // Covers wrong lengths, a character outside the alphabet, and padding that is too long, too
    // early or followed by more data.
    for (const char* bad : {"A", "AB=C", "A===", "AAA", "AA*A", "AA==AAAA", "=AAA"}) {
        EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
    }
}

TEST(StoreTextTest, EscapingTouchesOnlyTextsTheLineFormatCannotCarry) {
    // Plain texts, also with backslashes, stay as they are.
    for (const char* plain : {"", "hello", "a\\b", "C:\\n", "x|y", "\\"}) {
        EXPECT_EQ(EscapeValue(plain), plain);
        EXPECT_EQ(Unescape(plain), plain);
    }
    for (const std::string text :
         {"1,2,3", "line\nbreak", "cr\r\nlf", "\\~marker", "\\~", "a\\c,b", ",", "end\\"}) {
        const std::string stored = EscapeValue(text);
        // A stored value never contains a comma, and this is what lets the reader split at the
        // last one even when the key has commas.
        EXPECT_EQ(stored.find_first_of(",\r\n"), std::string::npos) << text;
        EXPECT_EQ(Unescape(stored), text);
    }
    // Keys may keep their commas: the reader splits at the last one.
    EXPECT_EQ(EscapeKey("chest0,1,2"), "chest0,1,2");
    // A line break would end the entry early in a key as well, so it is escaped there too.
    EXPECT_EQ(Unescape(EscapeKey("two\nlines")), "two\nlines");
}

TEST(StoreTextTest, Utf16LengthsCountSurrogatePairsAsTwo) {
    EXPECT_EQ(Utf16Length("ab"), 2u);
    EXPECT_EQ(Utf16Length("\xC3\xA9"), 1u);          // é
    EXPECT_EQ(Utf16Length("\xE2\x82\xAC"), 1u);      // €
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);  // an emoji outside the basic plane
    // A byte that is not valid UTF-8 counts as one unit, so a length exists for any input.
    EXPECT_EQ(Utf16Length("\xFF"), 1u);
    // Turns a count of UTF-16 units into a count of bytes from the start of the text: one unit
    // covers "é", which is two bytes.
    EXPECT_EQ(BytesForUtf16Units("\xC3\xA9x", 1), 2u);
    EXPECT_EQ(BytesForUtf16Units("\xF0\x9F\x98\x80", 2), 4u);
    // One unit would end in the middle of a surrogate pair, so there is no answer. Asking for more
    // units than the text has, as below, gives none either.
    EXPECT_FALSE(BytesForUtf16Units("\xF0\x9F\x98\x80", 1).has_value());
    EXPECT_FALSE(BytesForUtf16Units("ab", 3).has_value());
}

}  // namespace
}  // namespace Kestrovan
