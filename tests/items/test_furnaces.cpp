// Furnaces: matching fuel and input, catching up in time order, the output limit, and the
// stored records.
#include <gtest/gtest.h>

#include "ContainerTestWorlds.h"
#include "ItemsWorld.h"
#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"

namespace KestrovanTest {
namespace {

// The count is taken as given, so tests can make stacks of whatever size they need.
ItemStack Stack(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
    return std::make_shared<ItemData>(AuthoredTables().items[static_cast<std::size_t>(type)], block, count);
}

// Runs on the small furnace tables: coal burns 10 seconds at efficiency 1, iron takes 10 seconds
// for one bar, and sand takes 10 seconds for four glass. With coal each smelt therefore lasts
// exactly as long as one fuel item.
class FurnaceTest : public ::testing::Test {
protected:
    FurnaceTest() : world(false, FurnaceTables()) {}
    FurnaceManager& furnaces() { return world.Furnaces(); }
    // Adds a bare record without a block in the world and makes it current, because ItemDropped
    // fills the current furnace. Smelting starts at the present clock time once both stacks are
    // in. Use the returned reference only until the list grows or is loaded again.
    FurnaceData& Make(std::int32_t inputs, std::int32_t fuel, BlockType input = BlockType::Iron) {
        furnaces().furnaces.push_back(FurnaceData{});
        furnaces().currentFurnaceIndex = static_cast<std::int32_t>(furnaces().furnaces.size() - 1);
        furnaces().ItemDropped(FurnaceSlot::Input, Stack(ItemType::Block, inputs, input));
        furnaces().ItemDropped(FurnaceSlot::Fuel, Stack(ItemType::Coal, fuel));
        return furnaces().furnaces.back();
    }
    ItemsWorld world;
};

// One call has to work through several smelts: they end at 10, 20 and 30 seconds, and the last 5
// seconds find no input. The block shown last is the unlit one.
TEST_F(FurnaceTest, ThreeItemsCaughtUpAfter35SecondsAreAllSmelted) {
    FurnaceData& f = Make(3, 10);
    ASSERT_TRUE(f.isSmelting);
    EXPECT_DOUBLE_EQ(f.SmeltTime(), 10.0);
    world.now = 35.0;
    furnaces().Advance(f);
    EXPECT_EQ(Count(f.outputStack), 3);
    EXPECT_EQ(f.inputStack, nullptr);
    EXPECT_FALSE(f.isSmelting);
    EXPECT_EQ(world.shownBlocks.back(), BlockType::Furnace);
}

// A burning item still counts in its stack, so at 9.9 seconds there are two. They end at 10 and
// 20, and at 25 the stack is null, not a stack of zero.
TEST_F(FurnaceTest, AFuelItemGoesWhenItsBurnTimeEnds) {
    FurnaceData& f = Make(10, 2);
    world.now = 9.9;
    furnaces().Advance(f);
    EXPECT_EQ(Count(f.fuelStack), 2);
    world.now = 25.0;
    furnaces().Advance(f);
    EXPECT_EQ(f.fuelStack, nullptr);
    EXPECT_FALSE(f.isSmelting);
}

// Catching up a long absence: nothing smelts after the fuel is gone.
TEST_F(FurnaceTest, CatchUpStopsSmeltingWhenTheFuelRunsOut) {
    // The single coal and the first smelt both end at 10 seconds, and that smelt still counts. The
    // other 3590 seconds produce nothing.
    FurnaceData& f = Make(10, 1);
    world.now = 3600.0;
    furnaces().Advance(f);
    EXPECT_EQ(Count(f.outputStack), 1);
    EXPECT_EQ(Count(f.inputStack), 9);
    EXPECT_FALSE(f.isSmelting);
    EXPECT_FALSE(f.isBurning);
}

TEST_F(FurnaceTest, TheOutputNeverPassesItsLimit) {
    FurnaceData& f = Make(20, 64, BlockType::Sand);
    // The output stack exists before the first batch is done, so its count can be set here. 62 + 4
    // would be 66, above the limit of 64.
    f.outputStack->count = 62;  // 2 left: a batch of 4 does not fit
    world.now = 100.0;
    furnaces().Advance(f);
    EXPECT_EQ(Count(f.outputStack), 62);
    EXPECT_FALSE(furnaces().CanProduceMoreOutput(f));
    EXPECT_FALSE(f.isSmelting);
    f.outputStack->count = 56;
    // The count was changed behind the furnace's back, so smelting has to be started again. There
    // is time for ten batches until 200, but 56 + 4 + 4 = 64 stops it after two.
    furnaces().CheckIfCanSmelt();
    world.now = 200.0;
    furnaces().Advance(f);
    EXPECT_EQ(Count(f.outputStack), 64);
}

// A match also fills in the furnace's heat source, here the wood entry with efficiency 2. Planks
// and logs match through their group although no entry names them; stone belongs to no fuel entry.
TEST_F(FurnaceTest, AGroupFuelMatchesEveryItemOfTheGroup) {
    FurnaceData f;
    EXPECT_TRUE(furnaces().IsValidHeatSource(f, Stack(ItemType::Block, 1, BlockType::OakPlank).get()));
    EXPECT_DOUBLE_EQ(f.heatSource.smeltingEfficiency, 2.0);
    EXPECT_TRUE(furnaces().IsValidHeatSource(f, Stack(ItemType::Block, 1, BlockType::SpruceLog).get()));
    EXPECT_FALSE(furnaces().IsValidHeatSource(f, Stack(ItemType::Block, 1, BlockType::Stone).get()));
}

// At 15 seconds Update moves just the second furnace on. SaveData then brings the first to the
// same time: one bar made at 10 seconds, and one of its three coal used up.
TEST_F(FurnaceTest, OnlyTheCurrentFurnaceRunsAndOthersTakeTheirOwnFuel) {
    FurnaceData& first = Make(5, 3);
    FurnaceData& second = Make(5, 3);
    (void)first;
    world.now = 15.0;
    furnaces().Update();  // the second is current
    EXPECT_EQ(Count(furnaces().furnaces[1].outputStack), 1);
    EXPECT_EQ(Count(furnaces().furnaces[0].outputStack), 0);
    furnaces().SaveData();  // everything catches up before it is stored
    EXPECT_EQ(Count(furnaces().furnaces[0].outputStack), 1);
    EXPECT_EQ(Count(furnaces().furnaces[0].fuelStack), 2);
    EXPECT_EQ(Count(furnaces().furnaces[1].fuelStack), 2);
    (void)second;
}

// At 14 seconds the first iron is done and the second is 4 seconds in. That second one still
// counts as input, which leaves 4 of 5.
TEST_F(FurnaceTest, StacksAndTimersSurviveARestart) {
    FurnaceData& f = Make(5, 3);
    world.now = 14.0;
    furnaces().Update();
    world.Restart();
    world.now = 14.0;
    ASSERT_EQ(furnaces().furnaces.size(), 1u);
    FurnaceData& again = furnaces().furnaces[0];
    (void)f;
    EXPECT_TRUE(again.isSmelting);
    EXPECT_EQ(Count(again.inputStack), 4);
    EXPECT_EQ(Count(again.outputStack), 1);
    EXPECT_EQ(Count(again.fuelStack), 2);
    // Times are stored as whole hundredths of a second since the start, 4 seconds as 400. The
    // tolerance allows for one hundredth lost in rounding.
    EXPECT_NEAR(world.now - again.smeltingStartTime, 4.0, 0.011);
    EXPECT_NEAR(world.now - again.burningStartTime, 4.0, 0.011);
    EXPECT_EQ(world.store->GetInt("furnace0inputType"), static_cast<int>(ItemType::Block));
    EXPECT_EQ(world.store->GetInt("furnace0smeltingTime"), 400);
}

TEST_F(FurnaceTest, ALoadedFurnaceThatBurnedWithoutSmeltingKeepsBurning) {
    FurnaceData& f = Make(1, 3);
    world.now = 3.0;
    // The coal was lit at 0 and burns until 10, so at 4 seconds the furnace burns with nothing to
    // smelt. Loading must bring back the two states separately.
    furnaces().OnDragStarted();  // the input is taken out: the lit fuel item burns on
    furnaces().OnDraggedAway(FurnaceSlot::Input);
    world.now = 4.0;
    furnaces().Advance(f);
    ASSERT_FALSE(f.isSmelting);
    ASSERT_TRUE(f.isBurning);
    world.Restart();
    ASSERT_EQ(furnaces().furnaces.size(), 1u);
    EXPECT_TRUE(furnaces().furnaces[0].isBurning);
    EXPECT_FALSE(furnaces().furnaces[0].isSmelting);
}

TEST_F(FurnaceTest, BadStoredStacksLoadEmpty) {
    Make(5, 3);
    // This first restart writes the furnace's keys, so that there is a full record to spoil. The
    // Reload below then reads the spoiled values without saving over them.
    world.Restart();
    world.store->SetInt("furnace0inputCount", 0);
    // A type number outside the item table costs the fuel stack, but the furnace record itself
    // still loads.
    world.store->SetInt("furnace0heatItemType", 4000);
    engine::LogCapture log;
    world.Reload();
    ASSERT_EQ(furnaces().furnaces.size(), 1u);
    EXPECT_EQ(furnaces().furnaces[0].inputStack, nullptr);
    EXPECT_EQ(furnaces().furnaces[0].fuelStack, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "furnace0inputCount"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "furnace0heatItemType"));
}

// The furnaces get indices 0, 1 and 2. Deleting the middle one drops its iron as one pick-up and
// moves the last from 2 to 1, in the list and in the store, so its old keys have to go.
TEST(FurnaceBlocks, RemovingAFurnaceDropsItsStacksAndKeepsTheStoredListWhole) {
    ChunkWorld chunks;
    ItemsWorld world(false, FurnaceTables());
    FurnaceManager& furnaces = world.Furnaces();
    const BlockRef a(BlockPosition(1, 20, 1), &chunks.At(0, 0));
    const BlockRef b(BlockPosition(1, 20, 1), &chunks.At(1, 0));  // same place, other chunk
    const BlockRef c(BlockPosition(2, 20, 2), &chunks.At(0, 0));
    for (const BlockRef& r : {a, b, c}) furnaces.RegisterFurnace(r, true);
    furnaces.OpenFurnace(b);
    EXPECT_EQ(furnaces.currentFurnaceIndex, 1);
    furnaces.ItemDropped(FurnaceSlot::Input, Stack(ItemType::Block, 4, BlockType::Iron));
    furnaces.OpenFurnace(c);
    furnaces.ItemDropped(FurnaceSlot::Fuel, Stack(ItemType::Coal, 2));
    furnaces.DeleteFurnace(b);
    EXPECT_EQ(world.Items().ActivePickUps(), 1);
    EXPECT_EQ(furnaces.currentFurnaceIndex, 1);  // c moved down with its record
    EXPECT_FALSE(world.store->HasIndex("furnace2"));
    world.Restart();
    ASSERT_EQ(world.Furnaces().furnaces.size(), 2u);
    EXPECT_EQ(world.Furnaces().furnaces[1].blockIndex, BlockPosition(2, 20, 2));
    EXPECT_EQ(Count(world.Furnaces().furnaces[1].fuelStack), 2);
    engine::LogCapture log;
    // No furnace was registered at this place, so opening it logs an error.
    world.Furnaces().OpenFurnace(BlockRef(BlockPosition(9, 9, 9), &chunks.At(0, 0)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to find furnace data"));
}

TEST(FurnaceBlocks, TheLitBlockShowsInAGeneratedChunkAndWaitsForOneStillToGenerate) {
    ChunkWorld chunks;
    // Made without an ItemsWorld, so showBlock is the manager's own function and not the recording
    // one. Empty tables are enough, since nothing smelts here.
    FurnaceManager furnaces({}, {});
    Chunk& chunk = chunks.At(0, 0);
    chunk.terrainNeedsGenerated = false;
    // A furnace record names its chunk by region and index within it, so the chunk's world index
    // is split the same way.
    const auto [region, index] = ChunkWorld::Address(chunks.WorldChunkIndex(0, 0));
    FurnaceData record;
    record.regionIndex = region;
    record.chunkIndex = index;
    record.blockIndex = BlockPosition(3, 20, 4);
    furnaces.showBlock(record, BlockType::FurnaceLit);
    EXPECT_EQ(chunk.GetBlockTypeSimple(record.blockIndex), BlockType::FurnaceLit);
    EXPECT_EQ(chunks.manager().StrayBlockCount(region, index), 0u);
    // While terrain is still to be generated, the block is kept aside instead of being written, so
    // the chunk goes on showing the lit furnace from the first call.
    chunk.terrainNeedsGenerated = true;
    furnaces.showBlock(record, BlockType::Furnace);
    EXPECT_EQ(chunks.manager().StrayBlockCount(region, index), 1u) << "kept for the terrain step";
    EXPECT_EQ(chunk.GetBlockTypeSimple(record.blockIndex), BlockType::FurnaceLit);
}

}  // namespace
}  // namespace KestrovanTest
