#pragma once
// Reads the item subsystem's authored tables from assets/: items.json, drops.json,
// recipes.json, smelting.json, alchemy.json, buffs.json and chests.json. Every problem names the
// file, the entry and the field; a bad entry is left out or keeps its default, and costs only
// itself.
#include <filesystem>
#include <span>
#include <string_view>

#include "blocks/Block.h"
#include "items/ItemTables.h"

namespace Kestrovan {

class ItemTableLoader {
public:
    // All seven files of a folder; a missing or broken file keeps that table's defaults.
    static ItemTables Load(const std::filesystem::path& folder);
    static std::filesystem::path DefaultFolder();

    // One file's text into the tables; fileName only labels the errors.
    static void ParseItems(std::string_view text, std::string_view fileName, ItemTables& tables);
    static void ParseDrops(std::string_view text, std::string_view fileName, ItemTables& tables);
    static void ParseRecipes(std::string_view text, std::string_view fileName, ItemTables& tables);
    static void ParseSmelting(std::string_view text, std::string_view fileName, ItemTables& tables);
    static void ParseAlchemy(std::string_view text, std::string_view fileName, ItemTables& tables);
    static void ParseBuffs(std::string_view text, std::string_view fileName, ItemTables& tables);
    static void ParseChests(std::string_view text, std::string_view fileName, ItemTables& tables);

    // "blocks.json: entry 14 (OakWood): spawnOnDestroy 'X' names no drop table" for every block
    // whose drop table is missing.
    static std::vector<std::string> CheckDropNames(std::span<const Block> blocks, const ItemTables& tables);
};

}  // namespace Kestrovan
