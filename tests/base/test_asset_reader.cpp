/*
 * Checks how AssetReader turns JSON fields into typed values and gathers problems as messages
 * instead of stopping at the first. A test builds a reader from an entry, a context string and an
 * error list, calls it with targets that already hold a value, and compares the whole list, so the
 * wording and the order of the messages are both fixed. A bad field leaves its target as it was.
 * The check for unknown keys comes last, because it reports the keys that no earlier call has
 * named. Reading and parsing a file come before any reader exists and report through a single
 * string.
 */
#include "base/AssetReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Kestrovan {
namespace {

using nlohmann::json;

enum class Shade { Light = 0, Dark = 1 };

// Returning nullopt is how a parser tells Enum that a name is unknown. "Dusk" ends up here and
// becomes the "unknown value" message.
std::optional<Shade> ParseShade(std::string_view name) {
    if (name == "Light") return Shade::Light;
    if (name == "Dark") return Shade::Dark;
    return std::nullopt;
}

// Each bad field is named with the file, the entry and the field; good fields beside it are read.
TEST(AssetReader, NamesFileEntryAndFieldAndReadsTheGoodFields) {
    // The last key is a misspelt "shade". No typed read would notice it, only the check for
    // unknown keys.
    const json entry = json::parse(R"({"count": 5000, "scale": "big", "open": 1, "shade": "Dusk",
                                       "tilt": [1, 2], "tint": [1, 0.5, 2], "name": "gate", "size": 3,
                                       "weight": 2.5, "sahde": "Dark"})");
    std::vector<std::string> errors;
    // Builds the prefix "doors.json: entry 4 (Gate)" that starts every message below.
    AssetReader r(entry, AssetReader::EntryContext("doors.json", 4, "Gate"), errors);
    std::int32_t count = 7;
    float scale = 1.0f;
    bool open = false;
    Shade shade = Shade::Light;
    glm::vec3 tilt{9.0f};
    engine::Color tint{};
    std::string name;
    std::int32_t size = 0;
    double weight = 0.0;
    std::int32_t missing = 0;
    r.Number("count", count, 0, 999);
    r.Number("scale", scale, 0.0f, 10.0f);
    r.Bool("open", open);
    r.Enum("shade", shade, ParseShade);
    r.Vector("tilt", tilt);
    r.Colour("tint", tint);
    r.String("name", name);
    r.Number("size", size, 0, 8);
    r.Number("weight", weight);
    // The key is absent from the entry. That is no error for an optional field: no message, and
    // the target stays 0.
    r.Number("missing", missing, 0, 1);
    // A key counts as known once a read has named it, even if its value was bad, so only "sahde"
    // is left to report.
    r.RejectUnknownKeys();

    const std::vector<std::string> expected = {
        "doors.json: entry 4 (Gate): field 'count': 5000 is outside 0..999",
        "doors.json: entry 4 (Gate): field 'scale': expected a number, found string",
        "doors.json: entry 4 (Gate): field 'open': expected true or false, found number",
        "doors.json: entry 4 (Gate): field 'shade': unknown value 'Dusk'",
        "doors.json: entry 4 (Gate): field 'tilt': expected a list of 3 numbers",
        "doors.json: entry 4 (Gate): field 'tint': channels must lie in 0..1",
        "doors.json: entry 4 (Gate): field 'sahde': unknown field",
    };
    EXPECT_EQ(errors, expected);
    EXPECT_TRUE(r.failed());
    // Bad fields keep what they held; good ones are read.
    EXPECT_EQ(count, 7);
    EXPECT_EQ(shade, Shade::Light);
    EXPECT_EQ(tilt, glm::vec3(9.0f));
    EXPECT_EQ(name, "gate");
    EXPECT_EQ(size, 3);
    EXPECT_DOUBLE_EQ(weight, 2.5);
    EXPECT_EQ(missing, 0);
}

TEST(AssetReader, OutcomeIsAppendedUnlessTheCallerNamesItsOwnFix) {
    const json entry = json::parse(R"({"depth": -1, "spare": true})");
    std::vector<std::string> errors;
    AssetReader r(entry, "caves.json: section 'caves'", errors, "keeping the default");
    std::int32_t depth = 2;
    r.Number("depth", depth, 0, 10);
    // Passing true makes the field required, so its absence is reported even though the result is
    // not used.
    r.Get("width", true);
    // The third argument replaces the reader's usual outcome for this one message.
    // RejectUnknownKeys takes its own in the same way.
    r.Error("width", "needed for a cave", "using 4");
    r.RejectUnknownKeys("ignored");
    const std::vector<std::string> expected = {
        "caves.json: section 'caves': field 'depth': -1 is outside 0..10; keeping the default",
        "caves.json: section 'caves': field 'width': missing; keeping the default",
        "caves.json: section 'caves': field 'width': needed for a cave; using 4",
        "caves.json: section 'caves': field 'spare': unknown field; ignored",
    };
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(depth, 2);
}

TEST(AssetReader, ArraysTakeEveryElementOrNone) {
    const json entry = json::parse(R"({"good": [1, 2, 3], "bad": [1, "two", 3], "flat": 4})");
    std::vector<std::string> errors;
    AssetReader r(entry, "t.json: entry 0", errors);
    // Rejects an element by returning nullopt, which makes the whole array fail.
    const auto asInt = [](const json& v) {
        return v.is_number_integer() ? std::optional<int>(v.get<int>()) : std::nullopt;
    };
    // The 9 shows whether a failed read leaves the target alone. Appending as it went would leave
    // the 1 that comes before "two" in the list.
    std::vector<int> good, bad{9}, flat{9};
    r.Array("good", good, asInt);
    r.Array("bad", bad, asInt);
    r.Array("flat", flat, asInt);
    EXPECT_EQ(good, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(bad, (std::vector<int>{9}));
    EXPECT_EQ(flat, (std::vector<int>{9}));
    // Elements are counted from 0, so "two" is element 1.
    const std::vector<std::string> expected = {
        "t.json: entry 0: field 'bad': element 1 has the wrong kind",
        "t.json: entry 0: field 'flat': expected a list, found number",
    };
    EXPECT_EQ(errors, expected);
}

TEST(AssetReader, FilesAndDocumentsNameTheFile) {
    std::string error;
    EXPECT_FALSE(AssetReader::ReadFile("/nonexistent/blocks.json", error));
    EXPECT_EQ(error, "/nonexistent/blocks.json: cannot be opened");
    EXPECT_FALSE(AssetReader::ParseDocument("{\"a\": ", "a.json", error));
    // Only the start of the message is compared, since the rest is the JSON library's own text.
    EXPECT_EQ(error.rfind("a.json: not valid JSON: ", 0), 0u) << error;

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kv_asset_reader_test.json";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // ReadFile opens the file.
    std::ofstream(file) << R"({"tables": [], "extra": 1})";
    const auto text = AssetReader::ReadFile(file, error);
    ASSERT_TRUE(text);
    // Messages use the name given here, not the path the text was read from.
    const auto document = AssetReader::ParseDocument(*text, "t.json", error);
    ASSERT_TRUE(document);
    std::vector<std::string> errors;
    AssetReader sections(*document, "t.json", errors);
    // Marks a section as known without reading it, which leaves "extra" as the only unknown one.
    sections.Accept("tables");
    sections.RejectUnknownSections();
    EXPECT_EQ(errors, (std::vector<std::string>{"t.json: unknown section 'extra'"}));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Kestrovan
