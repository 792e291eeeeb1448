/*
 * Turns JSON text into particle settings for each weather kind and collects what it cannot use as
 * error texts. LoadDefault calls Load, which reads the file and hands its text to Parse; of these,
 * only LoadDefault logs the errors. Parse checks one entry at a time and copies it into the table
 * only when the whole entry is good, so one bad entry leaves the other kinds unaffected. For then
 * looks settings up by the numeric value of the kind.
 */
#include "streaming/WeatherTable.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace Kestrovan {
namespace {

using nlohmann::json;

// The position of a name is the index into the table's kinds, and For reads that index from the
// WeatherKind value, so the order here has to follow the enum.
constexpr std::array<std::string_view, WeatherTable::KindCount> KindNames{"None", "Raining", "Snowing"};

// One float setting: its JSON key, the inclusive range checked before narrowing to float, and the
// member it is stored in.
struct NumberField {
    std::string_view name;
    double min;
    double max;
    float WeatherParticles::*target;
};

// ParseEntry demands every row listed here and IsKnownField accepts it, so adding a row makes that
// field both known and required. An entry without it is then refused as a whole.
constexpr NumberField NumberFields[] = {
    {"rateOverTime", 0.0, 10000.0, &WeatherParticles::rateOverTime},
    {"startLifetime", 0.01, 60.0, &WeatherParticles::startLifetime},
    {"startSpeed", 0.0, 100.0, &WeatherParticles::startSpeed},
    {"startSize", 0.001, 10.0, &WeatherParticles::startSize},
    {"gravityModifier", -10.0, 10.0, &WeatherParticles::gravityModifier},
    {"coneAngle", 0.0, 180.0, &WeatherParticles::coneAngle},
    {"height", -256.0, 256.0, &WeatherParticles::height},
    {"spread", 0.0, 256.0, &WeatherParticles::spread},
};
constexpr std::int32_t MaxParticlesLimit = 100000;

// The two fields named here are not plain floats and have their own code in ParseEntry. Another
// field of that sort must be added to this test too, or ParseEntry reports it as unknown.
bool IsKnownField(std::string_view key) {
    if (key == "colour" || key == "maxParticles") return true;
    for (const NumberField& field : NumberFields) {
        if (field.name == key) return true;
    }
    return false;
}

// Fills entry from value; on the first problem returns its text (naming the field).
std::optional<std::string> ParseEntry(const json& value, WeatherParticles& entry) {
    if (!value.is_object()) return fmt::format("expected an object, found {}", value.type_name());
    // Unknown keys are looked for before missing ones, so a misspelling is reported under the name
    // the file uses: "spred" gives "field 'spred': unknown field" instead of a missing 'spread'.
    for (const auto& [key, ignored] : value.items()) {
        if (!IsKnownField(key)) return fmt::format("field '{}': unknown field", key);
    }
    for (const NumberField& field : NumberFields) {
        const auto found = value.find(std::string(field.name));
        if (found == value.end()) return fmt::format("field '{}': missing", field.name);
        if (!found->is_number()) return fmt::format("field '{}': expected a number, found {}", field.name, found->type_name());
        const double number = found->get<double>();
        // Both comparisons are false for NaN, so the range test alone would let it through;
        // isfinite catches it.
        if (!std::isfinite(number) || number < field.min || number > field.max) {
            return fmt::format("field '{}': {} is outside [{}, {}]", field.name, number, field.min, field.max);
        }
        entry.*field.target = static_cast<float>(number);
    }
    const auto maxParticles = value.find("maxParticles");
    if (maxParticles == value.end()) return std::string("field 'maxParticles': missing");
    // A number written as 200.0 is stored by the JSON library as floating point and is refused
    // here, while 200 passes.
    if (!maxParticles->is_number_integer()) {
        return fmt::format("field 'maxParticles': expected a whole number, found {}", maxParticles->type_name());
    }
    // Read as 64 bits so that a count such as 3000000000 reaches the range check unchanged;
    // narrowing it first could turn it into a different number.
    const auto count = maxParticles->get<std::int64_t>();
    if (count < 1 || count > MaxParticlesLimit) {
        return fmt::format("field 'maxParticles': {} is outside [1, {}]", count, MaxParticlesLimit);
    }
    entry.maxParticles = static_cast<std::int32_t>(count);
    const auto colour = value.find("colour");
    if (colour == value.end()) return std::string("field 'colour': missing");
    if (!colour->is_array() || (colour->size() != 3 && colour->size() != 4)) {
        return std::string("field 'colour': expected 3 or 4 numbers (red, green, blue, alpha)");
    }
    // Alpha starts at 1, so a colour of three numbers is opaque: [0.5, 0.5, 0.5] becomes (0.5,
    // 0.5, 0.5, 1).
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < colour->size(); ++i) {
        const json& channel = (*colour)[i];
        if (!channel.is_number() || !std::isfinite(channel.get<double>()) || channel.get<double>() < 0.0 ||
            channel.get<double>() > 1.0) {
            return fmt::format("field 'colour': element {} is not a number in [0, 1]", i);
        }
        channels[i] = channel.get<float>();
    }
    entry.colour = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return std::nullopt;
}

}  // namespace

std::array<WeatherParticles, WeatherTable::KindCount> WeatherTable::Defaults() {
    // The braces zero the settings that have no initialiser of their own; the slot for None is not
    // filled in below.
    std::array<WeatherParticles, KindCount> kinds{};
    kinds[static_cast<std::size_t>(WeatherKind::Raining)] = {
        .rateOverTime = 40.0f, .startLifetime = 1.5f, .startSpeed = 14.0f, .startSize = 0.06f,
        .colour = engine::Color(0.62f, 0.7f, 0.85f, 0.6f), .gravityModifier = 0.5f, .maxParticles = 200,
        .coneAngle = 4.0f, .height = 12.0f, .spread = 8.0f};
    kinds[static_cast<std::size_t>(WeatherKind::Snowing)] = {
        .rateOverTime = 20.0f, .startLifetime = 12.0f, .startSpeed = 2.0f, .startSize = 0.12f,
        .colour = engine::Color(0.97f, 0.97f, 1.0f, 0.9f), .gravityModifier = 0.01f, .maxParticles = 300,
        .coneAngle = 20.0f, .height = 12.0f, .spread = 8.0f};
    return kinds;
}

const WeatherParticles& WeatherTable::For(WeatherKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    // A kind value beyond the table falls back to slot 0, so the index stays in range. The
    // reference points into this table and is valid only as long as the table is.
    return kinds[index < KindCount ? index : 0];
}

WeatherTable WeatherTable::Parse(std::string_view text, std::string_view fileName) {
    WeatherTable table;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        table.errors.push_back(fmt::format("{}: not valid JSON: {}; the built-in weather is used", fileName, e.what()));
        return table;
    }
    if (!root.is_object()) {
        table.errors.push_back(fmt::format("{}: expected an object of weather kinds, found {}", fileName, root.type_name()));
        return table;
    }
    for (const auto& [name, value] : root.items()) {
        std::size_t kind = 0;
        // The search starts at 1, which leaves 0 to mean "no match". That is why an entry called
        // "None" is refused like an unknown name, and so is "raining", because the comparison is
        // case-sensitive.
        for (std::size_t k = 1; k < KindCount; ++k) {
            if (KindNames[k] == name) kind = k;
        }
        if (kind == 0) {
            table.errors.push_back(fmt::format("{}: entry '{}': not a weather kind with particles (Raining, Snowing)",
                                               fileName, name));
            continue;
        }
        // ParseEntry writes fields as it goes and may stop halfway, so it works on a local entry;
        // the table's slot is assigned only after success.
        WeatherParticles entry;
        if (auto problem = ParseEntry(value, entry)) {
            table.errors.push_back(
                fmt::format("{}: entry '{}': {}; the built-in {} is used", fileName, name, *problem, name));
            continue;
        }
        table.kinds[kind] = entry;
    }
    return table;
}

WeatherTable WeatherTable::Load(const std::filesystem::path& file) {
    const auto text = engine::Files::ReadAllText(file);
    if (!text) {
        WeatherTable table;
        table.errors.push_back(
            fmt::format("{}: cannot be read: {}; the built-in weather is used", file.string(), text.error()));
        return table;
    }
    return Parse(*text, file.string());
}

WeatherTable WeatherTable::LoadDefault() {
    WeatherTable table = Load(BlockDatabase::AssetsFolder() / "weather.json");
    // The errors stay in the returned table after logging, so a caller can still read them.
    for (const std::string& error : table.errors) engine::Debug::LogError(error);
    return table;
}

}  // namespace Kestrovan
