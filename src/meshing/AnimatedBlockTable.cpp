#include "meshing/AnimatedBlockTable.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "blocks/BlockDatabase.h"
#include "blocks/BlockTableLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace Kestrovan {
namespace {

using nlohmann::json;

// A frame shown for longer than this is an authoring slip, not an animation.
constexpr double MaxFrameTime = 60.0;

bool ParseEntry(const std::string& name, const json& value, std::string_view fileName,
                std::span<const std::string> textureNames, AnimatedBlockEntry& entry,
                std::vector<std::string>& errors) {
    const std::string context = fmt::format("{}: entry '{}'", fileName, name);
    auto fail = [&](std::string_view field, std::string_view problem) {
        errors.push_back(fmt::format("{}: field '{}': {}", context, field, problem));
        return false;
    };
    if (!value.is_object()) {
        errors.push_back(fmt::format("{}: expected an object, found {}", context, value.type_name()));
        return false;
    }
    for (const auto& [key, ignored] : value.items()) {
        if (key != "textures" && key != "frameTime") return fail(key, "unknown field");
    }
    entry.templateName = name;

    const auto textures = value.find("textures");
    if (textures == value.end()) return fail("textures", "missing");
    if (!textures->is_array() || textures->empty()) return fail("textures", "expected a list of texture names");
    for (std::size_t i = 0; i < textures->size(); ++i) {
        const json& tile = (*textures)[i];
        if (!tile.is_string()) {
            return fail("textures", fmt::format("element {}: expected a texture name, found {}", i, tile.type_name()));
        }
        const auto found = std::find(textureNames.begin(), textureNames.end(), tile.get<std::string>());
        if (found == textureNames.end()) {
            return fail("textures", fmt::format("unknown texture '{}'", tile.get<std::string>()));
        }
        entry.textureIndexes.push_back(static_cast<std::int32_t>(found - textureNames.begin()));
    }

    const auto frameTime = value.find("frameTime");
    if (frameTime == value.end()) return fail("frameTime", "missing");
    if (!frameTime->is_number()) return fail("frameTime", fmt::format("expected a number, found {}", frameTime->type_name()));
    const double seconds = frameTime->get<double>();
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > MaxFrameTime) {
        return fail("frameTime", fmt::format("{} is outside (0, {}] seconds", seconds, MaxFrameTime));
    }
    entry.frameAnimationTime = static_cast<float>(seconds);
    return true;
}

}  // namespace

const AnimatedBlockEntry* AnimatedBlockTable::Find(std::string_view templateName) const {
    for (const auto& entry : entries) {
        if (entry.templateName == templateName) return &entry;
    }
    return nullptr;
}

AnimatedBlockTable AnimatedBlockTable::Parse(std::string_view text, std::string_view fileName,
                                             std::span<const std::string> textureNames) {
    AnimatedBlockTable table;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        table.errors.push_back(fmt::format("{}: not valid JSON: {}", fileName, e.what()));
        return table;
    }
    if (!root.is_object()) {
        table.errors.push_back(fmt::format("{}: expected an object of templates, found {}", fileName, root.type_name()));
        return table;
    }
    for (const auto& [name, value] : root.items()) {
        AnimatedBlockEntry entry;
        if (ParseEntry(name, value, fileName, textureNames, entry, table.errors)) {
            table.entries.push_back(std::move(entry));
        }
    }
    return table;
}

AnimatedBlockTable AnimatedBlockTable::Load(const std::filesystem::path& file,
                                            std::span<const std::string> textureNames) {
    const auto text = engine::Files::ReadAllText(file);
    if (!text) {
        AnimatedBlockTable table;
        table.errors.push_back(fmt::format("{}: cannot be read: {}", file.string(), text.error()));
        return table;
    }
    return Parse(*text, file.string(), textureNames);
}

AnimatedBlockTable AnimatedBlockTable::LoadDefault() {
    const std::filesystem::path assets = BlockDatabase::AssetsFolder();
    std::string textureError;
    const auto names = BlockTableLoader::LoadTextureNames(assets / "textures.json", textureError);
    AnimatedBlockTable table = Load(assets / "animated_blocks.json", names);
    if (!textureError.empty()) table.errors.insert(table.errors.begin(), textureError);
    for (const std::string& error : table.errors) engine::Debug::LogError(error);
    return table;
}

}  // namespace Kestrovan
