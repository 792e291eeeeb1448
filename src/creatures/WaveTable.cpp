/*
 * Turns a JSON wave file into the settings of the night and horde spawners and copies them into
 * the two spawn managers. Load reads the file and hands its text to Parse, which works down from
 * spawner to group, wave and instruction. A bad entry is dropped at its own level and logged, and
 * a list left with nothing fails its owner, so one mistake costs as little as possible. Whatever
 * is not replaced keeps its built-in value. Messages gather in the table's errors, which
 * LoadDefault writes to the log. ApplyTo only copies settings; it starts no sector.
 */
#include "creatures/WaveTable.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "blocks/BlockDatabase.h"
#include "creatures/EnemyHordeSpawnManager.h"
#include "creatures/EnemySpawnManager.h"
#include "engine/core/Debug.h"

namespace Kestrovan {
namespace {

using nlohmann::json;
using SpawningFramework::RestrictedOrder;
using SpawningFramework::SpawnInstruction;
using SpawningFramework::Wave;
using SpawningFramework::WaveGroup;
using SpawningFramework::WaveOrder;

// Upper bounds for what the file may give: times in seconds, then weights and custom values, then
// whole-number counts and chances.
constexpr float MaxSeconds = 3600.0f;
constexpr float MaxValue = 1000.0f;
constexpr std::int32_t MaxCount = 1000;

// Names must match exactly, including case; nullopt stands for an unknown one.
std::optional<RestrictedOrder> ParseRestrictedOrder(std::string_view name) {
    if (name == "SpawnSequentially") return RestrictedOrder::SpawnSequentially;
    if (name == "SpawnRandomly") return RestrictedOrder::SpawnRandomly;
    return std::nullopt;
}

std::optional<WaveOrder> ParseWaveOrder(std::string_view name) {
    if (name == "SpawnSequentially") return WaveOrder::SpawnSequentially;
    if (name == "SpawnRandomly") return WaveOrder::SpawnRandomly;
    if (name == "SpawnSimultaneously") return WaveOrder::SpawnSimultaneously;
    return std::nullopt;
}

// A creature kind or a queue marker.
std::optional<AnimalType> ParseSpawnKind(std::string_view name) {
    const auto kind = AnimalTypeNames.TryParse(name);
    // None is turned away even where the name table knows it, since an instruction must name a
    // creature or a marker.
    if (!kind || *kind == AnimalType::None) return std::nullopt;
    return kind;
}

// Has to agree with the test of the same name in the queue code: a marker known to only one of
// them would be checked as a creature here or spawned as one there.
bool IsMarker(AnimalType kind) {
    return kind == AnimalType::Wait || kind == AnimalType::Pause;
}

// [unskilled, skilled], each in min..max.
bool Pair(AssetReader& r, const char* key, float& unskilled, float& skilled, float min, float max,
          bool required = false) {
    // An absent optional key counts as success and leaves both values at their defaults.
    const json* v = r.Get(key, required);
    if (v == nullptr) return !required;
    std::array<float, 2> pair{unskilled, skilled};
    if (!v->is_array() || v->size() != 2) {
        r.Error(key, fmt::format("expected [unskilled, skilled], found {}", v->dump()));
        return false;
    }
    if (!r.Floats(*v, key, pair, 2)) return false;
    for (const float f : pair) {
        if (f < min || f > max) {
            r.Error(key, fmt::format("{} is outside {}..{}", f, min, max));
            return false;
        }
    }
    // Written only after both numbers have passed, so a pair with one bad number changes neither.
    // The skilled value may be the lower one: [8, 4] makes spawns come faster with skill.
    unskilled = pair[0];
    skilled = pair[1];
    return true;
}

// The results of Pair are not looked at one by one; failed() is asked once at the end, so a single
// pass reports everything wrong with the entry.
std::optional<SpawnInstruction> ReadInstruction(AssetReader& r, WaveOrder order) {
    SpawnInstruction i;
    // Read first, because the type decides which keys are required below: a marker needs no
    // duration and a Pause no interval.
    r.Enum("type", i.type, ParseSpawnKind, true);
    Pair(r, "duration", i.minInstructionDuration, i.maxInstructionDuration, 0.0f, MaxSeconds,
         !IsMarker(i.type));
    Pair(r, "durationDeviation", i.minDurationDeviation, i.maxDurationDeviation, 0.0f, MaxSeconds);
    Pair(r, "spawnPercentage", i.minSpawnPercentage, i.maxSpawnPercentage, 0.0f, MaxValue);
    Pair(r, "spawnInterval", i.minSpawnInterval, i.maxSpawnInterval, 0.0f, MaxSeconds,
         i.type != AnimalType::Pause);
    Pair(r, "spawnIntervalDeviation", i.minSpawnIntervalDeviation, i.maxSpawnIntervalDeviation, 0.0f,
         MaxSeconds);
    Pair(r, "customValue", i.minCustomValue, i.maxCustomValue, 0.0f, MaxValue);
    Pair(r, "customValueDeviation", i.minCustomValueDeviation, i.maxCustomValueDeviation, 0.0f, MaxValue);
    r.RejectUnknownKeys();
    if (r.failed()) return std::nullopt;
    if (order == WaveOrder::SpawnSimultaneously && IsMarker(i.type)) {
        r.Error("type", "Wait and Pause have no place in a simultaneous wave");
        return std::nullopt;
    }
    // A Pause is queued with a time of 0, so the interval rules below do not concern it.
    if (i.type == AnimalType::Pause) return i;
    // Every draw of an interval must be above 0, or the queue would wait for nothing or loop.
    if (!(i.minSpawnInterval - i.minSpawnIntervalDeviation > 0.0f) ||
        !(i.maxSpawnInterval - i.maxSpawnIntervalDeviation > 0.0f)) {
        r.Error("spawnInterval", "every interval must be above 0, also less its deviation");
        return std::nullopt;
    }
    if (i.type == AnimalType::Wait && i.minSpawnInterval != i.maxSpawnInterval) {
        // A wait is its unskilled interval alone; say so rather than ignore the skilled one.
        r.Error("spawnInterval", "a Wait waits its first (unskilled) interval: give both the same");
        return std::nullopt;
    }
    return i;
}

// True if a draw of this instruction is sure to move a random wave's time on, even with the
// longest deviation taken off. Durations [10, 10] with deviations [2, 10] do not count, as the
// skilled end can drop to 0. A weight above 0 at one end is enough.
bool AddsTime(const SpawnInstruction& i) {
    return !IsMarker(i.type) && i.minInstructionDuration - i.minDurationDeviation > 0.0f &&
           i.maxInstructionDuration - i.maxDurationDeviation > 0.0f &&
           (i.minSpawnPercentage > 0.0f || i.maxSpawnPercentage > 0.0f);
}

// Reads each object of a list through read, named "<context>: <kind> <k>" in what is logged (with
// its "name" when it has one); anything else in the list is logged and left out.
template <typename Read>
void ReadEntries(const json& list, const AssetReader& r, const char* kind, bool named,
                 std::vector<std::string>& errors, Read&& read) {
    // The number in the messages is the position in the file's list, with dropped entries counted,
    // so it can be looked up there directly.
    for (std::size_t k = 0; k < list.size(); ++k) {
        const json& entry = list[k];
        std::string where = fmt::format("{}: {} {}", r.context(), kind, k);
        // The key is tested with contains first because operator[] on a const json object is
        // undefined for a missing key.
        if (named && entry.is_object() && entry.contains("name") && entry["name"].is_string())
            where += fmt::format(" ({})", entry["name"].get<std::string>());
        if (!entry.is_object()) {
            errors.push_back(fmt::format("{}: expected an object, found {}; it is left out", where,
                                         AssetReader::KindOf(entry)));
            continue;
        }
        // Every entry gets a reader of its own, so its failure stays with it and the entries after
        // it are still read. The messages all go to the one shared list.
        AssetReader reader(entry, where, errors, fmt::format("the {} is left out", kind));
        read(reader);
    }
}

std::optional<Wave> ReadWave(AssetReader& r, std::vector<std::string>& errors) {
    Wave w;
    r.String("name", w.name);
    r.Enum("type", w.type, ParseWaveOrder, true);
    r.Number("totalWaveTime", w.totalWaveTime, 0.0f, MaxSeconds);
    r.Number("paddingTime", w.paddingTime, 0.0f, MaxSeconds);
    r.Number("spawnChance", w.spawnChance, 0, MaxCount);
    r.Number("noRepeatInterval", w.noRepeatInterval, 0.0f, MaxSeconds);
    const json* list = r.Get("instructions", true);
    r.RejectUnknownKeys();
    // The list is used without a null test further down, which relies on a missing required key
    // having made the reader fail.
    if (r.failed()) return std::nullopt;
    // A sequential wave is bounded by its instructions. The other two orders take totalWaveTime as
    // the end of their drawing or of their fixed intervals, and 0 would leave them next to
    // nothing.
    if (w.type != WaveOrder::SpawnSequentially && !(w.totalWaveTime > 0.0f)) {
        r.Error("totalWaveTime", "a random or simultaneous wave needs a time above 0");
        return std::nullopt;
    }
    if (!list->is_array()) {
        r.Error("instructions", fmt::format("expected a list, found {}", AssetReader::KindOf(*list)));
        return std::nullopt;
    }
    // The wave's type must be known by now, since a simultaneous wave refuses markers.
    ReadEntries(*list, r, "instruction", false, errors, [&](AssetReader& ri) {
        if (auto instruction = ReadInstruction(ri, w.type)) w.spawnInstructions.push_back(*instruction);
    });
    // Tested after reading, so it catches an empty list as well as one whose entries were all
    // dropped.
    if (w.spawnInstructions.empty()) {
        r.Error("instructions", "no instruction left");
        return std::nullopt;
    }
    // Without such an instruction the drawing in BuildInstructionQueue could go round without
    // reaching the wave's time, until MaxRandomDraws stops it.
    if (w.type == WaveOrder::SpawnRandomly &&
        std::none_of(w.spawnInstructions.begin(), w.spawnInstructions.end(), AddsTime)) {
        r.Error("instructions",
                "a random wave needs a creature instruction with a duration and a weight above 0");
        return std::nullopt;
    }
    return w;
}

std::optional<WaveGroup> ReadGroup(AssetReader& r, std::vector<std::string>& errors) {
    WaveGroup g;
    r.String("name", g.name);
    r.Enum("type", g.type, ParseRestrictedOrder, true);
    // The lower bound of -1 admits WaveType::InfiniteWaves, which keeps a random group going
    // without end.
    r.Number("wavesToSpawn", g.wavesToSpawn, -1, MaxCount);
    r.Number("noRepeatInterval", g.noRepeatInterval, 0.0f, MaxSeconds);
    const json* list = r.Get("waves", true);
    r.RejectUnknownKeys();
    if (r.failed()) return std::nullopt;
    if (!list->is_array()) {
        r.Error("waves", fmt::format("expected a list, found {}", AssetReader::KindOf(*list)));
        return std::nullopt;
    }
    ReadEntries(*list, r, "wave", true, errors, [&](AssetReader& rw) {
        if (auto wave = ReadWave(rw, errors)) g.waves.push_back(std::move(*wave));
    });
    if (g.waves.empty()) {
        r.Error("waves", "no wave left");
        return std::nullopt;
    }
    // Only a message: the group is kept. With every weight at 0, PickWeightedIndex returns the
    // first candidate instead of drawing.
    if (g.type == RestrictedOrder::SpawnRandomly &&
        std::all_of(g.waves.begin(), g.waves.end(), [](const Wave& w) { return w.spawnChance == 0; })) {
        errors.push_back(
            fmt::format("{}: every wave's spawnChance is 0; the first wave is always drawn", r.context()));
    }
    return g;
}

// Takes all keys or none: one bad key gives nullopt, and the caller then keeps the curve it has.
std::optional<engine::AnimationCurve> ReadCurve(AssetReader& r, const char* key) {
    const json* v = r.Get(key);
    if (v == nullptr) return std::nullopt;
    if (!v->is_array() || v->empty()) {
        r.Error(key, "expected a list of [time, value] keys");
        return std::nullopt;
    }
    std::vector<engine::Keyframe> keys;
    for (const json& key4 : *v) {
        // A key may have two to four numbers. Those left out stay 0, so [0.5, 1] is the value 1 at
        // time 0.5 with in and out both 0.
        std::array<float, 4> k{0.0f, 0.0f, 0.0f, 0.0f};
        if (!key4.is_array() || key4.size() < 2 || key4.size() > 4 || !r.Floats(key4, key, k, 2)) {
            r.Error(key,
                    fmt::format("a key is [time, value] or [time, value, in, out], found {}", key4.dump()));
            return std::nullopt;
        }
        if (k[0] < 0.0f || k[0] > 1.0f || k[1] < 0.0f || k[1] > 1.0f) {
            r.Error(key, fmt::format("key ({}, {}) lies outside 0..1", k[0], k[1]));
            return std::nullopt;
        }
        // Equal times are refused too, so no two keys share a time.
        if (!keys.empty() && !(k[0] > keys.back().time)) {
            r.Error(key, "key times must rise");
            return std::nullopt;
        }
        keys.emplace_back(k[0], k[1], k[2], k[3]);
    }
    return engine::AnimationCurve(std::move(keys));
}

// Settings go into target as they are read, so a good distance or order from the file stays even
// if the groups turn out unusable and the built-in ones remain.
void ReadSpawner(AssetReader& r, SpawnerWaves& target, bool horde, std::vector<std::string>& errors) {
    // The distances are read into a copy because they must be judged together. If the file gives
    // only one, it is compared with the other's present value, and on a conflict both stay as they
    // were.
    SpawnerWaves read = target;
    r.Number("minSpawnDistance", read.minSpawnDistance, 0.0f, WaveTable::MaxSpawnDistance);
    r.Number("maxSpawnDistance", read.maxSpawnDistance, 0.0f, WaveTable::MaxSpawnDistance);
    if (read.minSpawnDistance > read.maxSpawnDistance) {
        r.Error("minSpawnDistance",
                fmt::format("{} is above maxSpawnDistance {}", read.minSpawnDistance, read.maxSpawnDistance));
    } else {
        target.minSpawnDistance = read.minSpawnDistance;
        target.maxSpawnDistance = read.maxSpawnDistance;
    }
    // Each spawner asks only for its own setting: the horde for a chance, the night for a curve.
    // The other one's key is left for RejectUnknownKeys.
    if (horde) {
        r.Number("spawnChance", target.spawnChance, 0.0f, 1.0f);
    } else if (auto curve = ReadCurve(r, "spawnDistanceCurve")) {
        target.spawnDistanceCurve = std::move(*curve);
    }
    r.Enum("type", target.type, ParseRestrictedOrder);
    r.Number("groupsToSpawn", target.groupsToSpawn, -1, MaxCount);
    const json* list = r.Get("groups", true);
    r.RejectUnknownKeys();
    if (list == nullptr) return;
    if (!list->is_array()) {
        r.Error("groups", fmt::format("expected a list, found {}", AssetReader::KindOf(*list)));
        return;
    }
    // Collected apart and moved over only if at least one group is left, so groups from the file
    // never mix with built-in ones.
    std::vector<WaveGroup> groups;
    ReadEntries(*list, r, "group", true, errors, [&](AssetReader& rg) {
        if (auto group = ReadGroup(rg, errors)) groups.push_back(std::move(*group));
    });
    if (groups.empty()) {
        errors.push_back(fmt::format("{}: no wave group left; the built-in waves are used", r.context()));
        return;
    }
    target.groups = std::move(groups);
}

}  // namespace

// Always gives a usable table: each early return hands back the built-in waves together with the
// message that says why.
WaveTable WaveTable::Parse(std::string_view text, std::string_view fileName) {
    WaveTable table;
    std::string error;
    const auto root = AssetReader::ParseDocument(text, fileName, error);
    if (!root) {
        table.errors.push_back(fmt::format("{}; the built-in waves are used", error));
        return table;
    }
    if (!root->is_object()) {
        table.errors.push_back(
            fmt::format("{}: expected an object with 'night' and 'horde', found {}; the "
                        "built-in waves are used",
                        fileName, AssetReader::KindOf(*root)));
        return table;
    }
    // This reader and those below it write straight into the table's own error list, so messages
    // stay in the order of the file's checks.
    AssetReader top(*root, std::string(fileName), table.errors);
    const std::array<std::pair<const char*, bool>, 2> spawners{{{"night", false}, {"horde", true}}};
    for (const auto& [key, horde] : spawners) {
        const json* value = top.Get(key, true);
        // One section missing or of the wrong kind leaves the other to be read as usual.
        if (value == nullptr) continue;
        const std::string where = fmt::format("{}: {}", fileName, key);
        if (!value->is_object()) {
            table.errors.push_back(
                fmt::format("{}: expected an object, found {}; the built-in waves are used", where,
                            AssetReader::KindOf(*value)));
            continue;
        }
        AssetReader r(*value, where, table.errors, "keeping the built-in value");
        ReadSpawner(r, horde ? table.horde : table.night, horde, table.errors);
    }
    // Comes after the loop, when both known sections have been asked for.
    top.RejectUnknownSections();
    return table;
}

WaveTable WaveTable::Load(const std::filesystem::path& file) {
    std::string error;
    const auto text = AssetReader::ReadFile(file, error);
    if (!text) {
        WaveTable table;
        table.errors.push_back(fmt::format("{}; the built-in waves are used", error));
        return table;
    }
    // Messages carry the file's name without its folder.
    return Parse(*text, file.filename().string());
}

WaveTable WaveTable::LoadDefault() {
    WaveTable table = Load(BlockDatabase::AssetsFolder() / "waves.json");
    // The errors are logged but also stay in the returned table, for callers that want to look at
    // them.
    for (const std::string& e : table.errors) engine::Debug::LogError(e);
    return table;
}

namespace {

// Shared by both managers through their common base. The groups are copied, so the nextRunTime
// stamps a sector writes never reach the table. The new groupsToSpawn counts from the next
// InitialiseNewSector, which loads groupsLeft from it.
void Apply(const SpawnerWaves& waves, SpawningFramework::SpawningManager& spawner) {
    spawner.type = waves.type;
    spawner.groupsToSpawn = waves.groupsToSpawn;
    spawner.groups = waves.groups;
}

// The deviations stay at 0, which makes the interval fixed. The custom value runs from its default
// of 1 for an unskilled player to 1.5 for a fully skilled one.
SpawnInstruction Creatures(AnimalType kind, float duration, float unskilledInterval, float skilledInterval) {
    SpawnInstruction i;
    i.type = kind;
    i.minInstructionDuration = i.maxInstructionDuration = duration;
    i.minSpawnInterval = unskilledInterval;
    i.maxSpawnInterval = skilledInterval;
    i.maxCustomValue = 1.5f;
    return i;
}

}  // namespace

// Beyond the shared part the night takes a distance curve, while the horde overload takes a spawn
// chance instead.
void WaveTable::ApplyTo(EnemySpawnManager& spawner) const {
    Apply(night, spawner);
    spawner.minSpawnDistance = night.minSpawnDistance;
    spawner.maxSpawnDistance = night.maxSpawnDistance;
    spawner.spawnDistanceCurve = night.spawnDistanceCurve;
}

void WaveTable::ApplyTo(EnemyHordeSpawnManager& spawner) const {
    Apply(horde, spawner);
    spawner.minSpawnDistance = horde.minSpawnDistance;
    spawner.maxSpawnDistance = horde.maxSpawnDistance;
    spawner.spawnChance = horde.spawnChance;
}

SpawnerWaves WaveTable::DefaultNight() {
    // Zombies through the night, more often for a skilled player.
    SpawnerWaves waves;
    WaveGroup group;
    group.name = "Built-in night";
    Wave wave;
    wave.name = "Zombies";
    wave.paddingTime = 2.0f;
    // 240 s at 8 s is 30 zombies for an unskilled player, and at 4 s it is 60 for a fully skilled
    // one. With the padding, the unskilled player's first comes after 10 s.
    wave.spawnInstructions.push_back(Creatures(AnimalType::Zombie, 240.0f, 8.0f, 4.0f));
    group.waves.push_back(wave);
    waves.groups.push_back(group);
    return waves;
}

SpawnerWaves WaveTable::DefaultHorde() {
    SpawnerWaves waves;
    WaveGroup group;
    group.name = "Built-in horde";
    Wave wave;
    wave.name = "Horde";
    wave.type = WaveOrder::SpawnSimultaneously;
    // This, not the instruction's own 20 s, bounds the fixed interval. At 2 s it gives 10 zombies,
    // the last at 20 s; at 1.5 s it gives 13, the last at 19.5 s. The padding of 3 s comes before
    // all of these.
    wave.totalWaveTime = 20.0f;
    wave.paddingTime = 3.0f;
    wave.spawnInstructions.push_back(Creatures(AnimalType::Zombie, 20.0f, 2.0f, 1.5f));
    group.waves.push_back(wave);
    waves.groups.push_back(group);
    return waves;
}

}  // namespace Kestrovan
