// Crafting: positional matching over the recipe table, the small grid, counts and delivery.
#include <gtest/gtest.h>

#include "tests/ui/EntriesWorld.h"

namespace KestrovanTest {
namespace {

using namespace Kestrovan::Screens;

// The fixture starts each test with no stacks in the main inventory and the grid opened by
// Show(1). Tests place entries with Place, read the recipe and counts that result, then take the
// product through its entry in the output cell. Totals are summed over the inventory, so a lost or
// doubled item shows up wherever it landed.
class CraftingTest : public ::testing::Test {
protected:
    CraftingTest() {
        world.Items().inventory.clear();
        craft.Show(1);
    }
    // The index GetItem returns ties the two halves together: the stack is stored there, and Show
    // gives the entry that displays that same stack.
    InventoryUIItem& Put(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
        const std::int32_t i = world.Items().GetItem(InventorySlotKind::Main, type, block, count, true);
        return world.Show(InventorySlotKind::Main, i);
    }
    // Drops the stack's entry on grid cell k (the stack stays in the inventory).
    void Place(InventoryUIItem& e, std::size_t k) { e.DropOnGrid(craft.craftingGrid[k]); }
    // The product's entry in the output cell.
    InventoryUIItem* Output() const { return static_cast<InventoryUIItem*>(craft.outputItem); }
    // Fills the pattern with Empty first, so a match also needs the other cells to hold nothing. A
    // test can then add a second demand by overwriting another cell.
    CraftingRecipe Recipe(std::size_t cell, ItemType item, ItemType output, std::int32_t count = 1) {
        CraftingRecipe r;
        r.itemStates.fill(RecipeItemState::Empty);
        r.itemStates[cell] = RecipeItemState::Item;
        r.recipeItems[cell] = item;
        r.output = output;
        r.outputCount = count;
        return r;
    }

    EntriesWorld world;
    // Bound from world, so it must stay declared after it: members are initialised in order of
    // declaration.
    Crafting& craft = world.Craft();
};

// Runs against the recipe table the world comes with. One log makes one craft, so three logs give
// a maxCraftCount of 3.
TEST_F(CraftingTest, PlanksFromALogAndThePatternMustNotShift) {
    InventoryUIItem& logs = Put(ItemType::Block, 3, BlockType::OakWood);
    Place(logs, 4);
    ASSERT_NE(craft.currentRecipe, nullptr);
    EXPECT_EQ(craft.currentRecipe->outputSubType, BlockType::OakPlank);
    EXPECT_EQ(craft.maxCraftCount, 3);
    // Without this the logs would lie in cells 4 and 3 together, and the missing recipe would no
    // longer prove that the shift alone breaks the match.
    craft.ClearGrid();
    Place(logs, 3);  // one cell to the left
    EXPECT_EQ(craft.currentRecipe, nullptr);
}

TEST_F(CraftingTest, TheFirstMatchingRecipeWins) {
    // Both recipes ask for the same coal in the same cell, so only their order in the table can
    // decide between them.
    craft.recipies = {Recipe(4, ItemType::Coal, ItemType::Apple),
                      Recipe(4, ItemType::Coal, ItemType::Banana)};
    Place(Put(ItemType::Coal, 1), 4);
    ASSERT_NE(craft.currentRecipe, nullptr);
    EXPECT_EQ(craft.currentRecipe->output, ItemType::Apple);
}

TEST_F(CraftingTest, TheSmallGridRefusesTheBenchCells) {
    craft.Show(0);
    InventoryUIItem& coal = Put(ItemType::Coal, 2);
    for (const std::size_t k : Crafting::BenchOnlyCells) {
        Place(coal, k);
        // A refused drop leaves the cell empty and the stack usable, which is why the same entry
        // can be tried on one cell after another.
        EXPECT_EQ(craft.craftingGrid[k].attachedChild, nullptr) << k;
    }
    Place(coal, 4);
    EXPECT_NE(craft.craftingGrid[4].attachedChild, nullptr);
    // The same coal is accepted once the large grid is open, so the refusals above came from the
    // grid size and not from the item.
    craft.Show(1);
    Place(coal, 0);
    EXPECT_NE(craft.craftingGrid[0].attachedChild, nullptr);
}

// Both cells draw on one stack, so each craft costs 2 coal: 3 / 2 rounds down to 1 craft, and 3 -
// 2 leaves 1.
TEST_F(CraftingTest, OneStackInTwoCellsFeedsHalfAsManyCraftsAndLosesTwoEach) {
    CraftingRecipe pair = Recipe(4, ItemType::Coal, ItemType::Apple);
    pair.itemStates[7] = RecipeItemState::Item;
    pair.recipeItems[7] = ItemType::Coal;
    craft.recipies = {pair};
    InventoryUIItem& coal = Put(ItemType::Coal, 3);
    Place(coal, 4);
    Place(coal, 7);
    ASSERT_NE(craft.currentRecipe, nullptr);
    EXPECT_EQ(craft.maxCraftCount, 1);
    // Moving the product out of the output cell is what performs the craft; until then the coal is
    // untouched.
    Output()->DropOnGrid(world.Cell(InventorySlotKind::Main, 9));
    EXPECT_EQ(world.Total(ItemType::Coal), 1);
    EXPECT_EQ(world.Total(ItemType::Apple), 1);
}

// Taking n crafts at once uses n times the inputs and gives n times the output, even when the
// product joins a stack that already exists.
TEST_F(CraftingTest, TakingManyCraftsConservesItems) {
    for (const std::int32_t existing : {0, 10}) {
        // The fixture clears only once per test, so the second round has to remove the stacks and
        // grid entries of the first itself.
        world.Items().inventory.clear();
        craft.ClearGrid();
        if (existing)
            world.Items().GetItem(InventorySlotKind::Main, ItemType::Block, BlockType::OakPlank, existing,
                                  true);
        InventoryUIItem& logs = Put(ItemType::Block, 5, BlockType::OakWood);
        Place(logs, 4);
        ASSERT_EQ(craft.maxCraftCount, 5);
        // Three of the five possible crafts, at 4 planks each: 5 - 3 = 2 logs stay, and the planks
        // come to 0 + 12 or 10 + 12 = 22.
        craft.amountToCraft = 3;
        craft.currentAmountToCraft = 3;
        Output()->TakeCraftedOutput(nullptr);
        EXPECT_EQ(world.Total(ItemType::Block, BlockType::OakWood), 2);
        EXPECT_EQ(world.Total(ItemType::Block, BlockType::OakPlank), existing + 12);
        // The limit is worked out again from the logs that are left.
        EXPECT_EQ(craft.maxCraftCount, 2);
    }
}

TEST_F(CraftingTest, AllTheCraftsAreTakenWithShiftAndTheInputStackEmpties) {
    InventoryUIItem& logs = Put(ItemType::Block, 2, BlockType::OakWood);
    Place(logs, 4);
    Output()->QuickActionAll();
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::OakWood), 0);
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::OakPlank), 8);
    EXPECT_EQ(craft.currentRecipe, nullptr);
    EXPECT_EQ(craft.craftingGrid[4].attachedChild, nullptr);
}

// None differs from Empty: a cell in this state still demands a stack, so the recipe matches while
// coal lies there and fails once the stack is gone.
TEST_F(CraftingTest, ACellWithoutItemsMeetsNoDemand) {
    craft.recipies = {Recipe(4, ItemType::Coal, ItemType::Apple)};
    craft.recipies[0].itemStates[4] = RecipeItemState::None;
    Place(Put(ItemType::Coal, 1), 4);
    ASSERT_NE(craft.currentRecipe, nullptr);
    craft.SetGridStack(4, nullptr);  // the entry stays, its stack has gone
    // The stack was changed directly and not by a drop, so the grid has to be told to match again.
    craft.ItemDropped(-1);
    EXPECT_EQ(craft.currentRecipe, nullptr);
}

TEST_F(CraftingTest, AnEmptyDemandAcceptsAStackOfNothing) {
    craft.recipies = {Recipe(4, ItemType::Coal, ItemType::Apple)};
    Place(Put(ItemType::Coal, 1), 4);
    // A default ItemData is a stack object that holds nothing. An Empty demand must treat it like
    // a null stack.
    auto none = std::make_shared<ItemData>();
    craft.SetGridStack(0, none);
    craft.ItemDropped(-1);
    EXPECT_NE(craft.currentRecipe, nullptr);
}

TEST_F(CraftingTest, DroppingTheOutputIntoTheWorldUsesTheInputsOnce) {
    Place(Put(ItemType::Block, 2, BlockType::OakWood), 4);
    Output()->DropItemIntoWorld();
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::OakWood), 1);
    // Stops here on a wrong count, since with no pick-up the loop below would run no checks at
    // all.
    ASSERT_EQ(world.Items().ActivePickUps(), 1);
    world.Items().ForEachActivePickUp([&](Item& p) {
        EXPECT_EQ(p.count, 4);
        EXPECT_EQ(p.position, world.player.position + world.player.forward);
    });
}

TEST_F(CraftingTest, TakingAGridCopyOffTheGridLeavesTheStack) {
    InventoryUIItem& logs = Put(ItemType::Block, 2, BlockType::OakWood);
    Place(logs, 4);
    EXPECT_TRUE(logs.inUse);
    // The action goes to the copy lying in the cell, not to the logs entry. It clears the cell and
    // the source's inUse mark, and no logs are consumed.
    InventoryUIItem::In(craft.craftingGrid[4])->QuickAction();
    EXPECT_EQ(craft.craftingGrid[4].attachedChild, nullptr);
    EXPECT_FALSE(logs.inUse);
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::OakWood), 2);
}

}  // namespace
}  // namespace KestrovanTest
