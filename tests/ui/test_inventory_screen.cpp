// The inventory screen over the real item tables and a slot store: the views it builds, where
// stacks land, what a click and a press move and what of it is saved, and the windows beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "items/ItemsWorld.h"
#include "screens/CellView.h"
#include "screens/ChestScreen.h"
#include "screens/FurnaceUI.h"
#include "screens/IconView.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryScreen.h"
#include "screens/InventoryUIItem.h"
#include "ui/UiTestSupport.h"

namespace {

using namespace Kestrovan;
using namespace Kestrovan::Screens;

class InventoryScreenTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world = std::make_unique<KestrovanTest::ItemsWorld>(true);
        Build();
    }
    // The views are destroyed, and a frame is stepped, while the world whose stacks they show
    // still exists. lastClicked and the icon registry are static state, so they are cleared to
    // keep pointers to dead entries out of the next test.
    void TearDown() override {
        InventoryUIItem::lastClicked = nullptr;
        if (root != nullptr) engine::Destroy(*root);
        Step();
        IconView::ForgetAll();
        world.reset();
        UiTest::TearDown();
    }
    // Kept apart from SetUp so that a test can destroy the screen and build a second one over the
    // same world. The dragging object is a child of root, so destroying root removes it too.
    void Build() {
        root = &engine::GameObject::Create("Screens", &canvasObject->transform());
        auto& dragging = engine::GameObject::Create("Dragging", &root->transform());
        screen = &InventoryScreen::Build(*root, dragging);
    }
    // The stack shown in view cell n, or none.
    ItemStack StackIn(int n) const {
        // Null covers both a cell that does not exist and a cell without an icon, so a test that
        // must tell them apart has to check CellAt itself.
        CellView* cell = screen->CellAt(n);
        InventoryUIItem* entry = cell != nullptr ? InventoryUIItem::In(*cell->cell) : nullptr;
        return entry != nullptr ? entry->data() : nullptr;
    }
    // A click on the icon in cell `from`, then a press on cell `to`, as the pointer does.
    void ClickMove(int from, int to) {
        // A press and release on the icon without a drag marks its entry as lastClicked, and the
        // next press on a cell moves that entry there. A failed ASSERT leaves only this helper,
        // not the test that called it.
        InventoryUIItem* entry = InventoryUIItem::In(*screen->CellAt(from)->cell);
        ASSERT_NE(entry, nullptr) << "cell " << from << " is empty";
        IconView* icon = IconView::For(*entry);
        engine::PointerEventData press;
        icon->OnPointerDown(press);
        icon->OnPointerUp(press);
        ASSERT_EQ(InventoryUIItem::lastClicked, entry);
        screen->CellAt(to)->OnPointerDown(press);
    }

    std::unique_ptr<KestrovanTest::ItemsWorld> world;
    engine::GameObject* root = nullptr;
    InventoryScreen* screen = nullptr;
};

TEST_F(InventoryScreenTest, TheFirstViewShowsEveryStackInItsRememberedCellAndTabsInFirstSeenOrder) {
    screen->Show();
    ASSERT_EQ(screen->tabCategories.front(), ItemCategory::None);
    ASSERT_GT(screen->tabCategories.size(), 1u);
    // Tab 0 is None, the view of everything; the category tabs follow in the order the inventory
    // first meets them, so the first stack names tab 1.
    EXPECT_EQ(screen->tabCategories[1], world->Items().inventory.front()->superGroup());
    EXPECT_EQ(screen->HeadingsInUse(), 1);
    EXPECT_EQ(screen->CellsInUse(), InventoryLayout::Columns * InventoryLayout::MinRows);
    for (std::size_t k = 0; k < world->Items().inventory.size(); ++k)
        EXPECT_EQ(StackIn(static_cast<int>(k)), world->Items().inventory[k]) << "stack " << k;
}

TEST_F(InventoryScreenTest, RememberedCellsBeyondTheGridAddRowsButACorruptOneIsForgotten) {
    struct Case {
        const char* name;
        std::int32_t stored;
        int landsIn;  // -1: a cell no other stack remembers, in the first two rows
        int cells;
    };
    // The grid starts as two rows of nine. Cell 25 needs at least 26 cells, which whole rows round
    // up to 27. Index 100000 is treated like -1: the stack gets a free cell and the grid stays at
    // 18.
    const Case cases[] = {
        {"cell 25 of 18: rows are added", 25, 25, 27},
        {"a cell no inventory can need", 100000, -1, 18},
        {"nothing remembered", -1, -1, 18},
    };
    for (const Case& c : cases) {
        ItemStack moved = world->Items().inventory[1];
        moved->gridIndex = {c.stored};
        screen->selectedTab = -1;
        screen->Show();
        const int cell = moved->gridIndex[0];
        // For landsIn -1 the exact cell is left open; the checks below only require that it is
        // inside the grid, shows this stack and is shared with no other.
        if (c.landsIn >= 0) {
            EXPECT_EQ(cell, c.landsIn) << c.name;
        }
        EXPECT_LT(cell, screen->CellsInUse()) << c.name;
        EXPECT_EQ(StackIn(cell), moved) << c.name;
        for (const ItemStack& other : world->Items().inventory) {
            if (other != moved) {
                EXPECT_NE(other->gridIndex[0], cell) << c.name;
            }
        }
        EXPECT_EQ(screen->CellsInUse(), c.cells) << c.name;
        screen->Hide();
    }
}

TEST_F(InventoryScreenTest, AClickAndAPressMoveAStackAndItsCellIsSavedAcrossARestart) {
    screen->Show();
    // The type is kept because the stacks are loaded anew by the restart, so the moved one can be
    // recognised only by its kind and cell, not by its pointer.
    const ItemType type = StackIn(0)->type;
    ClickMove(0, 12);
    // A finished move clears the pending click, otherwise the next cell pressed would move the
    // stack again.
    EXPECT_EQ(InventoryUIItem::lastClicked, nullptr);
    EXPECT_EQ(StackIn(0), nullptr);
    const ItemStack moved = StackIn(12);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->type, type);
    EXPECT_EQ(moved->gridIndex.front(), 12);

    // The old views go before Restart replaces the data they show, and Build then points root and
    // screen at the new ones.
    engine::Destroy(*root);
    Step();
    IconView::ForgetAll();
    world->Restart();
    Build();
    screen->Show();
    ASSERT_NE(StackIn(12), nullptr) << "the remembered cell came back from the store";
    EXPECT_EQ(StackIn(12)->type, type);
    // The gap left by the move survives too: loading does not pack the stacks back towards cell 0.
    EXPECT_EQ(StackIn(0), nullptr);
}

TEST_F(InventoryScreenTest, ATabBeyondTheRebuiltOnesFallsBackToTheFirstAndReopeningKeepsTheTab) {
    screen->Show();
    const int last = static_cast<int>(screen->tabCategories.size()) - 1;
    screen->ClickedTab(last);
    screen->Hide();
    screen->Show();
    EXPECT_EQ(screen->selectedTab, last) << "reopens on the tab it closed on";
    // Five past the last tab is no valid index, so the choice falls back to 0 instead of being
    // clamped to the last tab.
    screen->ClickedTab(last + 5);
    EXPECT_EQ(screen->selectedTab, 0);
    EXPECT_EQ(screen->HeadingsInUse(), 1);
}

TEST_F(InventoryScreenTest, ACategoryViewMovesAStackFromAnOccupiedCellToTheNextFreeOne) {
    // Two stacks of one group, both remembering cell 0 of their group's view.
    auto& items = world->Items();
    // The inventory already holds one apple stack; this call adds a second, as the size check
    // below confirms.
    items.GetItem(InventorySlotKind::Main, ItemType::Apple, BlockType::Uncalculated, 2, true);
    std::vector<ItemStack> apples;
    for (const ItemStack& s : items.inventory)
        if (s != nullptr && s->type == ItemType::Apple) apples.push_back(s);
    ASSERT_EQ(apples.size(), 2u);
    const auto view = static_cast<std::size_t>(apples[0]->group);
    for (const ItemStack& s : apples) {
        // gridIndex has one entry per view, indexed by group here, with -1 for nothing remembered.
        // Sizing it to view + 1 gives just enough room for this group's entry.
        s->gridIndex.assign(view + 1, -1);
        s->gridIndex[view] = 0;
    }
    screen->Show();
    const auto tab =
        std::find(screen->tabCategories.begin(), screen->tabCategories.end(), apples[0]->superGroup());
    screen->ClickedTab(static_cast<int>(tab - screen->tabCategories.begin()));
    // Stacks are placed in inventory order, so the first apple stack keeps cell 0 and the second
    // moves on to cell 1.
    EXPECT_EQ(apples[0]->gridIndex[view], 0);
    EXPECT_EQ(apples[1]->gridIndex[view], 1);
    EXPECT_EQ(StackIn(1), apples[1]);
}

TEST_F(InventoryScreenTest, CombiningTopsUpEachShownStackOnceAndLeavesTheTotal) {
    auto& items = world->Items();
    items.GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 60, true);
    items.GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 10, true);
    screen->Show();
    // A free entry that still names a coal stack must not be counted.
    InventoryUIItem& stale = InventoryEntries::Instance()->Get();
    stale.inventoryType = InventorySlotKind::Main;
    // The returned entry still points at the last stack, so counting it would take those coals
    // twice and push the total above 70.
    stale.inventoryIndex = static_cast<std::int32_t>(items.inventory.size() - 1);
    InventoryEntries::Instance()->Return(stale);
    screen->CombineExcessItems();
    EXPECT_EQ(world->Total(ItemType::Coal), 70);
    int stacks = 0;
    for (const ItemStack& s : items.inventory)
        if (s != nullptr && s->type == ItemType::Coal && s->count > 0) {
            ++stacks;
            // A stack holds at most 64, so 60 + 10 becomes 64 + 6. Which of the two is filled is
            // left open, but with two stacks and a total of 70 no other pair of these counts fits.
            EXPECT_TRUE(s->count == 64 || s->count == 6) << s->count;
        }
    EXPECT_EQ(stacks, 2);
}

TEST_F(InventoryScreenTest, AChestShowsItsStacksAndASlotWithoutACellIsSkipped) {
    auto& chests = world->Chests();
    chests.chests.push_back({});
    chests.chests.back().slotStacks.resize(9);
    chests.currentChestIndex = static_cast<std::int32_t>(chests.chests.size() - 1);
    auto stack =
        std::make_shared<ItemData>(world->Items().Definition(ItemType::Coal), BlockType::Uncalculated, 5);
    chests.chests.back().slotStacks[4] = stack;
    auto& chest = ChestScreen::Build(*root);
    chest.Show();
    EXPECT_EQ(chest.CellsShown(), 9);
    ASSERT_NE(chest.gridItems[4]->cell->attachedChild, nullptr);
    EXPECT_EQ(InventoryUIItem::In(*chest.gridItems[4]->cell)->data(), stack);
    chest.CreateItemIcon(12);  // logged, nothing else
    // Showing fewer slots reuses the cells already built: cell 4 lies past the new count of 3, so
    // it must drop its icon and be switched off.
    chest.Show(3);
    EXPECT_EQ(chest.CellsShown(), 3);
    EXPECT_EQ(chest.gridItems[4]->cell->attachedChild, nullptr) << "a cell of the last chest lost its icon";
    EXPECT_FALSE(chest.gridItems[4]->gameObject().activeSelf());
}

TEST(FurnaceBars, TimersStayWithinTheirDurations) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double now, start, duration, elapsed;
    };
    // Elapsed is now minus start, held between 0 and the duration: 10 - 4 gives 6, 10 - 40 gives
    // 0, and 100 - 4 = 96 is cut to 8. A NaN start, or a duration of zero or less, gives 0.
    const Case cases[] = {
        {10.0, 4.0, 8.0, 6.0},  {10.0, 40.0, 8.0, 0.0},  // started before a restart
        {100.0, 4.0, 8.0, 8.0}, {10.0, 4.0, 0.0, 0.0},  {10.0, nan, 8.0, 0.0}, {10.0, 4.0, -3.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FurnaceUI::Elapsed(c.now, c.start, c.duration), c.elapsed) << c.now << " " << c.start;
}

}  // namespace
