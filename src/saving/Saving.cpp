/*
 * Holds game data in three in-memory tables, for ints, floats and strings, and keeps them in one
 * text file per save number. Getters and setters first call Initialise, which loads the file once;
 * after that they touch memory only, and changes reach the disk when Save rewrites the whole file.
 * Bools, 64-bit numbers and block positions are built from int entries. Vectors and arrays become
 * bytes led by a kind byte, are encoded as Base64 and live in the string table. Reading an absent
 * number gives -1, so HasKey is what tells absent from stored.
 */
#include "saving/Saving.h"

#include <array>
#include <bit>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "saving/GameLink.h"
#include "saving/SaveOutcome.h"
#include "saving/SideCopy.h"
#include "saving/StoreText.h"
#include "saving/StoredFile.h"

namespace Kestrovan {

namespace {

using engine::Debug;
namespace Files = engine::Files;

// Bytes of an encoded array, little-endian on every machine.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t word) {
    // Writes byte by byte because words start at odd offsets such as 1, after the kind byte.
    // 0x01020304 is stored as 04 03 02 01. There is no bounds check: the caller sizes the array so
    // that at + 3 is inside it.
    bytes[at] = static_cast<std::uint8_t>(word);
    bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
    bytes[at + 2] = static_cast<std::uint8_t>(word >> 16);
    bytes[at + 3] = static_cast<std::uint8_t>(word >> 24);
}

// Reverses PutWord. Each byte is widened to 32 unsigned bits before its shift; left as a promoted
// int, a top byte of 0x80 or more would be shifted into the sign bit. The caller checks the length
// first.
std::uint32_t GetWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Copies the bit pattern instead of converting the number, so a float comes back exactly as
// stored, including negative zero and NaN.
std::uint32_t FloatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
float BitsFloat(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Ticks of 100 ns since 0001-01-01 in local time, the form "lastPlayTime" is stored in.
std::int64_t LocalTicksNow() {
    // Ticks between 0001-01-01 and 1970-01-01, which moves the system clock's Unix-based count to
    // the older starting point.
    constexpr std::int64_t TicksAtUnixEpoch = 621355968000000000;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Needed only for tm_gmtoff, the local offset from UTC in seconds at this moment, daylight
    // saving included. The _r form fills our own struct instead of a shared static one.
    localtime_r(&seconds, &local);
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // Nanoseconds divided by 100 give ticks, and a second is 10,000,000 ticks. One hour east of
    // UTC therefore adds 3600 * 10,000,000 = 36,000,000,000.
    return TicksAtUnixEpoch + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000;
}

}  // namespace

// Names for log messages. The numeric value of a kind is what the array setters write as the first
// stored byte, so renumbering the enum would make existing saves read as the wrong kind.
std::string_view SaveValueKindName(SaveValueKind kind) {
    switch (kind) {
        case SaveValueKind::Float:
            return "Float";
        case SaveValueKind::Int32:
            return "Int32";
        case SaveValueKind::Bool:
            return "Bool";
        case SaveValueKind::String:
            return "String";
        case SaveValueKind::Vector2:
            return "Vector2";
        case SaveValueKind::Vector3:
            return "Vector3";
        case SaveValueKind::Quaternion:
            return "Quaternion";
        case SaveValueKind::Color:
            return "Color";
    }
    // Reached when a byte taken from a file matches no kind. ShowArrayType tests for this empty
    // name and prints the number instead.
    return {};
}

// Clears a shared pointer only if it still points here; another Saving may have taken the place
// since, and must keep it.
Saving::~Saving() {
    if (Instance == this) Instance = nullptr;
    if (GlobalData == this) GlobalData = nullptr;
}

// isGlobalData has to be set before this runs, as it decides which shared pointer the object
// takes. A later object of the same sort replaces the earlier one.
void Saving::Awake() {
    if (isGlobalData)
        GlobalData = this;
    else
        Instance = this;
    Initialise();
}

// For a negative file number, stamps the played slot with the local time before saving; slot 2
// gets the key "lastPlayTime2". The stamp has to come before Save, or it would stay in memory and
// be lost with the object.
void Saving::OnDestroy() {
    if (saveFileNumber_ < 0) {
        if (const auto slot = GameLink::PlayedSlot())
            SetLong("lastPlayTime" + std::to_string(*slot), LocalTicksNow());
    }
    Save();
}

std::string Saving::StoreFolder() {
    return engine::Application::persistentDataPath() + "//Words";
}

std::string Saving::StoreFileName(std::int32_t number) {
    return "Save" + std::to_string(number) + ".sav";
}

// Called at the start of nearly every access, so it must be cheap once loaded. The flag is set
// before the file is read: a missing or unreadable file is tried once, not again on each access.
void Saving::Initialise() {
    if (loaded) return;
    loaded = true;
    saveFile = StoreFileName(saveFileNumber_);
    savePath = StoreFolder();
    // The tables work the same without a disk; Save checks this flag too.
    if (inMemory) return;
    // A failure here is only logged. Loading still goes on, and Save tries to create the folder
    // again.
    if (auto status = Files::CreateDirectories(savePath); !status) {
        Debug::LogError(fmt::format("Failed to create the save folder {}: {}", savePath, status.error()));
    }
    LoadFile();
}

// Switches to another file without saving, so values not yet written are dropped; call Save first
// to keep them. The new file is read at the next access. Until then loaded is false, which also
// stops Save from writing the emptied tables over it.
void Saving::saveFileNumber(std::int32_t number) {
    saveFileNumber_ = number;
    loaded = false;
    writable = true;
    intValues.clear();
    floatValues.clear();
    stringValues.clear();
}

// Expects empty tables, because ParseFileText keeps an entry that is already there and treats the
// one from the file as a duplicate. The result is left in loadState and loadProblem: Missing and
// Unreadable leave the tables untouched, while Damaged still loads every line that can be parsed.
void Saving::LoadFile() {
    const std::string path = StoreFilePath();
    loadState = LoadState::Missing;
    loadProblem.clear();
    const StoredFile::ReadResult read = StoredFile::Read(path, "Save file");
    if (read.state == StoredFile::State::Missing) return;
    if (read.state == StoredFile::State::Unreadable) {
        loadState = LoadState::Unreadable;
        loadProblem = read.problem;
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    // A problem with the seal does not stop the load; the body is parsed anyway and the problem is
    // reported afterwards.
    const StoreText::Unsealed unsealed = StoreText::Unseal(text);
    loadState = LoadState::Read;
    const std::size_t skipped = ParseFileText(unsealed.body, path);
    if (skipped == 0 && unsealed.problem.empty()) return;
    loadState = LoadState::Damaged;
    // A seal problem takes precedence over the count of skipped lines, as loadProblem holds one
    // text.
    loadProblem = !unsealed.problem.empty() ? unsealed.problem : fmt::format("{} unreadable lines", skipped);
    if (!unsealed.problem.empty())
        Debug::LogError(
            fmt::format("Save file {} is damaged ({}); what it holds is read", path, unsealed.problem));
    // The next save rewrites the file from what could be read; keep the original beside it.
    const SideCopy::Kept kept = SideCopy::KeepCopy(path);
    if (!kept.ok())
        Debug::LogError(fmt::format("Failed to keep a copy of {}: {}", path, kept.error));
    else
        Debug::LogWarning(fmt::format("Kept a copy of the unreadable save file as {}", kept.path));
}

// Fills the tables from the text and returns how many lines could not be read. A bad line costs
// only itself. Duplicates are logged but not counted, so they alone do not mark a file as Damaged.
std::size_t Saving::ParseFileText(std::string_view text, std::string_view fileName) {
    enum class Section { Ints, Floats, Strings };
    // Entries ahead of any section header are taken as ints.
    Section section = Section::Ints;
    std::size_t skipped = 0;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Accepts \n, \r\n and a lone \r as line ends. The two checks below step over \r first and
        // then \n, so \r\n counts as one line end and the logged line numbers stay right.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        ++lineNumber;

        // A header cannot be mistaken for an entry, since an entry contains at least one comma.
        if (line == "I") {
            section = Section::Ints;
            continue;
        }
        if (line == "F") {
            section = Section::Floats;
            continue;
        }
        if (line == "S") {
            section = Section::Strings;
            continue;
        }
        if (line.empty()) continue;
        // Splits at the last comma, so a key may contain commas but a stored value must not:
        // "a,b,5" gives the key "a,b" and the value "5".
        const std::size_t comma = line.rfind(',');
        auto reject = [&] {
            ++skipped;
            Debug::LogError(fmt::format("Skipped unreadable line {} of {}", lineNumber, fileName));
        };
        if (comma == std::string_view::npos) {
            reject();
            continue;
        }
        std::string key = StoreText::Unescape(line.substr(0, comma));
        const std::string_view value = line.substr(comma + 1);
        // The first entry for a key wins. Only the current section's table is checked, so one key
        // may exist as both an int and a float. This has to run before key is moved into the
        // table.
        auto duplicate = [&](auto& table) {
            if (!table.contains(key)) return false;
            Debug::LogWarning("Found duplicate key: " + key);
            return true;
        };
        switch (section) {
            case Section::Ints: {
                if (duplicate(intValues)) break;
                if (auto parsed = StoreText::ParseInt(value))
                    intValues.emplace(std::move(key), *parsed);
                else
                    reject();
                break;
            }
            case Section::Floats: {
                if (duplicate(floatValues)) break;
                if (auto parsed = StoreText::ParseFloat(value))
                    floatValues.emplace(std::move(key), *parsed);
                else
                    reject();
                break;
            }
            case Section::Strings:
                if (duplicate(stringValues)) break;
                stringValues.emplace(std::move(key), StoreText::Unescape(value));
                break;
        }
    }
    return skipped;
}

// Writes the form ParseFileText reads: a header line, then one "key,value" line per entry. Headers
// are written even for empty tables. Keys and string values are escaped because a raw line break
// or comma would split the line in the wrong place.
std::string Saving::BuildFileText() const {
    std::string text = "I\n";
    for (const auto& [key, value] : intValues) {
        text += StoreText::EscapeKey(key);
        text += ',';
        text += std::to_string(value);
        text += '\n';
    }
    text += "F\n";
    for (const auto& [key, value] : floatValues) {
        text += StoreText::EscapeKey(key);
        text += ',';
        text += StoreText::FormatFloat(value);
        text += '\n';
    }
    text += "S\n";
    for (const auto& [key, value] : stringValues) {
        text += StoreText::EscapeKey(key);
        text += ',';
        text += StoreText::EscapeValue(value);
        text += '\n';
    }
    return text;
}

// Writes the complete tables, not just the changes, so a later successful save makes up for a
// failed one. Does nothing before the file has been loaded, as the tables would not yet hold its
// contents.
void Saving::Save() {
    if (!loaded || !writable || inMemory) return;
    // Asked before the folder or the file is touched. A refused write returns without recording an
    // outcome here.
    if (StoredFile::WriteRefused(StoreFilePath(), "Save file")) return;
    if (auto status = Files::CreateDirectories(savePath); !status) {
        Debug::LogError(fmt::format("Failed to create the save folder {}: {}", savePath, status.error()));
        // Counts as a failed write of the file, so that SaveOutcome reports it even though no
        // write was tried.
        SaveOutcome::Record(StoreFilePath(), false);
        return;
    }
    const auto status = Files::WriteAllText(StoreFilePath(), StoreText::Seal(BuildFileText()));
    if (!status) Debug::LogError(fmt::format("Failed to save {}: {}", StoreFilePath(), status.error()));
    SaveOutcome::Record(StoreFilePath(), status.ok());
}

// Initialise comes first so that the object counts as loaded and the cleared tables are not filled
// again by the next access. They are cleared even if the file could not be removed.
void Saving::DeleteAll() {
    Initialise();
    if (auto status = Files::Remove(StoreFilePath()); !status) {
        Debug::LogError(fmt::format("Failed to delete {}: {}", StoreFilePath(), status.error()));
    }
    intValues.clear();
    floatValues.clear();
    stringValues.clear();
}

// Looks in all three tables, so true does not tell the type: for a key stored as a float, GetInt
// still returns -1.
bool Saving::HasKey(std::string_view key) {
    Initialise();
    return intValues.contains(key) || floatValues.contains(key) || stringValues.contains(key);
}

// Removes the key from every table, as the same name may be in more than one.
void Saving::DeleteKey(std::string_view key) {
    Initialise();
    if (auto it = intValues.find(key); it != intValues.end()) intValues.erase(it);
    if (auto it = floatValues.find(key); it != floatValues.end()) floatValues.erase(it);
    if (auto it = stringValues.find(key); it != stringValues.end()) stringValues.erase(it);
}

// Searches with the string_view and builds a std::string only for a new key, so updating an
// existing entry needs no key allocation.
void Saving::SetInt(std::string_view key, std::int32_t value) {
    Initialise();
    if (auto it = intValues.find(key); it != intValues.end())
        it->second = value;
    else
        intValues.emplace(std::string(key), value);
}

// The -1 for an absent key looks the same as a stored -1. GetBool and GetLong build on this value.
std::int32_t Saving::GetInt(std::string_view key) {
    Initialise();
    auto it = intValues.find(key);
    return it == intValues.end() ? -1 : it->second;
}

// Adding 1 to 2147483647 stores -2147483648.
void Saving::AddInt(std::string_view key, std::int32_t n) {
    // An absent key counts as 0 here, not as GetInt's -1: the first AddInt of n stores n.
    Initialise();
    const auto it = intValues.find(key);
    const std::int32_t current = it == intValues.end() ? 0 : it->second;
    // Wraps like the 32-bit counter it is instead of overflowing.
    SetInt(key,
           static_cast<std::int32_t>(static_cast<std::uint32_t>(current) + static_cast<std::uint32_t>(n)));
}

bool Saving::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
    return true;
}

// Only a stored 1 is true. An absent key gives -1 from GetInt and so reads as false.
bool Saving::GetBool(std::string_view key) {
    return GetInt(key) == 1;
}

void Saving::SetFloat(std::string_view key, float value) {
    Initialise();
    if (auto it = floatValues.find(key); it != floatValues.end())
        it->second = value;
    else
        floatValues.emplace(std::string(key), value);
}

float Saving::GetFloat(std::string_view key) {
    Initialise();
    auto it = floatValues.find(key);
    return it == floatValues.end() ? -1.0f : it->second;
}

void Saving::SetString(std::string_view key, std::string_view value) {
    Initialise();
    if (auto it = stringValues.find(key); it != stringValues.end())
        it->second = std::string(value);
    else
        stringValues.emplace(std::string(key), std::string(value));
}

std::string Saving::GetString(std::string_view key) {
    Initialise();
    auto it = stringValues.find(key);
    return it == stringValues.end() ? std::string() : it->second;
}

// Cuts the 64-bit pattern into two int entries. 4294967298, which is 2^32 + 2, gives low 2 and
// high 1; -1 gives -1 for both.
void Saving::SplitLong(std::int64_t value, std::int32_t& lowBits, std::int32_t& highBits) {
    const auto bits = static_cast<std::uint64_t>(value);
    lowBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    highBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
}

void Saving::SetLong(std::string_view key, std::int64_t value) {
    std::int32_t low = 0;
    std::int32_t high = 0;
    SplitLong(value, low, high);
    const std::string name(key);
    SetInt(name + std::string(LowBits), low);
    SetInt(name + std::string(highBitsSuffix), high);
}

// Both halves go through unsigned types so that a low half with its top bit set does not spread
// into the high half: 2147483648 is stored as low -2147483648 and high 0, and still reads back as
// 2147483648. With both halves absent the result is -1.
std::int64_t Saving::GetLong(std::string_view key) {
    const std::string name(key);
    const auto low = static_cast<std::uint32_t>(GetInt(name + std::string(LowBits)));
    const auto high = static_cast<std::uint32_t>(GetInt(name + std::string(highBitsSuffix)));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

std::int64_t Saving::GetLong(std::string_view key, std::int64_t) {
    return GetLong(key);
}

// Uses three int entries: "home" becomes "homex", "homey" and "homez". Those names share the table
// with plain ints, so no other key should end up with the same name.
void Saving::SetIndex(std::string_view key, const BlockPosition& index) {
    const std::string name(key);
    SetInt(name + "x", index.x());
    SetInt(name + "y", index.y());
    SetInt(name + "z", index.z());
}

// An absent position reads as (-1, -1, -1); HasIndex tells it from a stored one.
BlockPosition Saving::GetIndex(std::string_view key) {
    const std::string name(key);
    return {GetInt(name + "x"), GetInt(name + "y"), GetInt(name + "z")};
}

// Checking x is enough for a position written by SetIndex, which sets all three parts together.
bool Saving::HasIndex(std::string_view key) {
    return HasKey(std::string(key) + "x");
}

void Saving::DeleteIndex(std::string_view key) {
    const std::string name(key);
    DeleteKey(name + "x");
    DeleteKey(name + "y");
    DeleteKey(name + "z");
}

// ---- word arrays ----

bool Saving::SetArrayValue(std::string_view key, SaveValueKind kind, int components,
                           std::span<const std::uint32_t> words) {
    (void)components;
    // One kind byte followed by four bytes per word: two words take 9 bytes. An empty array is the
    // kind byte alone, which GetArrayValue reads back as empty without an error.
    std::vector<std::uint8_t> bytes(1 + 4 * words.size());
    bytes[0] = static_cast<std::uint8_t>(kind);
    for (std::size_t i = 0; i < words.size(); ++i) PutWord(bytes, 1 + 4 * i, words[i]);
    SetString(key, StoreText::EncodeBase64(bytes));
    return true;
}

// Returns the raw words, or an empty list if the key is absent or its data does not fit. Only the
// latter is logged, so a caller cannot tell an empty array from a failed read by the result.
std::vector<std::uint32_t> Saving::GetArrayValue(std::string_view key, SaveValueKind kind, int components) {
    if (!HasKey(key)) return {};
    const std::string name(key);
    auto bytes = StoreText::DecodeBase64(GetString(key));
    const std::size_t elementBytes = 4 * static_cast<std::size_t>(components);
    // The emptiness test must come before size() - 1, which would wrap around for no bytes. The
    // rest must be whole elements: two Vector3 take 1 + 24 bytes, and 24 divides by 12.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % elementBytes != 0) {
        Debug::LogError("Corrupt preference file for " + name);
        return {};
    }
    // Size alone cannot tell the kinds apart, since four floats and one quaternion are equally
    // long.
    if ((*bytes)[0] != static_cast<std::uint8_t>(kind)) {
        Debug::LogError(fmt::format("{} is not a {} array", name, SaveValueKindName(kind)));
        return {};
    }
    std::vector<std::uint32_t> words((bytes->size() - 1) / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = GetWord(*bytes, 1 + 4 * i);
    return words;
}

namespace {

// Flattens the elements into words, N per element and in the order split returns them. N has to
// match the components given to GetArrayValue when the array is read back.
template <std::size_t N, typename T, typename Split>
std::vector<std::uint32_t> ToWords(std::span<const T> values, Split&& split) {
    std::vector<std::uint32_t> words;
    words.reserve(values.size() * N);
    for (const T& value : values) {
        const std::array<float, N> parts = split(value);
        for (float part : parts) words.push_back(FloatBits(part));
    }
    return words;
}

template <std::size_t N, typename T, typename Join>
std::vector<T> FromWords(const std::vector<std::uint32_t>& words, Join&& join) {
    std::vector<T> values;
    values.reserve(words.size() / N);
    // Steps by whole elements; the i + N test keeps the inner loop from reading past the end.
    for (std::size_t i = 0; i + N <= words.size(); i += N) {
        std::array<float, N> parts{};
        for (std::size_t k = 0; k < N; ++k) parts[k] = BitsFloat(words[i + k]);
        values.push_back(join(parts));
    }
    return values;
}

auto SplitVec2 = [](const glm::vec2& v) { return std::array<float, 2>{v.x, v.y}; };
auto SplitVec3 = [](const glm::vec3& v) { return std::array<float, 3>{v.x, v.y, v.z}; };
// The stored order is x, y, z, w. JoinQuat and GetQuaternion depend on it, and changing it would
// turn every saved rotation into a different one.
auto SplitQuat = [](const glm::quat& q) { return std::array<float, 4>{q.x, q.y, q.z, q.w}; };
auto SplitColor = [](const engine::Color& c) { return std::array<float, 4>{c.r, c.g, c.b, c.a}; };
auto JoinVec2 = [](const std::array<float, 2>& p) { return glm::vec2(p[0], p[1]); };
auto JoinVec3 = [](const std::array<float, 3>& p) { return glm::vec3(p[0], p[1], p[2]); };
// glm's constructor takes w first.
auto JoinQuat = [](const std::array<float, 4>& p) { return glm::quat(p[3], p[0], p[1], p[2]); };
auto JoinColor = [](const std::array<float, 4>& p) { return engine::Color(p[0], p[1], p[2], p[3]); };

}  // namespace

bool Saving::SetIntArray(std::string_view key, std::span<const std::int32_t> values) {
    // Each int is converted modulo 2^32, so -1 becomes 0xFFFFFFFF, and the cast in GetIntArray
    // turns it back.
    std::vector<std::uint32_t> words(values.begin(), values.end());
    return SetArrayValue(key, SaveValueKind::Int32, 1, words);
}

bool Saving::SetFloatArray(std::string_view key, std::span<const float> values) {
    std::vector<std::uint32_t> words;
    words.reserve(values.size());
    for (float v : values) words.push_back(FloatBits(v));
    return SetArrayValue(key, SaveValueKind::Float, 1, words);
}

// In this setter and the three after it, the kind, the component count and the template argument
// describe the same type and must be changed together, along with the matching getter.
bool Saving::SetVector2Array(std::string_view key, std::span<const glm::vec2> values) {
    return SetArrayValue(key, SaveValueKind::Vector2, 2, ToWords<2>(values, SplitVec2));
}
bool Saving::SetVector3Array(std::string_view key, std::span<const glm::vec3> values) {
    return SetArrayValue(key, SaveValueKind::Vector3, 3, ToWords<3>(values, SplitVec3));
}
bool Saving::SetQuaternionArray(std::string_view key, std::span<const glm::quat> values) {
    return SetArrayValue(key, SaveValueKind::Quaternion, 4, ToWords<4>(values, SplitQuat));
}
bool Saving::SetColorArray(std::string_view key, std::span<const engine::Color> values) {
    return SetArrayValue(key, SaveValueKind::Color, 4, ToWords<4>(values, SplitColor));
}

std::vector<std::int32_t> Saving::GetIntArray(std::string_view key) {
    const auto words = GetArrayValue(key, SaveValueKind::Int32, 1);
    std::vector<std::int32_t> values;
    values.reserve(words.size());
    for (std::uint32_t w : words) values.push_back(static_cast<std::int32_t>(w));
    return values;
}

std::vector<float> Saving::GetFloatArray(std::string_view key) {
    const auto words = GetArrayValue(key, SaveValueKind::Float, 1);
    std::vector<float> values;
    values.reserve(words.size());
    for (std::uint32_t w : words) values.push_back(BitsFloat(w));
    return values;
}

std::vector<glm::vec2> Saving::GetVector2Array(std::string_view key) {
    return FromWords<2, glm::vec2>(GetArrayValue(key, SaveValueKind::Vector2, 2), JoinVec2);
}
std::vector<glm::vec3> Saving::GetVector3Array(std::string_view key) {
    return FromWords<3, glm::vec3>(GetArrayValue(key, SaveValueKind::Vector3, 3), JoinVec3);
}
std::vector<glm::quat> Saving::GetQuaternionArray(std::string_view key) {
    return FromWords<4, glm::quat>(GetArrayValue(key, SaveValueKind::Quaternion, 4), JoinQuat);
}
std::vector<engine::Color> Saving::GetColorArray(std::string_view key) {
    return FromWords<4, engine::Color>(GetArrayValue(key, SaveValueKind::Color, 4), JoinColor);
}

// The default array is used only when the key is absent. Data that is present but corrupt or of
// another kind gives an empty array, not count defaults, so callers should check the size. The
// other array getters with a default work the same way.
std::vector<std::int32_t> Saving::GetIntArray(std::string_view key, std::int32_t defaultValue,
                                              std::size_t count) {
    return HasKey(key) ? GetIntArray(key) : std::vector<std::int32_t>(count, defaultValue);
}
std::vector<float> Saving::GetFloatArray(std::string_view key, float defaultValue, std::size_t count) {
    return HasKey(key) ? GetFloatArray(key) : std::vector<float>(count, defaultValue);
}
std::vector<glm::vec2> Saving::GetVector2Array(std::string_view key, const glm::vec2& defaultValue,
                                               std::size_t count) {
    return HasKey(key) ? GetVector2Array(key) : std::vector<glm::vec2>(count, defaultValue);
}
std::vector<glm::vec3> Saving::GetVector3Array(std::string_view key, const glm::vec3& defaultValue,
                                               std::size_t count) {
    return HasKey(key) ? GetVector3Array(key) : std::vector<glm::vec3>(count, defaultValue);
}
std::vector<glm::quat> Saving::GetQuaternionArray(std::string_view key, const glm::quat& defaultValue,
                                                  std::size_t count) {
    return HasKey(key) ? GetQuaternionArray(key) : std::vector<glm::quat>(count, defaultValue);
}
std::vector<engine::Color> Saving::GetColorArray(std::string_view key, const engine::Color& defaultValue,
                                                 std::size_t count) {
    return HasKey(key) ? GetColorArray(key) : std::vector<engine::Color>(count, defaultValue);
}

// ---- single vectors ----
// A single vector is stored with its own kind; a plain float array with enough floats is read
// as well.

std::vector<float> Saving::GetVectorComponents(std::string_view key, SaveValueKind kind) {
    if (!HasKey(key)) return {};
    const std::string name(key);
    auto bytes = StoreText::DecodeBase64(GetString(key));
    // Checks only for whole floats, not for the number a vector needs; the getters that call this
    // test the count themselves.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        Debug::LogError("Corrupt preference file for " + name);
        return {};
    }
    const auto stored = static_cast<SaveValueKind>((*bytes)[0]);
    // Accepting Float as well lets GetVector3 read a float array of five: 21 bytes give five
    // floats, of which it uses the first three.
    if (stored != kind && stored != SaveValueKind::Float) {
        Debug::LogError(fmt::format("{} is not a {} array", name, SaveValueKindName(kind)));
        return {};
    }
    std::vector<float> floats((bytes->size() - 1) / 4);
    for (std::size_t i = 0; i < floats.size(); ++i) floats[i] = BitsFloat(GetWord(*bytes, 1 + 4 * i));
    return floats;
}

// A single vector is stored as an array of one, so GetVector2Array can read it too.
bool Saving::SetVector2(std::string_view key, const glm::vec2& value) {
    return SetArrayValue(key, SaveValueKind::Vector2, 2, ToWords<2>(std::span(&value, 1), SplitVec2));
}
bool Saving::SetVector3(std::string_view key, const glm::vec3& value) {
    return SetArrayValue(key, SaveValueKind::Vector3, 3, ToWords<3>(std::span(&value, 1), SplitVec3));
}
bool Saving::SetQuaternion(std::string_view key, const glm::quat& value) {
    return SetArrayValue(key, SaveValueKind::Quaternion, 4, ToWords<4>(std::span(&value, 1), SplitQuat));
}
bool Saving::SetColor(std::string_view key, const engine::Color& value) {
    return SetArrayValue(key, SaveValueKind::Color, 4, ToWords<4>(std::span(&value, 1), SplitColor));
}

// Too few floats, whether from an absent key or bad data, give the zero vector. GetVector3 does
// the same, GetQuaternion falls back to no rotation and GetColor to all zeros, alpha included.
glm::vec2 Saving::GetVector2(std::string_view key) {
    const auto f = GetVectorComponents(key, SaveValueKind::Vector2);
    return f.size() < 2 ? glm::vec2(0.0f) : glm::vec2(f[0], f[1]);
}
glm::vec3 Saving::GetVector3(std::string_view key) {
    const auto f = GetVectorComponents(key, SaveValueKind::Vector3);
    return f.size() < 3 ? glm::vec3(0.0f) : glm::vec3(f[0], f[1], f[2]);
}
glm::quat Saving::GetQuaternion(std::string_view key) {
    const auto f = GetVectorComponents(key, SaveValueKind::Quaternion);
    return f.size() < 4 ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::quat(f[3], f[0], f[1], f[2]);
}
engine::Color Saving::GetColor(std::string_view key) {
    const auto f = GetVectorComponents(key, SaveValueKind::Color);
    return f.size() < 4 ? engine::Color(0, 0, 0, 0) : engine::Color(f[0], f[1], f[2], f[3]);
}

// As with arrays, the default stands in for an absent key only; bad data gives the fallback of the
// getter without a default.
glm::vec2 Saving::GetVector2(std::string_view key, const glm::vec2& defaultValue) {
    return HasKey(key) ? GetVector2(key) : defaultValue;
}
glm::vec3 Saving::GetVector3(std::string_view key, const glm::vec3& defaultValue) {
    return HasKey(key) ? GetVector3(key) : defaultValue;
}
glm::quat Saving::GetQuaternion(std::string_view key, const glm::quat& defaultValue) {
    return HasKey(key) ? GetQuaternion(key) : defaultValue;
}
engine::Color Saving::GetColor(std::string_view key, const engine::Color& defaultValue) {
    return HasKey(key) ? GetColor(key) : defaultValue;
}

// ---- bool and string arrays ----

bool Saving::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    // One kind byte, four bytes for the count, then eight flags to a byte, rounded up: 10 flags
    // take 5 + 2 = 7 bytes. The count is stored because the unused bits of the last byte look like
    // false flags.
    std::vector<std::uint8_t> bytes(5 + (values.size() + 7) / 8);
    bytes[0] = static_cast<std::uint8_t>(SaveValueKind::Bool);
    PutWord(bytes, 1, static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The lowest bit comes first: flag 9 is bit 1 of byte 5 + 1 = 6.
        if (values[i]) bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    SetString(key, StoreText::EncodeBase64(bytes));
    return true;
}

std::vector<bool> Saving::GetBoolArray(std::string_view key) {
    if (!HasKey(key)) return {};
    const std::string name(key);
    auto bytes = StoreText::DecodeBase64(GetString(key));
    // Five bytes are the kind and the count. Fewer would make GetWord read past the end and the
    // size() - 5 further down wrap around.
    if (!bytes || bytes->size() < 5) {
        Debug::LogError("Corrupt preference file for " + name);
        return {};
    }
    if ((*bytes)[0] != static_cast<std::uint8_t>(SaveValueKind::Bool)) {
        Debug::LogError(name + " is not a boolean array");
        return {};
    }
    const std::uint32_t count = GetWord(*bytes, 1);
    // The count comes from the file: never read flags beyond the stored bytes.
    if (count > (bytes->size() - 5) * 8) {
        Debug::LogError("Corrupt preference file for " + name);
        return {};
    }
    // Seven bytes allow a count of up to 16 here, so the last byte may be partly used.
    std::vector<bool> values(count);
    for (std::size_t i = 0; i < count; ++i) values[i] = ((*bytes)[5 + i / 8] >> (i % 8)) & 1u;
    return values;
}

std::vector<bool> Saving::GetBoolArray(std::string_view key, bool defaultValue, std::size_t count) {
    return HasKey(key) ? GetBoolArray(key) : std::vector<bool>(count, defaultValue);
}

// Stores a Base64 header of the kind byte and one length byte per string, then "|", then all the
// strings run together. "ab" and "c" give the lengths 2 and 1 and the text "abc". Lengths count
// UTF-16 units, not the bytes of the std::string.
bool Saving::SetStringArray(std::string_view key, std::span<const std::string> values) {
    std::vector<std::uint8_t> bytes(values.size() + 1);
    bytes[0] = static_cast<std::uint8_t>(SaveValueKind::String);
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t length = StoreText::Utf16Length(values[i]);
        // A length has to fit in one byte. Returning here, before SetString, leaves the value
        // already stored under the key unchanged.
        if (length > MaxArrayStringLength) {
            Debug::LogError("Strings cannot be longer than 255 characters when setting " + std::string(key));
            return false;
        }
        bytes[i + 1] = static_cast<std::uint8_t>(length);
        joined += values[i];
    }
    SetString(key, StoreText::EncodeBase64(bytes) + "|" + joined);
    return true;
}

std::vector<std::string> Saving::GetStringArray(std::string_view key) {
    if (!HasKey(key)) return {};
    const std::string name(key);
    const std::string text = GetString(key);
    // The first bar is the separator even if the strings contain bars, because Base64 does not use
    // that character.
    const std::size_t bar = text.find('|');
    // Base64 for the kind byte alone already takes four characters, so an earlier bar cannot
    // follow a valid header.
    if (bar == std::string::npos || bar < 4) {
        Debug::LogError("Corrupt preference file for " + name);
        return {};
    }
    auto bytes = StoreText::DecodeBase64(std::string_view(text).substr(0, bar));
    if (!bytes || bytes->empty()) {
        Debug::LogError("Corrupt preference file for " + name);
        return {};
    }
    if ((*bytes)[0] != static_cast<std::uint8_t>(SaveValueKind::String)) {
        Debug::LogError(name + " is not a string array");
        return {};
    }
    std::vector<std::string> values;
    values.reserve(bytes->size() - 1);
    // A view into text, which must stay alive and unchanged while the strings are cut from it.
    std::string_view rest = std::string_view(text).substr(bar + 1);
    for (std::size_t i = 1; i < bytes->size(); ++i) {
        // Turns the stored UTF-16 length into a byte count at the current position, as one unit
        // can take several bytes. If no count comes back, the whole array is dropped instead of
        // returning only its first strings.
        const auto length = StoreText::BytesForUtf16Units(rest, (*bytes)[i]);
        if (!length) {
            Debug::LogError("Corrupt preference file for " + name);
            return {};
        }
        values.emplace_back(rest.substr(0, *length));
        rest.remove_prefix(*length);
    }
    return values;
}

std::vector<std::string> Saving::GetStringArray(std::string_view key, std::string_view defaultValue,
                                                std::size_t count) {
    return HasKey(key) ? GetStringArray(key) : std::vector<std::string>(count, std::string(defaultValue));
}

// A debugging aid that reads just the leading kind byte, so it works for every array layout here
// and for single vectors. It checks nothing after that byte and logs nothing if there is none to
// read.
void Saving::ShowArrayType(std::string_view key) {
    std::string text = GetString(key);
    // A string array keeps its lengths before the "|".
    if (const std::size_t bar = text.find('|'); bar != std::string::npos) text.resize(bar);
    const auto bytes = StoreText::DecodeBase64(text);
    if (!bytes || bytes->empty()) return;
    const auto kind = static_cast<SaveValueKind>((*bytes)[0]);
    std::string kindName(SaveValueKindName(kind));
    if (kindName.empty()) kindName = std::to_string((*bytes)[0]);
    Debug::Log(fmt::format("{} is a {} array", key, kindName));
}

}  // namespace Kestrovan
