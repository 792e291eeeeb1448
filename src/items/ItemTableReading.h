#pragma once
// Small readers shared by the item table files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "items/ItemEnums.h"

namespace Kestrovan::ItemTableReading {

// An enumeration's TryParse as a callable for AssetReader::Enum; Last is never a value.
template <class Names>
auto Parser(const Names& names) {
    return [&names](std::string_view name) {
        auto parsed = names.TryParse(name);
        if (parsed && name == "Last") parsed.reset();
        return parsed;
    };
}

inline void ReadBuffList(AssetReader& r, const char* key, std::vector<BuffType>& target) {
    r.Array(key, target, [](const nlohmann::json& v) -> std::optional<BuffType> {
        if (!v.is_string()) return std::nullopt;
        return Parser(BuffTypeNames)(v.get<std::string>());
    });
}

// The document, or none with "<file>: ..." in errors; the root must be an object.
inline std::optional<nlohmann::json> OpenDocument(std::string_view text, std::string_view fileName,
                                                  std::vector<std::string>& errors) {
    std::string error;
    auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document) {
        errors.push_back(error);
        return std::nullopt;
    }
    if (!document->is_object()) {
        errors.push_back(fmt::format("{}: expected an object at the top", fileName));
        return std::nullopt;
    }
    return document;
}

// Reads each object of a list with its own reader ("<file>: <section> entry 3"); bad entries are
// left out.
template <class Read>
void ForEachEntry(const nlohmann::json& list, std::string_view section, std::string_view fileName,
                  std::vector<std::string>& errors, Read read) {
    if (!list.is_array()) {
        errors.push_back(fmt::format("{}: section '{}' must be a list", fileName, section));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string context = fmt::format("{}: {} entry {}", fileName, section, i);
        if (!list[i].is_object()) {
            errors.push_back(fmt::format("{}: expected an object; left out", context));
            continue;
        }
        AssetReader r(list[i], context, errors, "left out");
        read(r);
    }
}

}  // namespace Kestrovan::ItemTableReading
