/*
 * Builds a table of fallback definitions, then replaces it with the one parsed from the asset
 * files. Texture names load first, because block entries name their tiles and the loader turns
 * those names into layer numbers. Problems are logged and loading goes on.
 */
#include "blocks/BlockDatabase.h"

#include <string>

#include <fmt/format.h>

#include "BuildPaths.h"
#include "blocks/BlockTableLoader.h"
#include "engine/core/Debug.h"

namespace Kestrovan {

BlockDatabase::BlockDatabase() {
    blocks.reserve(BlockTypeCount);
    for (int i = 0; i < BlockTypeCount; ++i)
        blocks.push_back(BlockTableLoader::FallbackDefinition(static_cast<BlockType>(i)));
}

// Destroying a second database must not clear the pointer to the one now in use.
BlockDatabase::~BlockDatabase() {
    if (Instance == this) Instance = nullptr;
}

void BlockDatabase::Awake() {
    Instance = this;
}

void BlockDatabase::Start() {
    Instance = this;
}

bool BlockDatabase::Load(const std::filesystem::path& blocksFile, const std::filesystem::path& texturesFile) {
    std::string textureError;
    const std::vector<std::string> textureNames =
        BlockTableLoader::LoadTextureNames(texturesFile, textureError);
    if (!textureError.empty()) engine::Debug::LogError(textureError);

    BlockTable table = BlockTableLoader::Load(blocksFile, textureNames);
    for (const std::string& error : table.errors) engine::Debug::LogError(error);
    if (!table.ok()) {
        engine::Debug::LogError(fmt::format("{}: {} problem(s); broken entries use fallback definitions",
                                            blocksFile.string(), table.errors.size()));
    }
    // Swapped in even after errors, since the loader returns one definition per block type
    // regardless. References taken from GetBlock before this line dangle afterwards.
    blocks = std::move(table.blocks);
    return table.ok() && textureError.empty();
}

bool BlockDatabase::LoadDefault() {
    const std::filesystem::path assets = AssetsFolder();
    return Load(assets / "blocks.json", assets / "textures.json");
}

std::filesystem::path BlockDatabase::AssetsFolder() {
    return std::filesystem::path(KV_SOURCE_DIR) / "assets";
}

}  // namespace Kestrovan
