/*
 * Loads the weather particle looks from JSON on top of built-in ones. LoadDefault calls Load,
 * which reads the file and passes its text to Parse. A table starts out filled with Defaults, and
 * Parse replaces a kind only once its entry has been read whole, so callers get a usable look for
 * each kind whatever fails. Problems collect in the table's errors, and only LoadDefault logs
 * them.
 */
#include "gameplay/WeatherTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"

namespace Kestrovan {
namespace {

using nlohmann::json;

// A name's position is its index into kinds, so the order must follow WeatherKind.
constexpr std::array<std::string_view, WeatherTable::KindCount> KindNames{"None", "Raining", "Snowing"};
constexpr std::string_view BuiltInWeather = "the built-in weather is used";

// Pairs a JSON key and its accepted range with the member it fills, so ReadEntry can handle the
// float fields in one loop.
struct NumberField {
    const char* name;
    float min;
    float max;
    float WeatherParticles::*target;
};

// A new required float needs only a row here, plus its value in Defaults. Lifetime and size have
// lower bounds above 0.
constexpr NumberField NumberFields[] = {
    {"rateOverTime", 0.0f, 10000.0f, &WeatherParticles::rateOverTime},
    {"startLifetime", 0.01f, 60.0f, &WeatherParticles::startLifetime},
    {"startSpeed", 0.0f, 100.0f, &WeatherParticles::startSpeed},
    {"startSize", 0.001f, 10.0f, &WeatherParticles::startSize},
    {"gravityModifier", -10.0f, 10.0f, &WeatherParticles::gravityModifier},
    {"coneAngle", 0.0f, 180.0f, &WeatherParticles::coneAngle},
    {"height", -256.0f, 256.0f, &WeatherParticles::height},
    {"spread", 0.0f, 256.0f, &WeatherParticles::spread},
};
constexpr std::int32_t MaxParticlesLimit = 100000;

// Every field is required; each problem is recorded. True when the entry is whole.
bool ReadEntry(AssetReader& r, WeatherParticles& entry) {
    // Does not stop at a bad field, so one load reports the problems of the whole entry.
    for (const NumberField& field : NumberFields) {
        if (r.Get(field.name, true)) r.Number(field.name, entry.*field.target, field.min, field.max);
    }
    if (r.Get("maxParticles", true)) r.Number("maxParticles", entry.maxParticles, 1, MaxParticlesLimit);
    if (r.Get("colour", true)) r.Colour("colour", entry.colour);
    // Optional: older tables draw square flakes.
    if (r.Get("streak")) r.Number("streak", entry.streak, 0.0f, 1.0f);
    // Comes before failed() is read, so that unknown keys count against the entry too.
    r.RejectUnknownKeys();
    return !r.failed();
}

}  // namespace

// The particle caps leave room for the steady count, rate times lifetime: rain keeps about 320 x 3
// = 960 alive under its 1200, snow 20 x 12 = 240 under its 300. Snow sets no streak and so keeps
// 0, drawn as squares.
std::array<WeatherParticles, WeatherTable::KindCount> WeatherTable::Defaults() {
    std::array<WeatherParticles, KindCount> kinds{};
    kinds[static_cast<std::size_t>(WeatherKind::Raining)] = {
        .rateOverTime = 320.0f,
        .startLifetime = 3.0f,
        .startSpeed = 14.0f,
        .startSize = 0.06f,
        .colour = engine::Color(0.5f, 0.55f, 0.65f, 0.75f),
        .gravityModifier = 0.5f,
        .maxParticles = 1200,
        .coneAngle = 4.0f,
        .height = 12.0f,
        .spread = 8.0f,
        .streak = 0.06f};
    kinds[static_cast<std::size_t>(WeatherKind::Snowing)] = {
        .rateOverTime = 20.0f,
        .startLifetime = 12.0f,
        .startSpeed = 2.0f,
        .startSize = 0.12f,
        .colour = engine::Color(0.97f, 0.97f, 1.0f, 0.9f),
        .gravityModifier = 0.01f,
        .maxParticles = 300,
        .coneAngle = 20.0f,
        .height = 12.0f,
        .spread = 8.0f};
    return kinds;
}

const WeatherParticles& WeatherTable::For(WeatherKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    // A value outside the table falls back to entry 0 instead of reading past the array; a
    // negative one turns into a huge index and lands there too.
    return kinds[index < KindCount ? index : 0];
}

WeatherTable WeatherTable::Parse(std::string_view text, std::string_view fileName) {
    WeatherTable table;
    std::string error;
    const auto root = AssetReader::ParseDocument(text, fileName, error);
    if (!root) {
        table.errors.push_back(fmt::format("{}; {}", error, BuiltInWeather));
        return table;
    }
    if (!root->is_object()) {
        table.errors.push_back(fmt::format("{}: expected an object of weather kinds, found {}; {}", fileName,
                                           AssetReader::KindOf(*root), BuiltInWeather));
        return table;
    }
    for (const auto& [name, value] : root->items()) {
        const std::string context = AssetReader::KeyedEntryContext(fileName, name);
        std::size_t kind = 0;
        // Starts at 1 so that 0 can mean "not found"; an entry named "None" is therefore rejected
        // like an unknown name.
        for (std::size_t k = 1; k < KindCount; ++k) {
            if (KindNames[k] == name) kind = k;
        }
        if (kind == 0) {
            table.errors.push_back(
                fmt::format("{}: not a weather kind with particles (Raining, Snowing)", context));
            continue;
        }
        const std::string fallback = fmt::format("the built-in {} is used", name);
        if (!value.is_object()) {
            table.errors.push_back(fmt::format("{}: expected an object, found {}; {}", context,
                                               AssetReader::KindOf(value), fallback));
            continue;
        }
        AssetReader r(value, context, table.errors, fallback);
        // Starts from the plain struct values, not the built-in look. An entry for Raining that
        // omits streak thus gets 0, not the built-in 0.06. Nothing reaches the table unless the
        // whole entry is good, so a look is never half authored and half built in.
        WeatherParticles entry;
        if (ReadEntry(r, entry)) table.kinds[kind] = entry;
    }
    return table;
}

WeatherTable WeatherTable::Load(const std::filesystem::path& file) {
    std::string error;
    const auto text = AssetReader::ReadFile(file, error);
    if (!text) {
        // An unreadable file still yields the complete built-in table, with one error to tell it
        // apart.
        WeatherTable table;
        table.errors.push_back(fmt::format("{}; {}", error, BuiltInWeather));
        return table;
    }
    return Parse(*text, file.string());
}

WeatherTable WeatherTable::LoadDefault() {
    WeatherTable table = Load(BlockDatabase::AssetsFolder() / "weather.json");
    for (const std::string& error : table.errors) engine::Debug::LogError(error);
    return table;
}

}  // namespace Kestrovan
