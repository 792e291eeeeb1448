/*
 * Checks the key-value store end to end: values set through typed calls, saved to a per-slot text
 * file and read back by a store that starts empty. A store loads its file on first use, so the
 * tests write a file or open a log capture before the first call that touches a key. Expected
 * files are given as body text passed through the seal, with one section each for ints, floats and
 * strings. Damaged input must yield what can still be read, an error in the log and a copy of the
 * original beside the file. The fixture's temporary folder holds the files, so a second store in
 * the same test sees what the first one saved.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "engine/core/Debug.h"
#include "fixtures/TempDataFolder.h"
#include "saving/Saving.h"
#include "saving/StoreText.h"

namespace Kestrovan {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Binary mode keeps "\r\n" and "\n" distinct, which the byte comparisons need. A file that cannot
// be opened gives an empty text and no error, so callers that depend on the file being there
// assert that the result is not empty.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the folders first, because no store may have saved yet. The stream is a temporary, so it
// is flushed and closed at the end of the statement and the text is on disk before a store reads
// it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Decodes the stored text of an array entry to its raw bytes. If the text is not valid base64,
// value() throws and the test fails there. String arrays carry plain text after a bar, so their
// test compares the stored string instead.
std::vector<std::uint8_t> Bytes(Saving& store, const std::string& key) {
    return StoreText::DecodeBase64(store.GetString(key)).value();
}

class SavingTest : public ::testing::Test {
protected:
    // Builds the path by hand instead of asking the store, so a change of folder or naming in the
    // store shows up as a failure. Slot -1 gives "Save-1.sav".
    std::filesystem::path StoreFile(int number) const {
        return folder.path / "Words" / ("Save" + std::to_string(number) + ".sav");
    }
    // A store of the given slot; its file is read on first use.
    std::unique_ptr<Saving> Store(int number) {
        auto store = std::make_unique<Saving>();
        store->saveFileNumber(number);
        return store;
    }

    // GoogleTest builds a new fixture for each test, so no file carries over from one test to the
    // next. Stores created in a test body are destroyed before this folder.
    Testing::TempDataFolder folder;
};

TEST_F(SavingTest, AbsentKeysReadAsTheDocumentedDefaults) {
    auto store = Store(1);
    EXPECT_FALSE(store->HasKey("missing"));
    // A stored -1 looks the same as an absent key here; HasKey is what tells them apart.
    EXPECT_EQ(store->GetInt("missing"), -1);
    EXPECT_EQ(store->GetFloat("missing"), -1.0f);
    EXPECT_EQ(store->GetLong("missing"), -1);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->GetBool("missing"));
    EXPECT_EQ(store->GetIndex("missing"), BlockPosition(-1, -1, -1));
    EXPECT_TRUE(store->GetIntArray("missing").empty());
    // The vector getters take the fallback from the caller. The array forms also take a length and
    // repeat the fallback that many times.
    EXPECT_EQ(store->GetVector3("missing", glm::vec3(1, 2, 3)), glm::vec3(1, 2, 3));
    EXPECT_EQ(store->GetVector3Array("missing", glm::vec3(4, 5, 6), 3),
              std::vector<glm::vec3>(3, glm::vec3(4, 5, 6)));
    EXPECT_EQ(store->GetStringArray("missing", "x", 2), (std::vector<std::string>{"x", "x"}));
}

TEST_F(SavingTest, AddIntOnAnAbsentKeyStoresTheAmount) {
    auto store = Store(1);
    // The sum starts from 0 here, not from the -1 that GetInt reports for an absent key: the
    // result is 5, not 4.
    store->AddInt("count", 5);
    EXPECT_EQ(store->GetInt("count"), 5);
    store->SetInt("three", 3);
    store->AddInt("three", 5);
    EXPECT_EQ(store->GetInt("three"), 8);
}

TEST_F(SavingTest, TablesAreSeparateAndAllReachTheFile) {
    auto store = Store(1);
    // The same key lives in the float and the int table at once, and neither write replaces the
    // other.
    store->SetFloat("a", 0.5f);
    store->SetInt("a", 2);
    EXPECT_EQ(store->GetFloat("a"), 0.5f);
    EXPECT_EQ(store->GetInt("a"), 2);
    store->Save();
    // Sections come in the fixed order I, F, S, although the float was set first. An empty section
    // still gets its letter line.
    EXPECT_EQ(ReadFile(StoreFile(1)), StoreText::Seal("I\na,2\nF\na,0.5\nS\n"));
    // One call must clear the key from both tables; an entry left in either would keep HasKey
    // true.
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
}

TEST_F(SavingTest, AnEmptyStoreSavesThreeSectionLines) {
    auto store = Store(2);
    // Asking for a key counts as use and loads the store, even though nothing is set. That is why
    // this Save writes a file and the one on an untouched store does not.
    store->HasKey("x");
    store->Save();
    EXPECT_EQ(ReadFile(StoreFile(2)), StoreText::Seal("I\nF\nS\n"));
}

TEST_F(SavingTest, AStoreNeverUsedWritesNothing) {
    auto store = Store(3);
    // Nothing has loaded the store yet, so Save has no entries to write and must not create an
    // empty file.
    store->Save();
    EXPECT_FALSE(std::filesystem::exists(StoreFile(3)));
}

TEST_F(SavingTest, TheGlobalStoreUsesSaveMinusOne) {
    auto store = Store(-1);
    store->SetInt("maxSaveFiles", 4);
    store->Save();
    EXPECT_TRUE(std::filesystem::exists(StoreFile(-1)));
}

TEST_F(SavingTest, TheReaderSplitsAtTheLastCommaAndAcceptsAnyLineEnd) {
    // Mixes "\r\n", a lone "\r" and "\n" in one file. "chest0,1,2,7" splits at its last comma into
    // key "chest0,1,2" and value 7, and the spaces around 1.5E+01 are ignored, giving 15.
    WriteFile(StoreFile(1), "I\r\nchest0,1,2,7\r\nF\rspeed, 1.5E+01 \nS\nname,Ada\n");
    auto store = Store(1);
    EXPECT_EQ(store->GetInt("chest0,1,2"), 7);
    EXPECT_EQ(store->GetFloat("speed"), 15.0f);
    EXPECT_EQ(store->GetString("name"), "Ada");
}

TEST_F(SavingTest, ADuplicateKeyKeepsTheFirstValueWithAWarning) {
    WriteFile(StoreFile(1), "I\nk,1\nk,2\nF\nS\n");
    // Must exist before the first GetInt, because that call reads the file and logs the warning.
    LogCapture capture;
    auto store = Store(1);
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Found duplicate key: k"));
}

TEST_F(SavingTest, UnreadableLinesAreSkippedAndTheFileIsKeptBesideIt) {
    const std::string original = "I\nfirst,1\nbroken line\nsecond,x\nthird,3\nF\nf,nope\ng,2.5\nS\ns,ok\n";
    WriteFile(StoreFile(1), original);
    LogCapture capture;
    auto store = Store(1);
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_EQ(store->GetInt("third"), 3);
    EXPECT_EQ(store->GetFloat("g"), 2.5f);
    EXPECT_EQ(store->GetString("s"), "ok");
    EXPECT_FALSE(store->HasKey("second"));
    const std::string file = store->StoreFilePath();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 3 of " + file));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 4 of " + file));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 7 of " + file));
    // One error per bad line and no more, so setting the copy aside must not log at this level.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    // The copy is there before anything is saved, and survives the save.
    EXPECT_EQ(ReadFile(file + ".corrupt"), original);
    store->Save();
    EXPECT_EQ(ReadFile(file + ".corrupt"), original);
    // The rewritten file holds just the entries that parsed. From here on the ".corrupt" copy is
    // the one place where the three bad lines survive.
    EXPECT_EQ(ReadFile(file), StoreText::Seal("I\nfirst,1\nthird,3\nF\ng,2.5\nS\ns,ok\n"));
}

TEST_F(SavingTest, AReadableFileLeavesNoCopy) {
    // The blank line after "a,1" is not damage, so it must not trigger a copy.
    WriteFile(StoreFile(1), "I\na,1\n\nF\nS\n");
    auto store = Store(1);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(std::filesystem::exists(StoreFile(1).string() + ".corrupt"));
}

TEST_F(SavingTest, AnyTextRoundTripsThroughTheFile) {
    // Each text strains the line format in its own way: commas could be taken for the key
    // separator, line breaks for the end of an entry, and backslashes for escapes. The last one
    // holds multi-byte UTF-8.
    const std::vector<std::string> texts = {
        "0,1,2", "Ada's world, part 2", "two\nlines", "cr\rlf\r\n",       ",",
        "\\~x",  "trailing\\",          "",           "\xC3\xA9t\xC3\xA9"};
    {
        // The inner scope ends this store before the next one is made, so the values checked below
        // can come only from the file.
        auto store = Store(1);
        for (std::size_t i = 0; i < texts.size(); ++i) store->SetString("text" + std::to_string(i), texts[i]);
        // Keys are written on the same line as their values, so a line break in a key has to be
        // escaped too.
        store->SetString("key,with\nbreak", "v");
        const std::vector<std::string> array = {"a,b", "c\nd"};
        EXPECT_TRUE(store->SetStringArray("array", array));
        store->Save();
    }
    auto store = Store(1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store->GetString("text" + std::to_string(i)), texts[i]);
    EXPECT_EQ(store->GetString("key,with\nbreak"), "v");
    EXPECT_EQ(store->GetStringArray("array"), (std::vector<std::string>{"a,b", "c\nd"}));
}

TEST_F(SavingTest, SelectingAnotherSlotDropsUnsavedChanges) {
    WriteFile(StoreFile(2), "I\nslot,2\nF\nS\n");
    auto store = Store(1);
    store->SetInt("slot", 1);
    // Switching slots discards what is in memory without writing it. Back on slot 1 the key is
    // gone and no Save1.sav exists, which shows that neither switch saved.
    store->saveFileNumber(2);
    EXPECT_EQ(store->GetInt("slot"), 2);
    store->saveFileNumber(1);
    EXPECT_FALSE(store->HasKey("slot"));
    EXPECT_FALSE(std::filesystem::exists(StoreFile(1)));
}

TEST_F(SavingTest, DeleteAllRemovesTheFileAndTheEntries) {
    auto store = Store(1);
    store->SetInt("a", 1);
    store->Save();
    // Both halves matter: entries left in memory would be written again by the next Save, and a
    // file left on disk would be loaded by the next store.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(std::filesystem::exists(StoreFile(1)));
}

TEST_F(SavingTest, ArraysUseTheDocumentedByteLayouts) {
    auto store = Store(1);
    EXPECT_TRUE(store->SetVector3("v", glm::vec3(1, 2, 3)));
    // The first byte is the kind, 5 for Vector3. Three little-endian floats follow: 1.0f is
    // 0x3F800000, stored as 00 00 80 3F, making 13 bytes in all.
    EXPECT_EQ(Bytes(*store, "v"),
              (std::vector<std::uint8_t>{5, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40}));
    EXPECT_TRUE(store->SetBoolArray("b", {true, false, true}));
    // Kind 2, then the count 3 as four little-endian bytes, then the flags packed as bits: flags 0
    // and 2 are set, so 1 + 4 = 5. The count is needed because the last byte may be only partly
    // used.
    EXPECT_EQ(Bytes(*store, "b"), (std::vector<std::uint8_t>{2, 3, 0, 0, 0, 5}));
    const std::vector<std::int32_t> ints = {-2, 258};
    EXPECT_TRUE(store->SetIntArray("i", ints));
    // Kind 1, then four little-endian bytes for each int: -2 is FE FF FF FF, and 258 is 0x0102,
    // stored as 02 01 00 00. No count is stored; it follows from the length.
    EXPECT_EQ(Bytes(*store, "i"), (std::vector<std::uint8_t>{1, 0xFE, 0xFF, 0xFF, 0xFF, 2, 1, 0, 0}));
    const std::vector<std::string> strings = {"ab", ""};
    EXPECT_TRUE(store->SetStringArray("s", strings));
    // Only the header is base64: kind 3, then one length byte per string, here 2 and 0. The texts
    // follow the bar joined together, so the lengths are what separates them and what preserves
    // the empty string.
    EXPECT_EQ(store->GetString("s"), StoreText::EncodeBase64(std::vector<std::uint8_t>{3, 2, 0}) + "|ab");
}

TEST_F(SavingTest, EveryValueAndArrayKindRoundTripsThroughTheFile) {
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    const std::vector<std::int32_t> ints = {0, -1, 2147483647, -2147483647 - 1};
    const std::vector<float> floats = {0.5f, -3.25f, 1e-20f};
    const std::vector<glm::vec2> vec2s = {{1, 2}, {-3, 4.5f}};
    const std::vector<glm::vec3> vec3s = {{1, 2, 3}};
    const std::vector<glm::quat> quats = {glm::quat(0.5f, 0.1f, 0.2f, 0.3f)};
    const std::vector<engine::Color> colors = {{0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 0}};
    // Nine flags need nine bits, so the packed form spills into a second byte.
    const std::vector<bool> flags = {true, false, false, true, true, false, true, false, true};
    // Covers an empty string in the middle, an emoji that takes two UTF-16 units, and 255
    // characters, the longest a string in an array may be.
    const std::vector<std::string> texts = {"oak", "", "\xF0\x9F\x98\x80 emoji", std::string(255, 'x')};
    {
        auto store = Store(4);
        store->SetInt("int", -12);
        store->SetFloat("float", 0.1f);
        store->SetString("string", "hello");
        store->SetBool("bool", true);
        store->SetLong("long", -1234567890123456789);
        store->SetIndex("index", BlockPosition(-1, 0, 2));
        store->SetVector2("v2", glm::vec2(1, -1));
        store->SetQuaternion("q", glm::quat(0.9f, 0.1f, 0.2f, 0.3f));
        store->SetColor("c", engine::Color(0.25f, 0.5f, 0.75f, 1));
        store->SetIntArray("ints", ints);
        store->SetFloatArray("floats", floats);
        store->SetVector2Array("vec2s", vec2s);
        store->SetVector3Array("vec3s", vec3s);
        store->SetQuaternionArray("quats", quats);
        store->SetColorArray("colors", colors);
        store->SetBoolArray("flags", flags);
        EXPECT_TRUE(store->SetStringArray("texts", texts));
        store->Save();
    }
    auto store = Store(4);
    EXPECT_EQ(store->GetInt("int"), -12);
    // Exact equality holds although floats are saved as text: 0.1f is written as "0.1", which
    // parses back to the same float.
    EXPECT_EQ(store->GetFloat("float"), 0.1f);
    EXPECT_EQ(store->GetString("string"), "hello");
    EXPECT_TRUE(store->GetBool("bool"));
    EXPECT_EQ(store->GetLong("long"), -1234567890123456789);
    EXPECT_TRUE(store->HasIndex("index"));
    EXPECT_EQ(store->GetIndex("index"), BlockPosition(-1, 0, 2));
    EXPECT_EQ(store->GetVector2("v2"), glm::vec2(1, -1));
    EXPECT_EQ(store->GetQuaternion("q"), glm::quat(0.9f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(store->GetColor("c"), engine::Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(store->GetIntArray("ints"), ints);
    EXPECT_EQ(store->GetFloatArray("floats"), floats);
    EXPECT_EQ(store->GetVector2Array("vec2s"), vec2s);
    EXPECT_EQ(store->GetVector3Array("vec3s"), vec3s);
    EXPECT_EQ(store->GetQuaternionArray("quats"), quats);
    EXPECT_EQ(store->GetColorArray("colors"), colors);
    EXPECT_EQ(store->GetBoolArray("flags"), flags);
    EXPECT_EQ(store->GetStringArray("texts"), texts);
    // An index has its own Has, Get and Delete calls, so it is removed through DeleteIndex here
    // rather than DeleteKey.
    store->DeleteIndex("index");
    EXPECT_FALSE(store->HasIndex("index"));
}

TEST_F(SavingTest, ShortVectorsAndForeignKindsFallBack) {
    auto store = Store(1);
    const std::vector<float> two = {1, 2};
    // Two floats are too few for the three or four that the getters below need. Each falls back
    // without a partial result: zero for the vector, the identity for the quaternion (glm takes w
    // first) and all zeros for the color.
    store->SetFloatArray("two", two);
    EXPECT_EQ(store->GetVector3("two"), glm::vec3(0.0f));
    EXPECT_EQ(store->GetQuaternion("two"), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(store->GetColor("two"), engine::Color(0, 0, 0, 0));
    // A float array long enough is read as a vector too.
    const std::vector<float> three = {1, 2, 3};
    store->SetFloatArray("three", three);
    EXPECT_EQ(store->GetVector3("three"), glm::vec3(1, 2, 3));
    LogCapture capture;
    EXPECT_TRUE(store->GetIntArray("two").empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "two is not a Int32 array"));
    EXPECT_TRUE(store->GetBoolArray("two").empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "two is not a boolean array"));
    // Three ints take the same 12 bytes as three floats, yet the read is refused: the kind byte
    // decides, not only the length.
    store->SetIntArray("ints", std::vector<std::int32_t>{1, 2, 3});
    EXPECT_EQ(store->GetVector3("ints"), glm::vec3(0.0f));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ints is not a Vector3 array"));
}

TEST_F(SavingTest, CorruptArrayValuesGiveEmptyArraysWithAnError) {
    auto store = Store(1);
    // One entry for each way a value can break. "badLength" has two bytes after the kind, not a
    // multiple of four. "boolTooShort" has one byte where a four-byte count belongs. "boolCount"
    // claims 4,000 flags, which would need 500 bytes. "stringShort" promises 5 characters and
    // holds 3. "stringSplitsEmoji" claims a length of 1 for a character that takes two UTF-16
    // units, so the cut would fall inside it.
    const std::vector<std::pair<std::string, std::string>> corrupt = {
        {"notBase64", "!!!!"},
        {"badLength", StoreText::EncodeBase64(std::vector<std::uint8_t>{1, 0, 0})},
        {"boolTooShort", StoreText::EncodeBase64(std::vector<std::uint8_t>{2, 1})},
        // Claims 4,000 flags but holds one byte of them.
        {"boolCount", StoreText::EncodeBase64(std::vector<std::uint8_t>{2, 0xA0, 0x0F, 0, 0, 0xFF})},
        {"stringBarEarly", "AA|ab"},
        {"stringNoBar", "AwI="},
        {"stringShort", StoreText::EncodeBase64(std::vector<std::uint8_t>{3, 5}) + "|abc"},
        {"stringSplitsEmoji", StoreText::EncodeBase64(std::vector<std::uint8_t>{3, 1}) + "|\xF0\x9F\x98\x80"},
    };
    // SetString puts the texts in as they are, going round the array setters that would only
    // produce well-formed values.
    for (const auto& [key, value] : corrupt) store->SetString(key, value);
    LogCapture capture;
    EXPECT_TRUE(store->GetIntArray("notBase64").empty());
    EXPECT_TRUE(store->GetIntArray("badLength").empty());
    EXPECT_TRUE(store->GetBoolArray("boolTooShort").empty());
    EXPECT_TRUE(store->GetBoolArray("boolCount").empty());
    EXPECT_TRUE(store->GetStringArray("stringBarEarly").empty());
    EXPECT_TRUE(store->GetStringArray("stringNoBar").empty());
    EXPECT_TRUE(store->GetStringArray("stringShort").empty());
    EXPECT_TRUE(store->GetStringArray("stringSplitsEmoji").empty());
    for (const auto& [key, value] : corrupt) {
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Corrupt preference file for " + key)) << key;
    }
}

TEST_F(SavingTest, ATooLongStringLeavesTheOldArray) {
    auto store = Store(1);
    const std::vector<std::string> old = {"kept"};
    store->SetStringArray("names", old);
    LogCapture capture;
    // 256 is one past the limit, since a length has a single byte. The valid "ok" in front shows
    // that the array is refused as a whole, not stored up to the bad string.
    const std::vector<std::string> tooLong = {"ok", std::string(256, 'a')};
    EXPECT_FALSE(store->SetStringArray("names", tooLong));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Strings cannot be longer than 255 characters when setting names"));
    EXPECT_EQ(store->GetStringArray("names"), old);
}

TEST_F(SavingTest, ShowArrayTypeNamesTheKind) {
    auto store = Store(1);
    store->SetVector3("pos", glm::vec3(1));
    const std::vector<std::string> names = {"a"};
    store->SetStringArray("names", names);
    LogCapture capture;
    store->ShowArrayType("pos");
    store->ShowArrayType("names");
    store->ShowArrayType("missing");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "pos is a Vector3 array"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "names is a String array"));
    // Three calls but two messages: the absent key logs nothing at this level.
    EXPECT_EQ(capture.Count(LogLevel::Info), 2u);
}

TEST_F(SavingTest, LongValuesSplitIntoLowAndHighBits) {
    std::int32_t low = 0;
    std::int32_t high = 0;
    // The lower 32 bits, FFFFFFFE, read as a signed int are -2; the upper 32 bits are 1. Joining
    // them again must treat the low half as unsigned, or its sign would spill into the high half.
    Saving::SplitLong(0x00000001FFFFFFFE, low, high);
    EXPECT_EQ(low, -2);
    EXPECT_EQ(high, 1);
    auto store = Store(1);
    store->SetLong("t", 0x00000001FFFFFFFE);
    // A long takes two int entries with these suffixes, so both names are part of the file format.
    EXPECT_EQ(store->GetInt("t_lowBits"), -2);
    EXPECT_EQ(store->GetInt("t_highBits"), 1);
    EXPECT_EQ(store->GetLong("t"), 0x00000001FFFFFFFE);
}

// A store of fixed values is byte-identical to the checked-in file: the lines of the file from
// before the seal, inside the seal.
TEST_F(SavingTest, GoldenStoreFile) {
    auto store = Store(0);
    store->SetInt("worldSeed", 666);
    store->SetInt("chest0,1,2", 7);
    store->SetInt("BlocksMined", -3);
    store->SetBool("playerFlying", true);
    store->SetLong("lastPlayTime0", 638712345678901234);
    store->SetFloat("half", 0.5f);
    store->SetFloat("hundred", 100);
    // Small and large values switch to exponent form with at most seven digits: this one is
    // written "1E-05", and 12345678 becomes "1.234568E+07".
    store->SetFloat("tiny", 0.00001f);
    store->SetFloat("large", 12345678);
    store->SetFloat("playerHealth", -2.75f);
    store->SetFloat("pi", 3.14159265f);
    store->SetString("worldName0", "Kestrel Hollow");
    store->SetVector3("playerPosition", glm::vec3(1, 2, 3));
    const std::vector<std::int32_t> ints = {-2, 258, 0};
    store->SetIntArray("type0", ints);
    store->SetBoolArray("flags", {true, false, true});
    const std::vector<std::string> names = {"ab", "", "oak"};
    store->SetStringArray("names", names);
    store->SetColor("tint", engine::Color(1, 0.5f, 0.25f, 1));
    store->Save();
    const std::string golden =
        ReadFile(std::filesystem::path(KV_SOURCE_DIR) / "tests/golden/store_sealed.sav");
    // A missing golden file reads as an empty text; stopping here separates that from a real
    // difference in format.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadFile(StoreFile(0)), golden);
}

// Files written before the seal load whole, with nothing set aside.
TEST_F(SavingTest, AStoreFromBeforeTheSealLoadsWhole) {
    const std::string old = ReadFile(std::filesystem::path(KV_SOURCE_DIR) / "tests/golden/store.sav");
    ASSERT_FALSE(old.empty());
    // Works on a copy in the temporary folder, so the store never opens the checked-in file
    // itself.
    WriteFile(StoreFile(0), old);
    auto store = Store(0);
    EXPECT_EQ(store->GetInt("worldSeed"), 666);
    EXPECT_EQ(store->GetString("worldName0"), "Kestrel Hollow");
    // The state is set by the load that the first GetInt triggers, so it is checked after the
    // reads.
    EXPECT_EQ(store->loadState, Saving::LoadState::Read);
    EXPECT_FALSE(std::filesystem::exists(StoreFile(0).string() + ".corrupt"));
}

// A sealed store cut after a whole line is damage: kept aside, read as far as it goes.
TEST_F(SavingTest, ASealedStoreCutAtALineIsKeptAsideAndReadAsFarAsItGoes) {
    {
        auto store = Store(0);
        store->SetInt("worldSeed", 666);
        store->SetFloat("half", 0.5f);
        store->Save();
    }
    const std::string whole = ReadFile(StoreFile(0));
    // Keeps everything up to the F section. Each remaining line is well formed, so only the
    // missing end of the seal can reveal the cut.
    const std::string cut = whole.substr(0, whole.find("F\n"));
    WriteFile(StoreFile(0), cut);
    auto store = Store(0);
    EXPECT_EQ(store->GetInt("worldSeed"), 666);
    EXPECT_EQ(store->loadState, Saving::LoadState::Damaged);
    EXPECT_FALSE(store->HasKey("half"));
    EXPECT_EQ(ReadFile(StoreFile(0).string() + ".corrupt"), cut);
}

}  // namespace
}  // namespace Kestrovan
