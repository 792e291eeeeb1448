#pragma once
// Reads the authored block table (assets/blocks.json) and the ordered texture tile list
// (assets/textures.json). Every problem is reported with the file, the entry and the field; an
// entry that cannot be used is replaced by a fallback definition of its type, so one bad entry
// costs only itself.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/Block.h"

namespace Kestrovan {

struct BlockTable {
    // Always one definition per type from Uncalculated to SprucePlank, type equal to index.
    std::vector<Block> blocks;
    // Empty when every entry loaded as authored.
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

class BlockTableLoader {
public:
    // Tile names in texture-array order; on failure an empty list and the reason in error.
    static std::vector<std::string> LoadTextureNames(const std::filesystem::path& file, std::string& error);
    static std::vector<std::string> ParseTextureNames(std::string_view json, std::string_view fileName,
                                                      std::string& error);

    static BlockTable Load(const std::filesystem::path& file, std::span<const std::string> textureNames);
    // fileName only labels the error texts.
    static BlockTable Parse(std::string_view json, std::string_view fileName,
                            std::span<const std::string> textureNames);

    // What a type gets when its entry is missing or broken: the defaults, nothing drawn for the
    // empty types, a plain solid cube for every other type so the world stays walkable.
    static Block FallbackDefinition(BlockType type);
};

}  // namespace Kestrovan
