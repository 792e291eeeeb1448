// The inventory's rules by place: counts, splits, moves and swaps, and what a view is told.
#include <gtest/gtest.h>

#include <vector>

#include "ItemsWorld.h"
#include "items/InventoryModel.h"

namespace KestrovanTest {
namespace {

// Exercises InventoryModel on stacks put straight into the inventory and quick bar, then reads the
// outcome from the slots, from the stored keys and from what a RecordingView was told. The model's
// calls take stacks or places but no database, so they act on the fixture's world without being
// handed it. A Reload replaces the slots with what the store holds, which is how the tests tell a
// saved change from one made only in memory.
ItemStack Stack(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
    return std::make_shared<ItemData>(AuthoredTables().items[static_cast<std::size_t>(type)], block, count);
}

// A view that records what the rules tell it.
class RecordingView final : public StackView {
public:
    explicit RecordingView(InventoryPlace place) : place(place) {}
    InventoryPlace ShownPlace() const override { return place; }
    // Keeps the counts in order, so a test can check how often the view was told as well as the
    // values.
    void ShowCount(std::int32_t count) override { counts.push_back(count); }
    void ShowWear(float) override {}
    void ShowInUse(bool) override {}
    void ShowIcon(ItemType, BlockType) override {}
    void ShowEmptied() override { ++emptied; }
    // Takes over the new place, so ShownPlace stays true after a move.
    void ShowMoved(InventoryPlace to) override { place = to; }
    void ShowUnequipped() override {}
    void ShowCell(ItemCell&) override {}

    InventoryPlace place;
    std::vector<std::int32_t> counts;
    int emptied = 0;
};

class InventoryModelTest : public ::testing::Test {
protected:
    ItemsWorld world{true};
    // Must stay below world: members are initialized in the order they are declared, and this one
    // refers into the other.
    ItemDatabase& items = world.Items();
};

TEST(InventoryModelSplit, TheStackKeepsTheSmallerHalf) {
    struct Case {
        std::int32_t count, kept, taken;
    };
    // The odd item goes to the taken side: 5 splits into 2 and 3, and a single item is taken
    // whole, leaving 0.
    for (const Case c : {Case{1, 0, 1}, Case{2, 1, 1}, Case{5, 2, 3}, Case{64, 32, 32}}) {
        const InventoryModel::Split split = InventoryModel::SplitOf(c.count);
        EXPECT_EQ(split.kept, c.kept) << c.count;
        EXPECT_EQ(split.taken, c.taken) << c.count;
    }
}

TEST_F(InventoryModelTest, AShownStackChangesAtItsViewsPlaceAndTellsTheView) {
    items.quickbarInventory[3] = Stack(ItemType::Coal, 4);
    // This second owner keeps the stack readable for the checks made after its slot has been
    // emptied.
    const ItemStack coal = items.quickbarInventory[3];
    RecordingView view({InventorySlotKind::QuickBar, 3});
    // The stack holds a plain pointer to a local view, and the last change below clears it.
    coal->visuals = &view;

    EXPECT_TRUE(InventoryModel::ChangeStackCount(coal, -1));
    EXPECT_EQ(view.counts, std::vector<std::int32_t>{3});
    EXPECT_EQ(world.store->GetInt("quickbarcount3"), 3);

    // Below zero is refused and changes nothing.
    EXPECT_FALSE(InventoryModel::ChangeStackCount(coal, -4));
    EXPECT_EQ(coal->count, 3);
    EXPECT_EQ(view.counts.size(), 1u);

    // The last ones: the place's keys go, the stack forgets its view, the view lets it go.
    EXPECT_TRUE(InventoryModel::ChangeStackCount(coal, -3));
    EXPECT_EQ(view.emptied, 1);
    EXPECT_EQ(coal->visuals, nullptr);
    EXPECT_EQ(coal->count, 0);
    // Reading the store again shows that the removal reached the keys and not only the slot.
    world.Reload();
    EXPECT_EQ(world.Total(ItemType::Coal), 0);
}

TEST_F(InventoryModelTest, AnUnshownStackIsFoundWhereItLiesAndSaved) {
    items.inventory = {Stack(ItemType::OakStick, 10), Stack(ItemType::Coal, 7)};
    // With no view to name its place, the stack has to be searched for; 7 + 5 = 12 is then saved
    // under index 1.
    EXPECT_TRUE(InventoryModel::ChangeStackCount(items.inventory[1], 5));
    world.Reload();
    EXPECT_EQ(world.Total(ItemType::Coal), 12);
    EXPECT_EQ(world.Total(ItemType::OakStick), 0);  // never saved: only the changed place is
}

TEST_F(InventoryModelTest, MovesAndSwapsKeepEveryItemAndSaveBothPlaces) {
    items.inventory = {Stack(ItemType::Coal, 9)};
    items.quickbarInventory[1] = Stack(ItemType::OakStick, 2);
    // Assigning a slot writes no keys, so both stacks are saved by hand. If the move left the old
    // keys behind, the reload would count the coal twice, as 18.
    items.inventory[0]->SaveData(items.Store(), 0, InventorySlotKind::Main);
    items.quickbarInventory[1]->SaveData(items.Store(), 1, InventorySlotKind::QuickBar);

    const auto placed =
        InventoryModel::MoveStack({InventorySlotKind::Main, 0}, {InventorySlotKind::QuickBar, 4});
    ASSERT_TRUE(placed);
    EXPECT_EQ(*placed, (InventoryPlace{InventorySlotKind::QuickBar, 4}));
    EXPECT_EQ(items.quickbarInventory[4]->count, 9);
    // An empty place moves nothing.
    EXPECT_FALSE(InventoryModel::MoveStack({InventorySlotKind::Main, 0}, {InventorySlotKind::QuickBar, 5}));

    EXPECT_TRUE(
        InventoryModel::SwapStacks({InventorySlotKind::QuickBar, 4}, {InventorySlotKind::QuickBar, 1}));
    EXPECT_EQ(items.quickbarInventory[1]->type, ItemType::Coal);
    EXPECT_EQ(items.quickbarInventory[4]->type, ItemType::OakStick);
    // The move above emptied Main 0, and a swap needs a stack at both places.
    EXPECT_FALSE(InventoryModel::SwapStacks({InventorySlotKind::QuickBar, 4}, {InventorySlotKind::Main, 0}));

    world.Reload();
    EXPECT_EQ(world.Total(ItemType::Coal), 9);
    EXPECT_EQ(world.Total(ItemType::OakStick), 2);
    EXPECT_EQ(world.Items().quickbarInventory[1]->type, ItemType::Coal);
}

TEST_F(InventoryModelTest, MergeNeedsTheSameContentAndRoom) {
    const ItemStack coal = Stack(ItemType::Coal, 60);
    // The limit is 64: 60 + 4 just fits and 60 + 5 does not. One stick would have room but is
    // another type.
    EXPECT_TRUE(InventoryModel::CanMerge(*coal, *Stack(ItemType::Coal, 4), 4));
    EXPECT_FALSE(InventoryModel::CanMerge(*coal, *Stack(ItemType::Coal, 5), 5));
    EXPECT_FALSE(InventoryModel::CanMerge(*coal, *Stack(ItemType::OakStick, 1), 1));
}

}  // namespace
}  // namespace KestrovanTest
