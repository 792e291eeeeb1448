/*
 * Fills a table with one default row per tree type and replaces rows with those from a JSON file
 * that pass the checks. Load reads the file and passes its text to Parse, which falls back to the
 * default rows where the file is unusable. The index of a row is its TreeType value, which the
 * constructor sets up and both Parse and Row rely on. Problems with single rows are gathered in
 * one list and logged at the end, in the order they were found.
 */
#include "generation/decoration/TreeTable.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "base/AssetReader.h"
#include "engine/core/Debug.h"

namespace Kestrovan::Generators {
namespace {

using nlohmann::json;

// Holds because Parse reads each entry into a separate TreeRow and drops it when ReadRow fails.
constexpr std::string_view KeepsDefaultRow = "keeping the built-in row";

// Names match exactly, case included. Last has no name here, so a file cannot select it.
constexpr std::optional<LeafShape> ParseLeafShape(std::string_view name) {
    if (name == "Sphere") return LeafShape::Sphere;
    if (name == "Cube") return LeafShape::Cube;
    if (name == "Pyramid") return LeafShape::Pyramid;
    if (name == "ThinPyramid") return LeafShape::ThinPyramid;
    if (name == "CustomShape") return LeafShape::CustomShape;
    return std::nullopt;
}

// Reads 64 bits first so that a huge number fails the range test instead of being narrowed into
// it. 3.0 is refused, as JSON does not store it as an integer.
std::optional<int> AsWidth(const json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const auto n = v.get<std::int64_t>();
    if (n < 1 || n > 64) return std::nullopt;
    return static_cast<int>(n);
}

// The row's fields; false when any of them is unusable.
bool ReadRow(AssetReader& r, TreeRow& row) {
    // Parse has already read the type; accepting it here keeps RejectUnknownKeys from reporting
    // it.
    r.Accept("type");
    r.Enum("woodType", row.woodType, ParseBlockType);
    r.Enum("leafType", row.leafType, ParseBlockType);
    r.Enum("alternateWoodType", row.alternateWoodType, ParseBlockType);
    r.Enum("alternateLeafType", row.alternateLeafType, ParseBlockType);
    // A tree taller or wider than a chunk is a typing error, not a design.
    r.Number("minHeight", row.minHeight, 0, 64);
    r.Number("maxHeight", row.maxHeight, 0, 64);
    r.Number("minWidth", row.minWidth, 1, 8);
    r.Number("maxWidth", row.maxWidth, 1, 8);
    r.Number("minLeafRange", row.minLeafRange, 0, 32);
    r.Number("maxLeafRange", row.maxLeafRange, 0, 32);
    r.Number("alternateWoodChance", row.alternateWoodChance, 0.0f, 1.0f);
    r.Number("alternateLeafChance", row.alternateLeafChance, 0.0f, 1.0f);
    r.Enum("leafShape", row.leafShape, ParseLeafShape);
    r.Array("customShapeInstructions", row.customShapeInstructions.data, AsWidth);
    r.Bool("cutCorners", row.cutCorners);
    // Compared only after both ends are read. A reversed pair fails the whole row, so Generate can
    // interpolate from min to max.
    if (row.minHeight > row.maxHeight) r.Error("minHeight", "is above maxHeight");
    if (row.minWidth > row.maxWidth) r.Error("minWidth", "is above maxWidth");
    if (row.minLeafRange > row.maxLeafRange) r.Error("minLeafRange", "is above maxLeafRange");
    r.RejectUnknownKeys();
    return !r.failed();
}

}  // namespace

TreeTable::TreeTable() : rows(RowCount) {
    for (int t = 0; t < RowCount; ++t) rows[static_cast<std::size_t>(t)].type = static_cast<TreeType>(t);
}

TreeTable TreeTable::Load(const std::string& path) {
    std::string error;
    const auto text = AssetReader::ReadFile(path, error);
    if (!text) {
        engine::Debug::LogError(fmt::format("{}; using the built-in trees", error));
        return TreeTable();
    }
    return Parse(*text, path);
}

TreeTable TreeTable::Parse(std::string_view text, std::string_view fileName) {
    TreeTable table;
    std::string error;
    const auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document) {
        engine::Debug::LogError(fmt::format("{}; using the built-in trees", error));
        return table;
    }
    const json& root = *document;
    if (!root.is_object() || !root.contains("trees") || !root["trees"].is_array()) {
        engine::Debug::LogError(
            fmt::format("{}: expected an object with a \"trees\" list; using the built-in trees", fileName));
        return table;
    }
    std::vector<std::string> errors;
    AssetReader sections(root, std::string(fileName), errors);
    sections.Accept("trees");
    sections.RejectUnknownSections();
    std::vector<bool> seen(RowCount, false);
    const json& list = root["trees"];
    for (std::size_t k = 0; k < list.size(); ++k) {
        const json& entry = list[k];
        // The order matters: contains guards the lookup on a const object, and is_string guards
        // get, which throws on another type.
        const bool named = entry.is_object() && entry.contains("type") && entry["type"].is_string();
        const std::string name = named ? entry["type"].get<std::string>() : std::string();
        const auto type = Biomes::ParseTreeType(name);
        if (!entry.is_object() || !type) {
            errors.push_back(fmt::format("{}: needs a \"type\" naming a tree type; entry skipped",
                                         AssetReader::EntryContext(fileName, k, name)));
            continue;
        }
        const auto index = static_cast<std::size_t>(*type);
        if (seen[index]) {
            errors.push_back(fmt::format("{}: a second row for {}; entry skipped",
                                         AssetReader::EntryContext(fileName, k, name), name));
            continue;
        }
        // Marked before the fields are read, so a bad row still counts as seen: a later row for
        // the same type is skipped, and the type is not reported as missing.
        seen[index] = true;
        TreeRow row;
        row.type = *type;
        AssetReader r(entry, AssetReader::EntryContext(fileName, k, name), errors,
                      std::string(KeepsDefaultRow));
        if (ReadRow(r, row)) table.rows[index] = std::move(row);
    }
    for (int t = 0; t < RowCount; ++t) {
        if (!seen[static_cast<std::size_t>(t)]) {
            errors.push_back(fmt::format("{}: no row for tree type {}; using the built-in row", fileName,
                                         Biomes::TreeTypeNames.ToString(static_cast<TreeType>(t))));
        }
    }
    for (const std::string& line : errors) engine::Debug::LogError(line);
    return table;
}

const TreeRow& TreeTable::Row(TreeType type) const {
    const auto index = static_cast<std::size_t>(type);
    // A negative value becomes a huge index in the cast, so this one test covers both ends.
    if (index < rows.size()) return rows[index];
    return rows.front();
}

}  // namespace Kestrovan::Generators
