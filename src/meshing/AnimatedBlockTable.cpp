/*
 * Turns a JSON object keyed by template name into a list of animations whose texture names have
 * become layer numbers. Loading reads the file and hands its text to the parser, which checks one
 * entry at a time and keeps those without an error. Problems are gathered as texts in the table
 * instead of being thrown, so one bad entry does not cost the others. A file that cannot be read
 * or parsed gives an empty table with its error.
 */
#include "meshing/AnimatedBlockTable.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "blocks/BlockDatabase.h"
#include "blocks/BlockTableLoader.h"
#include "engine/core/Debug.h"

namespace Kestrovan {
namespace {

using nlohmann::json;

// A frame shown for longer than this is an authoring slip, not an animation.
constexpr double MaxFrameTime = 60.0;

constexpr std::string_view LeftOut = "the entry is left out";

// Every problem of the entry is recorded; true when it is whole.
bool ReadEntry(AssetReader& r, std::span<const std::string> textureNames, AnimatedBlockEntry& entry) {
    if (const json* textures = r.Get("textures", true)) {
        if (!textures->is_array() || textures->empty()) {
            r.Error("textures", "expected a list of texture names");
        } else {
            for (std::size_t i = 0; i < textures->size(); ++i) {
                const json& tile = (*textures)[i];
                if (!tile.is_string()) {
                    r.Error("textures", fmt::format("element {}: expected a texture name, found {}", i,
                                                    AssetReader::KindOf(tile)));
                    // The first bad element ends the list, so it yields one error, but the frame
                    // time is still checked afterwards.
                    break;
                }
                const auto found =
                    std::find(textureNames.begin(), textureNames.end(), tile.get<std::string>());
                if (found == textureNames.end()) {
                    r.Error("textures", fmt::format("unknown texture '{}'", tile.get<std::string>()));
                    break;
                }
                // The layer is the position in textureNames: with the names stone, waterA, waterB,
                // the texture waterB becomes 2. Reordering that list therefore changes the layers,
                // and a name listed twice resolves to its first position.
                entry.textureIndexes.push_back(static_cast<std::int32_t>(found - textureNames.begin()));
            }
        }
    }
    // The reader's ranges are closed; a frame must last some time.
    if (const json* frameTime = r.Get("frameTime", true)) {
        if (!frameTime->is_number()) {
            r.Error("frameTime", fmt::format("expected a number, found {}", AssetReader::KindOf(*frameTime)));
        } else {
            const double seconds = frameTime->get<double>();
            // The finite test is needed because NaN would pass both comparisons. Exactly 60 is
            // accepted, 0 is not.
            if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > MaxFrameTime) {
                r.Error("frameTime", fmt::format("{} is outside (0, {}] seconds", seconds, MaxFrameTime));
            } else {
                entry.frameAnimationTime = static_cast<float>(seconds);
            }
        }
    }
    // Has to run before failed() is read, so that an error it reports also drops the entry.
    r.RejectUnknownKeys();
    return !r.failed();
}

}  // namespace

// The pointer leads into entries, so it is good only while the table lives and the list is
// unchanged.
const AnimatedBlockEntry* AnimatedBlockTable::Find(std::string_view templateName) const {
    for (const auto& entry : entries) {
        if (entry.templateName == templateName) return &entry;
    }
    return nullptr;
}

AnimatedBlockTable AnimatedBlockTable::Parse(std::string_view text, std::string_view fileName,
                                             std::span<const std::string> textureNames) {
    AnimatedBlockTable table;
    std::string error;
    const auto root = AssetReader::ParseDocument(text, fileName, error);
    if (!root) {
        table.errors.push_back(std::move(error));
        return table;
    }
    if (!root->is_object()) {
        table.errors.push_back(fmt::format("{}: expected an object of templates, found {}", fileName,
                                           AssetReader::KindOf(*root)));
        return table;
    }
    for (const auto& [name, value] : root->items()) {
        const std::string context = AssetReader::KeyedEntryContext(fileName, name);
        if (!value.is_object()) {
            table.errors.push_back(fmt::format("{}: expected an object, found {}; {}", context,
                                               AssetReader::KindOf(value), LeftOut));
            continue;
        }
        AssetReader r(value, context, table.errors, std::string(LeftOut));
        AnimatedBlockEntry entry;
        entry.templateName = name;
        // A failed entry may be half filled, for example with the textures before the bad one, so
        // it is dropped whole.
        if (ReadEntry(r, textureNames, entry)) table.entries.push_back(std::move(entry));
    }
    return table;
}

AnimatedBlockTable AnimatedBlockTable::Load(const std::filesystem::path& file,
                                            std::span<const std::string> textureNames) {
    std::string error;
    const auto text = AssetReader::ReadFile(file, error);
    if (!text) {
        AnimatedBlockTable table;
        table.errors.push_back(std::move(error));
        return table;
    }
    return Parse(*text, file.string(), textureNames);
}

AnimatedBlockTable AnimatedBlockTable::LoadDefault() {
    const std::filesystem::path assets = BlockDatabase::AssetsFolder();
    std::string textureError;
    const auto names = BlockTableLoader::LoadTextureNames(assets / "textures.json", textureError);
    AnimatedBlockTable table = Load(assets / "animated_blocks.json", names);
    // Goes to the front so that the log shows a failed tile list before any unknown texture errors
    // that follow from it.
    if (!textureError.empty()) table.errors.insert(table.errors.begin(), textureError);
    for (const std::string& error : table.errors) engine::Debug::LogError(error);
    return table;
}

}  // namespace Kestrovan
