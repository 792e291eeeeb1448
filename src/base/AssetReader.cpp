/*
 * Reads typed fields from one JSON object and gathers a message for each problem instead of
 * stopping at the first. A getter looks its key up through Get, which marks it as used, and writes
 * its target only when the value passes, so otherwise the target keeps its former content. The
 * unknown-key checks compare the object with those marks, so they must run after the fields have
 * been read.
 */
#include "base/AssetReader.h"

#include "engine/core/Files.h"

namespace Kestrovan {

AssetReader::AssetReader(const json& object, std::string context, std::vector<std::string>& errors,
                         std::string outcome)
    : source(object), where(std::move(context)), errors(errors), outcome(std::move(outcome)) {}

std::optional<std::string> AssetReader::ReadFile(const std::filesystem::path& file, std::string& error) {
    auto text = engine::Files::ReadAllText(file);
    if (!text) {
        error = fmt::format("{}: cannot be opened", file.string());
        return std::nullopt;
    }
    return std::move(*text);
}

std::optional<nlohmann::json> AssetReader::ParseDocument(std::string_view text, std::string_view fileName,
                                                         std::string& error) {
    // The throwing form of parse is used because its exception text, which tells where the error
    // lies, goes into the message.
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        error = fmt::format("{}: not valid JSON: {}", fileName, e.what());
        return std::nullopt;
    }
}

std::string AssetReader::EntryContext(std::string_view fileName, std::size_t index, std::string_view name) {
    if (name.empty()) return fmt::format("{}: entry {}", fileName, index);
    return fmt::format("{}: entry {} ({})", fileName, index, name);
}

std::string AssetReader::KeyedEntryContext(std::string_view fileName, std::string_view key) {
    return fmt::format("{}: entry '{}'", fileName, key);
}

void AssetReader::Error(std::string_view field, std::string_view problem, std::string_view fix) {
    // A given fix replaces the reader's usual outcome. With problem 'missing' and outcome
    // 'skipped' the message ends in 'missing; skipped'; with both fix and outcome empty it stops
    // after the problem.
    const std::string_view after = fix.empty() ? std::string_view(outcome) : fix;
    if (after.empty()) {
        errors.push_back(fmt::format("{}: field '{}': {}", where, field, problem));
    } else {
        errors.push_back(fmt::format("{}: field '{}': {}; {}", where, field, problem, after));
    }
    ++failures;
}

const nlohmann::json* AssetReader::Get(const char* key, bool required) {
    // Marked before the value is judged, so a key of the wrong type isn't reported again as
    // unknown.
    used.insert(key);
    const auto it = source.find(key);
    if (it == source.end()) {
        if (required) Error(key, "missing");
        return nullptr;
    }
    return &*it;
}

void AssetReader::Bool(const char* key, bool& target) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_boolean()) return Error(key, fmt::format("expected true or false, found {}", KindOf(*v)));
    target = v->get<bool>();
}

void AssetReader::String(const char* key, std::string& target) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_string()) return Error(key, fmt::format("expected a name, found {}", KindOf(*v)));
    target = v->get<std::string>();
}

bool AssetReader::Floats(const json& v, std::string_view field, std::span<float> out, std::size_t minCount) {
    // A minCount below the size of out allows a short list; elements not given keep what the
    // caller put there.
    if (!v.is_array() || v.size() < minCount || v.size() > out.size()) {
        Error(field, minCount == out.size()
                         ? fmt::format("expected a list of {} numbers", out.size())
                         : fmt::format("expected a list of {} to {} numbers", minCount, out.size()));
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // An error here can leave out partly filled, which is why the callers pass a local array
        // and copy it only on success.
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
            Error(field, fmt::format("element {} is not a finite number", i));
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

void AssetReader::Vector(const char* key, glm::vec3& target) {
    const json* v = Get(key);
    if (!v) return;
    std::array<float, 3> f{};
    if (Floats(*v, key, f, 3)) target = {f[0], f[1], f[2]};
}

void AssetReader::Colour(const char* key, engine::Color& target) {
    const json* v = Get(key);
    if (!v) return;
    // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour.
    std::array<float, 4> f{0, 0, 0, 1};
    if (!Floats(*v, key, f, 3)) return;
    for (float c : f) {
        if (c < 0.0f || c > 1.0f) return Error(key, "channels must lie in 0..1");
    }
    target = {f[0], f[1], f[2], f[3]};
}

void AssetReader::RejectUnknownKeys(std::string_view fix) {
    // items() would also walk an array, giving its indexes as keys, and those would be reported as
    // unknown fields.
    if (!source.is_object()) return;
    for (const auto& [key, value] : source.items()) {
        if (!used.contains(key)) Error(key, "unknown field", fix);
    }
}

void AssetReader::RejectUnknownSections() {
    if (!source.is_object()) return;
    for (const auto& [key, value] : source.items()) {
        if (used.contains(key)) continue;
        errors.push_back(fmt::format("{}: unknown section '{}'", where, key));
        ++failures;
    }
}

}  // namespace Kestrovan
