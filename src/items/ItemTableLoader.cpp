/*
 * Fills an ItemTables from JSON text, starting from defaults and storing an entry when its reader
 * reports no failure. Load makes the defaults, reads the files one after another and hands each
 * text to its parser. The parsers share the tables and the error list inside them, and none reads
 * what another has loaded. Tables indexed by an enumeration get their size in Defaults and are
 * then written in place, so a parser must be given tables that came from there. CheckDropNames
 * belongs after loading, since it compares the blocks with the finished drops.
 */
#include "items/ItemTableLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "blocks/BlockDatabase.h"
#include "items/ItemTableReading.h"

namespace Kestrovan {

using nlohmann::json;
using namespace ItemTableReading;

namespace {

// Bounds stack sizes, starting counts and drop counts alike, so a change here moves all three.
constexpr std::int32_t MaxStackLimit = 999;
// Shared by the inventory size and the chest capacities.
constexpr std::int32_t MaxSlots = 1024;

// The place in the list decides the type, and the written name only confirms it. Everything is
// read into a local ItemData and copied over at the end, so a half-read entry can't replace the
// default.
void ReadDefinition(const json& value, std::size_t index, std::string_view fileName, ItemTables& tables) {
    const auto expected = static_cast<ItemType>(index);
    const std::string context = AssetReader::EntryContext(fileName, index, ItemTypeNames.ToString(expected));
    if (!value.is_object()) {
        tables.errors.push_back(fmt::format("{}: expected an object; keeping the default", context));
        return;
    }
    AssetReader r(value, context, tables.errors, "keeping the default");
    ItemData d;
    d.type = expected;
    // Starts as the expected type, so a missing or unreadable name doesn't also set off the place
    // check below.
    ItemType named = expected;
    r.Enum("type", named, Parser(ItemTypeNames), true);
    r.Enum("group", d.group, Parser(ItemGroupNames));
    r.Number("maxStackCount", d.maxStackCount, 0, MaxStackLimit);
    r.String("tooltip", d.tooltip);
    ReadBuffList(r, "buffs", d.buffs);
    r.RejectUnknownKeys();
    // Catches a list that has slipped. If the definition for index 5 is forgotten, the one for
    // index 6 stands at 5, and it is refused here instead of being stored under the wrong type.
    if (named != expected) {
        r.Error("type", fmt::format("'{}' stands at the place of {}", ItemTypeNames.ToString(named),
                                    ItemTypeNames.ToString(expected)));
    }
    if (!r.failed()) tables.items[index] = d;
}

// An absent section gives an empty list and no error. Refused entries leave no gap: if entry 0
// fails, entry 1 of the file lands at index 0 of the result, while error messages keep the
// numbering of the file.
std::vector<ItemData> ReadStartingList(const json* list, std::string_view section, std::string_view fileName,
                                       std::vector<std::string>& errors) {
    std::vector<ItemData> out;
    if (list == nullptr) return out;
    if (!list->is_array()) {
        errors.push_back(fmt::format("{}: section '{}' must be a list", fileName, section));
        return out;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string context = fmt::format("{}: {} entry {}", fileName, section, i);
        if (!(*list)[i].is_object()) {
            errors.push_back(fmt::format("{}: expected an object; left out", context));
            continue;
        }
        AssetReader r((*list)[i], context, errors, "left out");
        ItemData d;
        r.Enum("type", d.type, Parser(ItemTypeNames), true);
        r.Enum("blockType", d.blockType, Parser(BlockTypeNames));
        // Set before the read, so an entry that names no count stands for a single item.
        d.count = 1;
        r.Number("count", d.count, 1, MaxStackLimit);
        r.RejectUnknownKeys();
        // Asked only while nothing has failed, so an entry with an unreadable type or block type
        // gets no second message about the same thing.
        if (!r.failed() && d.type == ItemType::Block && Block::IsEmptyType(d.blockType))
            r.Error("blockType", "a block item needs a block type");
        if (!r.failed()) out.push_back(d);
    }
    return out;
}

}  // namespace

// Last gives the size of each vector, so a value below Last is also a valid index. The parsers
// rely on this and never grow these vectors; the remaining lists start without entries from here.
ItemTables ItemTables::Defaults() {
    ItemTables t;
    t.items.resize(static_cast<std::size_t>(ItemType::Last));
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        t.items[i].type = static_cast<ItemType>(i);
        // A kind whose definition is missing or refused keeps this, and so stacks only to 1.
        t.items[i].maxStackCount = 1;
    }
    t.superGroups.assign(static_cast<std::size_t>(ItemGroup::Last), ItemCategory::Materials);
    // Has to follow the assign, which fills index 0 with Materials too.
    t.superGroups[0] = ItemCategory::None;
    t.tools.resize(static_cast<std::size_t>(ItemType::Last));
    t.armour.resize(static_cast<std::size_t>(ItemType::Last));
    t.food.resize(static_cast<std::size_t>(ItemType::Last));
    t.buffs.resize(static_cast<std::size_t>(BuffType::Last));
    for (std::size_t i = 0; i < t.buffs.size(); ++i) t.buffs[i].buffType = static_cast<BuffType>(i);
    return t;
}

std::filesystem::path ItemTableLoader::DefaultFolder() {
    return BlockDatabase::AssetsFolder();
}

ItemTables ItemTableLoader::Load(const std::filesystem::path& folder) {
    ItemTables tables = ItemTables::Defaults();
    using Parse = void (*)(std::string_view, std::string_view, ItemTables&);
    // The order only decides the order of the error messages. A new file needs a parser with this
    // same signature and a row here.
    const std::pair<const char*, Parse> files[] = {
        {"items.json", &ParseItems},       {"drops.json", &ParseDrops},     {"recipes.json", &ParseRecipes},
        {"smelting.json", &ParseSmelting}, {"alchemy.json", &ParseAlchemy}, {"buffs.json", &ParseBuffs},
        {"chests.json", &ParseChests},
    };
    for (const auto& [name, parse] : files) {
        std::string error;
        const auto text = AssetReader::ReadFile(folder / name, error);
        // A file that can't be read costs one message, and the loop goes on with the next.
        if (!text) {
            tables.errors.push_back(error);
            continue;
        }
        parse(*text, name, tables);
    }
    return tables;
}

// Each section is handled on its own, so an error in one doesn't keep the next from being read.
// Tools, armour and food are stored by item, so of two valid entries for one item the later wins.
void ItemTableLoader::ParseItems(std::string_view text, std::string_view fileName, ItemTables& tables) {
    const auto document = OpenDocument(text, fileName, tables.errors);
    if (!document) return;
    const json& root = *document;
    AssetReader top(root, std::string(fileName), tables.errors, "keeping the default");
    top.Number("maxInventorySize", tables.maxInventorySize, 1, MaxSlots);
    top.Number("quickBarSize", tables.quickBarSize, 1, 64);
    top.Number("maxHunger", tables.maxHunger, 0.001f, 1.0e6f);
    top.Number("toolSwingingDecrease", tables.toolSwingingDecrease, 0.0f, 1.0e6f);
    top.Number("swimmingDecrease", tables.swimmingDecrease, 0.0f, 1.0e6f);
    top.Number("jumpingDecrease", tables.jumpingDecrease, 0.0f, 1.0e6f);

    if (const json* items = top.Get("items", true); items != nullptr) {
        if (!items->is_array()) {
            top.Error("items", "expected a list");
        } else {
            // A wrong length is reported, yet the part that overlaps is still read. With 10
            // definitions for 12 types, indices 0 to 9 are read and 10 and 11 keep their defaults;
            // surplus definitions are ignored.
            if (items->size() != tables.items.size())
                top.Error("items", fmt::format("holds {} definitions, expected {} (one per item type)",
                                               items->size(), tables.items.size()));
            for (std::size_t i = 0; i < items->size() && i < tables.items.size(); ++i)
                ReadDefinition((*items)[i], i, fileName, tables);
        }
    }
    if (const json* groups = top.Get("superGroups", true); groups != nullptr) {
        if (!groups->is_object()) {
            top.Error("superGroups", "expected an object of group: category");
        } else {
            std::size_t found = 0;
            for (const auto& [key, value] : groups->items()) {
                const std::string context = AssetReader::KeyedEntryContext(fileName, key);
                const auto group = ItemGroupNames.TryParse(key);
                // The kind is tested first because get<std::string> throws on a value that isn't a
                // string.
                const auto category = value.is_string() ? ItemCategoryNames.TryParse(value.get<std::string>())
                                                        : std::optional<ItemCategory>{};
                // TryParse accepts the name Last, which as an index would lie one past the end of
                // superGroups.
                if (!group || *group == ItemGroup::Last) {
                    tables.errors.push_back(fmt::format("{}: unknown item group; left out", context));
                } else if (!category) {
                    tables.errors.push_back(
                        fmt::format("{}: expected a category name; keeping the default", context));
                } else {
                    tables.superGroups[static_cast<std::size_t>(*group)] = *category;
                    ++found;
                }
            }
            // Only accepted rows are counted, so a refused row brings this message as well. With
            // 12 groups and one bad category it reports 11 of the 12, and the group left over
            // keeps its default category.
            if (found != tables.superGroups.size())
                top.Error("superGroups",
                          fmt::format("names {} of the {} groups", found, tables.superGroups.size()));
        }
    }
    if (const json* tools = top.Get("tools"); tools != nullptr) {
        ForEachEntry(*tools, "tools", fileName, tables.errors, [&](AssetReader& r) {
            ItemType item = ItemType::None;
            Tools t;
            r.Enum("item", item, Parser(ItemTypeNames), true);
            r.Enum("type", t.type, Parser(ToolTypeNames));
            r.Number("maxDurability", t.maxDurability, -1, 1000000);
            r.Number("attackingStrength", t.attackingStrength, 0.0f, 1000.0f);
            r.Number("miningStrength", t.miningStrength, 0.0f, 1000.0f);
            r.Number("choppingStrength", t.choppingStrength, 0.0f, 1000.0f);
            r.Number("shovellingStrength", t.shovellingStrength, 0.0f, 1000.0f);
            r.Number("knockBackPower", t.knockBackPower, 0.0f, 1000.0f);
            r.RejectUnknownKeys();
            // Parser refuses the name Last, so the item is always an index inside the table.
            if (!r.failed()) tables.tools[static_cast<std::size_t>(item)] = t;
        });
    }
    if (const json* armour = top.Get("armour"); armour != nullptr) {
        ForEachEntry(*armour, "armour", fileName, tables.errors, [&](AssetReader& r) {
            Armour a;
            r.Enum("item", a.item, Parser(ItemTypeNames), true);
            r.Enum("armourType", a.armourType, Parser(ArmourTypeNames), true);
            r.Number("armourValue", a.armourValue, 0, 1000);
            r.Number("maxDurability", a.maxDurability, 1, 1000000);
            // Must come after maxDurability is read, so that the armour starts out whole with the
            // durability the file gives it.
            a.currentDurability = a.maxDurability;
            ReadBuffList(r, "buffs", a.buffs);
            r.RejectUnknownKeys();
            if (!r.failed()) tables.armour[static_cast<std::size_t>(a.item)] = a;
        });
    }
    if (const json* food = top.Get("food"); food != nullptr) {
        ForEachEntry(*food, "food", fileName, tables.errors, [&](AssetReader& r) {
            ItemType item = ItemType::None;
            Food f;
            // The value for a food that names no feelingFullTime; the read below replaces it.
            f.feelingFullTime = 5.0f;
            r.Enum("item", item, Parser(ItemTypeNames), true);
            r.Enum("group", f.type, Parser(ItemGroupNames));
            r.Number("hungerGain", f.hungerGain, 0.0f, 1.0e6f);
            r.Number("feelingFullTime", f.feelingFullTime, 0.0f, 1.0e6f);
            ReadBuffList(r, "buffTypes", f.buffTypes);
            r.RejectUnknownKeys();
            if (!r.failed()) tables.food[static_cast<std::size_t>(item)] = f;
        });
    }
    // Unlike the indexed tables, both starting lists are replaced outright, so leaving out a
    // section empties its list.
    tables.startingInventory =
        ReadStartingList(top.Get("startingInventory"), "startingInventory", fileName, tables.errors);
    tables.startingQuickbar =
        ReadStartingList(top.Get("startingQuickbar"), "startingQuickbar", fileName, tables.errors);
    // Takes no list of names, so it has to stand after the last section has been asked for.
    top.RejectUnknownSections();
}

// A drop table is kept or refused as a whole. The first bad drop ends its loop, so later drops of
// that table go unchecked until the first is corrected, while the other tables of the file are
// still read.
void ItemTableLoader::ParseDrops(std::string_view text, std::string_view fileName, ItemTables& tables) {
    const auto document = OpenDocument(text, fileName, tables.errors);
    if (!document) return;
    for (const auto& [name, list] : document->items()) {
        const std::string context = AssetReader::KeyedEntryContext(fileName, name);
        if (!list.is_array() || list.empty()) {
            tables.errors.push_back(fmt::format("{}: expected a non-empty list of drops; left out", context));
            continue;
        }
        ItemSpawner spawner;
        spawner.name = name;
        bool ok = true;
        for (std::size_t i = 0; i < list.size() && ok; ++i) {
            const std::string entryContext = fmt::format("{} drop {}", context, i);
            if (!list[i].is_object()) {
                tables.errors.push_back(fmt::format("{}: expected an object; table left out", entryContext));
                ok = false;
                break;
            }
            AssetReader r(list[i], entryContext, tables.errors, "table left out");
            ItemSpawner::Entry e;
            r.Enum("item", e.item, Parser(ItemTypeNames), true);
            r.Enum("tool", e.toolType, Parser(ToolTypeNames));
            r.Enum("blockType", e.blockType, Parser(BlockTypeNames));
            r.Number("chance", e.spawnChance, 0.0f, 1.0f);
            r.Number("min", e.minSpawnCount, 0, MaxStackLimit);
            r.Number("max", e.maxSpawnCount, 0, MaxStackLimit);
            r.Bool("singlePickUp", e.singlePickUp);
            r.RejectUnknownKeys();
            // SpawnItems counts from min up to max, so the range must not be reversed. Both start
            // at 1: a drop that gives only a min of 2 keeps a max of 1 and is refused, and so is
            // one that gives only a max of 0.
            if (!r.failed() && e.maxSpawnCount < e.minSpawnCount) r.Error("max", "is below min");
            if (!r.failed() && e.item == ItemType::Block && Block::IsEmptyType(e.blockType))
                r.Error("blockType", "a block drop needs a block type");
            ok = !r.failed();
            // A failed entry is added too, but ok is then false and the whole spawner is dropped
            // below.
            spawner.entries.push_back(e);
        }
        if (ok) tables.drops[name] = std::move(spawner);
    }
}

// Fills two parallel vectors, where the block type at an index belongs to the capacity at the same
// index. They must be appended to together, as they are in the last branch.
void ItemTableLoader::ParseChests(std::string_view text, std::string_view fileName, ItemTables& tables) {
    const auto document = OpenDocument(text, fileName, tables.errors);
    if (!document) return;
    for (const auto& [name, value] : document->items()) {
        const std::string context = AssetReader::KeyedEntryContext(fileName, name);
        const auto type = BlockTypeNames.TryParse(name);
        if (!type) {
            // The integer test comes first, so 2.5 or a string never reaches the range test. A
            // capacity of 1024 is accepted, while 0 and 1025 are left out.
            tables.errors.push_back(fmt::format("{}: unknown block type; left out", context));
        } else if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
                   value.get<std::int64_t>() > MaxSlots) {
            tables.errors.push_back(
                fmt::format("{}: capacity must be an integer in 1..{}; left out", context, MaxSlots));
        } else {
            tables.chestCapacityBlockTypes.push_back(*type);
            tables.chestCapacities.push_back(value.get<std::int32_t>());
        }
    }
}

// The index in the span is taken as the block type for the message, so the blocks must stand in
// the order of their types. A table that ParseDrops refused counts as missing here too.
std::vector<std::string> ItemTableLoader::CheckDropNames(std::span<const Block> blocks,
                                                         const ItemTables& tables) {
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string& name = blocks[i].spawnOnDestroy;
        // An empty name means the block has no drop table, which is not an error.
        if (name.empty() || tables.drops.contains(name)) continue;
        errors.push_back(fmt::format(
            "{}: spawnOnDestroy '{}' names no table of drops.json; the block drops nothing",
            AssetReader::EntryContext("blocks.json", i, BlockTypeNames.ToString(static_cast<BlockType>(i))),
            name));
    }
    return errors;
}

}  // namespace Kestrovan
