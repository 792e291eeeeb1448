// The authored item tables: what the game ships loads clean, and a bad entry costs only itself
// with an error naming the file, the entry and the field.
#include <gtest/gtest.h>

#include "ItemsWorld.h"

namespace KestrovanTest {
namespace {

// Holds the shipped item tables to exact sizes and cross references, then feeds small JSON texts
// with one mistake to the parsers. Each parser takes a text, a file label for its messages and the
// ItemTables it fills, and it adds errors to that object's list instead of stopping. Drop names
// are checked in a separate step, because that check needs the blocks and the item tables
// together. Tests that change tables work on their own copy or on the defaults.
TEST(ItemTables, AuthoredTablesLoadWithoutErrors) {
    BlockDatabase blocks;
    blocks.LoadDefault();
    const ItemTables& t = AuthoredTables();
    // Each error becomes a failure of its own, so one run lists them all.
    for (const std::string& e : t.errors) ADD_FAILURE() << e;
    EXPECT_EQ(t.items.size(), 37u);
    // Definitions are looked up by using the type's number as an index, so an entry out of order
    // would give one item the data of another.
    for (std::size_t i = 0; i < t.items.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(t.items[i].type), i);
    // These sizes are exact, so adding or removing an entry means changing the number here as
    // well.
    EXPECT_EQ(t.superGroups.size(), 27u);
    EXPECT_EQ(t.buffs.size(), 6u);
    EXPECT_EQ(t.chestCapacities.size(), 2u);
    EXPECT_TRUE(ItemTableLoader::CheckDropNames(blocks.blocks, t).empty());
    EXPECT_EQ(t.drops.size(), 44u);
    // Iron and gold smelt to bars; coal and every wood are fuel.
    bool iron = false;
    bool gold = false;
    for (const SmeltingData& row : t.smelting) {
        // The flags gather over all rows, so neither the order of the rows nor further smelting
        // rows matter.
        iron = iron || (row.blockType == BlockType::Iron && row.outputType == ItemType::IronBar);
        gold = gold || (row.blockType == BlockType::Gold && row.outputType == ItemType::GoldBar);
    }
    EXPECT_TRUE(iron && gold);
    ASSERT_GE(t.heatSources.size(), 2u);
}

TEST(ItemTables, EveryCraftableThingHasARecipe) {
    const ItemTables& t = AuthoredTables();
    // Blocks share the output type Block, so for them the subtype has to match too; otherwise the
    // recipe for a torch would pass as one for a furnace. For other items the subtype is ignored.
    const auto made = [&](ItemType type, BlockType block = BlockType::Uncalculated) {
        for (const CraftingRecipe& r : t.recipes)
            if (r.output == type && (type != ItemType::Block || r.outputSubType == block)) return true;
        return false;
    };
    for (ItemType type :
         {ItemType::StoneAxe, ItemType::StoneSpade, ItemType::StoneSword, ItemType::OakStick,
          ItemType::StonePickaxe, ItemType::IronPickaxe, ItemType::IronAxe, ItemType::IronSpade,
          ItemType::IronSword, ItemType::IronHoe, ItemType::StoneHoe, ItemType::Bucket, ItemType::Sheers,
          ItemType::Helmet, ItemType::Legs, ItemType::Boots, ItemType::ChestPlate})
        EXPECT_TRUE(made(type)) << ItemTypeNames.ToString(type);
    for (BlockType block : {BlockType::OakPlank, BlockType::CraftingBench, BlockType::Furnace,
                            BlockType::OakChest, BlockType::StoneChest, BlockType::Torch})
        EXPECT_TRUE(made(ItemType::Block, block)) << BlockTypeNames.ToString(block);
}

// The parser is a function pointer, so one test body serves recipes, smelting, drops, buffs and
// chests. The expected text is a part of the error message, not the whole of it.
struct BadTable {
    const char* name;
    void (*parse)(std::string_view, std::string_view, ItemTables&);
    const char* text;
    const char* expected;
};

class ItemTablesBadEntry : public ::testing::TestWithParam<BadTable> {};

TEST_P(ItemTablesBadEntry, IsNamedAndCostsOnlyItself) {
    ItemTables t = ItemTables::Defaults();
    GetParam().parse(GetParam().text, "x.json", t);
    // Exactly one error means that the valid entries beside the bad one add none. The message
    // tests for an empty list first, since reading element 0 of an empty vector is undefined, and
    // the assertion stops the test before the next line reads it.
    ASSERT_EQ(t.errors.size(), 1u) << (t.errors.empty() ? "" : t.errors[0]);
    EXPECT_NE(t.errors[0].find(GetParam().expected), std::string::npos) << t.errors[0];
}

// Entries are numbered from 0 in the messages. In the first case entry 0 has 8 cells while its
// valid neighbour has 9. Buffs are matched by position: DoubleStrength belongs at 2, so finding it
// at 1 as well is reported under MinorWaterBreathing, the buff expected there, and the correct one
// at 2 passes.
INSTANTIATE_TEST_SUITE_P(
    Files, ItemTablesBadEntry,
    ::testing::Values(
        BadTable{
            "RecipeOfEightCells", &ItemTableLoader::ParseRecipes,
            R"({"recipes":[{"output":"OakStick","cells":["Empty","Empty","Empty","Empty","Empty","Empty","Empty","Empty"]},
                               {"output":"Coal","cells":["Empty","Empty","Empty","Empty","Item:Coal","Empty","Empty","Empty","Empty"]}]})",
            "x.json: recipes entry 0: field 'cells'"},
        BadTable{
            "CountZero", &ItemTableLoader::ParseRecipes,
            R"({"recipes":[{"output":"Coal","outputCount":0,"cells":["Empty","Empty","Empty","Empty","Item:Coal","Empty","Empty","Empty","Empty"]}]})",
            "field 'outputCount': 0 is outside 1..999"},
        BadTable{
            "ZeroSmeltingTime", &ItemTableLoader::ParseSmelting,
            R"({"fuels":[{"item":"Coal","burningTime":10}],"inputs":[{"item":"Coal","output":"IronBar","smeltingTime":0}]})",
            "inputs entry 0: field 'smeltingTime'"},
        BadTable{"ZeroEfficiency", &ItemTableLoader::ParseSmelting,
                 R"({"fuels":[{"item":"Coal","smeltingEfficiency":0,"burningTime":10}],"inputs":[]})",
                 "fuels entry 0: field 'smeltingEfficiency'"},
        BadTable{"UnknownItem", &ItemTableLoader::ParseDrops,
                 R"({"Dirt":[{"item":"Dirtt"}],"Sand":[{"item":"Coal"}]})",
                 "x.json: entry 'Dirt' drop 0: field 'item': unknown value 'Dirtt'"},
        BadTable{
            "BuffOutOfPlace", &ItemTableLoader::ParseBuffs,
            R"({"buffs":[{"buffType":"None"},{"buffType":"DoubleStrength","duration":1},{"buffType":"DoubleStrength","duration":1},
                              {"buffType":"BaseSuperJump","duration":1},{"buffType":"MajorSuperJump","duration":1},{"buffType":"TripleStrength","duration":1}]})",
            "entry 1 (MinorWaterBreathing): field 'buffType'"},
        BadTable{"ChestCapacity", &ItemTableLoader::ParseChests, R"({"OakChest":0,"StoneChest":36})",
                 "entry 'OakChest': capacity"}),
    [](const auto& info) { return info.param.name; });

TEST(ItemTables, UnresolvedDropNameNamesItsBlock) {
    BlockDatabase blocks;
    blocks.LoadDefault();
    ItemTables t = AuthoredTables();
    // The table is a copy, so the erased name stays in the authored tables. Some block still drops
    // Cobblestone, which now leads nowhere.
    t.drops.erase("Cobblestone");
    const auto errors = ItemTableLoader::CheckDropNames(blocks.blocks, t);
    // Stops here when nothing was reported, because the next lines read the first error.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("blocks.json: entry"), std::string::npos);
    EXPECT_NE(errors[0].find("'Cobblestone'"), std::string::npos) << errors[0];
}

TEST(ItemTables, BrokenDefinitionKeepsItsDefaultAndTheOthersLoad) {
    ItemTables t = ItemTables::Defaults();
    std::string items = R"({"items":[)";
    // All 37 types are written in enum order, since an entry's position has to match its type.
    // Only entry 7 gets a bad limit, -3; the others get 5.
    for (int i = 0; i < 37; ++i) {
        if (i) items += ",";
        const std::string name(ItemTypeNames.ToString(static_cast<ItemType>(i)));
        items += i == 7 ? R"({"type":"Coal","maxStackCount":-3})"
                        : R"({"type":")" + name + R"(","maxStackCount":5})";
    }
    items += R"(],"superGroups":{}})";
    ItemTableLoader::ParseItems(items, "items.json", t);
    // Further errors are allowed, but the first one has to be that of entry 7.
    ASSERT_GE(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("items.json: entry 7 (Coal): field 'maxStackCount'"), std::string::npos)
        << t.errors[0];
    // Entry 7 keeps the default of 1 instead of taking -3, and entry 8 reads its 5, so parsing
    // goes on past the bad entry.
    EXPECT_EQ(t.items[7].maxStackCount, 1);
    EXPECT_EQ(t.items[8].maxStackCount, 5);
}

}  // namespace
}  // namespace KestrovanTest
