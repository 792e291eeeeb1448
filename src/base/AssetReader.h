#pragma once
// Reads the authored JSON tables under assets/. Every problem becomes one line naming the file,
// the entry and the field ("blocks.json: entry 6 (Stone): field 'maxStackCount': 1000 is outside
// 0..999"), and every key an object holds must have been asked for, so a misspelt key is reported
// instead of silently keeping its default. The reader only records problems; what a broken
// entry falls back to (a fallback definition, the defaults, a built-in table) is the caller's
// choice, and only that entry pays for it.
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace Kestrovan {

class AssetReader {
public:
    using json = nlohmann::json;

    // context names the object in every error ("blocks.json: entry 6 (Stone)"); outcome, when
    // given, is appended to the errors of the typed readers ("keeping the default").
    AssetReader(const json& object, std::string context, std::vector<std::string>& errors,
                std::string outcome = {});

    // The whole text of a file; none and "<file>: cannot be opened".
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);
    // The parsed document; none and "<fileName>: not valid JSON: ..." when it does not parse.
    static std::optional<json> ParseDocument(std::string_view text, std::string_view fileName,
                                             std::string& error);
    // "<fileName>: entry 6 (Stone)", or "<fileName>: entry 6" without a name.
    static std::string EntryContext(std::string_view fileName, std::size_t index, std::string_view name = {});
    // "<fileName>: entry 'Water'", for tables keyed by name: the parsed object keeps no authored
    // order, so a position would point at the wrong line.
    static std::string KeyedEntryContext(std::string_view fileName, std::string_view key);
    // The JSON kind of a value for messages: "string", "number", "object"...
    static std::string KindOf(const json& value) { return value.type_name(); }

    const json& object() const { return source; }
    const std::string& context() const { return where; }
    bool Has(const char* key) const { return source.contains(key); }
    bool failed() const { return failures > 0; }

    // Records "<context>: field '<field>': <problem>; <fix>" (the reader's outcome unless a fix
    // is given here).
    void Error(std::string_view field, std::string_view problem, std::string_view fix = {});

    // The value, or none (and an error when required) when the key is absent. Marks the key as
    // known either way.
    const json* Get(const char* key, bool required = false);
    // Marks a key read some other way as known.
    void Accept(const char* key) { used.insert(key); }

    void Bool(const char* key, bool& target);
    // Whole numbers must be integers in [min, max]; others finite numbers in [min, max].
    template <class T>
    requires std::is_arithmetic_v<T> &&
        (!std::same_as<T, bool>)void Number(const char* key, T& target,
                                            std::type_identity_t<T> min = std::numeric_limits<T>::lowest(),
                                            std::type_identity_t<T> max = std::numeric_limits<T>::max());
    void String(const char* key, std::string& target);
    // A name, turned into a value by parse (an enumeration's TryParse).
    template <class E, class Parse>
    void Enum(const char* key, E& target, Parse parse, bool required = false);
    // [x, y, z].
    void Vector(const char* key, glm::vec3& target);
    // [r, g, b] or [r, g, b, a], channels 0..1; alpha defaults to 1.
    void Colour(const char* key, engine::Color& target);
    // A list of minCount to out.size() finite numbers into out; false (with the error) otherwise.
    bool Floats(const json& value, std::string_view field, std::span<float> out, std::size_t minCount);
    // A list whose elements convert (a function json -> optional<T>); a bad element is named and
    // the whole field keeps its value.
    template <class T, class Convert>
    void Array(const char* key, std::vector<T>& target, Convert convert);

    // Every key of the object must have been asked for: "field 'x': unknown field", with the
    // fix or the reader's outcome.
    void RejectUnknownKeys(std::string_view fix = {});
    // The same for the top level of a file: "unknown section 'x'".
    void RejectUnknownSections();

private:
    const json& source;
    std::string where;
    std::vector<std::string>& errors;
    std::string outcome;
    std::set<std::string, std::less<>> used;
    int failures = 0;
};

template <class T>
requires std::is_arithmetic_v<T> &&
    (!std::same_as<T, bool>)void AssetReader::Number(const char* key, T& target, std::type_identity_t<T> min,
                                                     std::type_identity_t<T> max) {
    const json* v = Get(key);
    if (!v) return;
    if constexpr (std::is_integral_v<T>) {
        if (!v->is_number_integer())
            return Error(key, fmt::format("expected an integer, found {}", KindOf(*v)));
        const auto n = v->get<std::int64_t>();
        if (n < static_cast<std::int64_t>(min) || n > static_cast<std::int64_t>(max))
            return Error(key, fmt::format("{} is outside {}..{}", n, min, max));
        target = static_cast<T>(n);
    } else {
        if (!v->is_number()) return Error(key, fmt::format("expected a number, found {}", KindOf(*v)));
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < static_cast<double>(min) || d > static_cast<double>(max))
            return Error(key, fmt::format("{} is outside {}..{}", d, min, max));
        target = static_cast<T>(d);
    }
}

template <class E, class Parse>
void AssetReader::Enum(const char* key, E& target, Parse parse, bool required) {
    const json* v = Get(key, required);
    if (!v) return;
    if (!v->is_string()) return Error(key, fmt::format("expected a name, found {}", KindOf(*v)));
    const auto parsed = parse(v->get<std::string>());
    if (!parsed) return Error(key, fmt::format("unknown value '{}'", v->get<std::string>()));
    target = *parsed;
}

template <class T, class Convert>
void AssetReader::Array(const char* key, std::vector<T>& target, Convert convert) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_array()) return Error(key, fmt::format("expected a list, found {}", KindOf(*v)));
    std::vector<T> values;
    for (std::size_t k = 0; k < v->size(); ++k) {
        std::optional<T> item = convert((*v)[k]);
        if (!item) return Error(key, fmt::format("element {} has the wrong kind", k));
        values.push_back(std::move(*item));
    }
    target = std::move(values);
}

}  // namespace Kestrovan
