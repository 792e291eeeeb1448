// The HUD's quick bar decides what the player holds: the wheel and the number keys move the
// selection (only while no screen is open), the selected cell's stack becomes the player's tool,
// and a right-click places that stack into the world as a block, water from a bucket or seeds.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "gameplay/CropManager.h"
#include "interaction/InteractionStats.h"
#include "items/ToolManager.h"
#include "saving/GameData.h"
#include "screens/CellView.h"
#include "screens/HUDScreen.h"
#include "screens/UIManager.h"
#include "tests/interaction/HandlerWorld.h"

namespace KestrovanTest {
namespace {

using Kestrovan::Screens::HUDScreen;
using Kestrovan::Screens::UIManager;

// Tests place into cells at y 20, just above the dirt. The top dirt cell is at y 19, which is
// where the seed test looks for soil.
constexpr std::int32_t Ground = 20;

class HudQuickBar : public HandlerWorld {
protected:
    // The base SetUp has to run first because it provides the chunks filled here. The HUD is built
    // last, on a canvas that already carries the UIManager whose state decides whether input may
    // move the selection.
    void SetUp() override {
        HandlerWorld::SetUp();
        chunks->FillLayers(0, Ground, BlockType::Dirt);
        auto& services = engine::GameObject::Create("Services");
        game = &services.AddComponent<GameData>();
        game->playerSpawned = true;
        crops = &services.AddComponent<CropManager>();
        // Equal bounds leave no spread in the growing time, and 1000 is far beyond the few 0.02
        // steps a test runs, so growth does not disturb what was sown.
        crops->minGrowTime = crops->maxGrowTime = 1000.0f;
        auto& canvas = engine::GameObject::Create("Game Canvas");
        canvas.AddComponent<engine::Canvas>();
        screens = &canvas.AddComponent<UIManager>();
        hud = &HUDScreen::Build(canvas);
        // The game's seam: the interaction layer asks the HUD.
        InteractionServices& seam = InteractionServices::Current();
        // Both callbacks capture the fixture and read hud when they are called, so they may be
        // used only while this fixture and its HUD exist.
        seam.currentItem = [this] { return hud->GetCurrentItem(); };
        seam.placeHeldItem = [this](const BlockRef& target) { hud->PlaceBlock(target); };
        // The statistics are global, so they are reset here to keep one test's placements out of
        // the next one's counts.
        InteractionStats::Current() = InteractionStats{};
    }

    void TearDown() override {
        // Instance is static and would otherwise still point at this test's GameData when the next
        // test starts.
        GameData::Instance = nullptr;
        HandlerWorld::TearDown();
    }

    // Puts count of type into quick-bar cell i.
    ItemStack Put(int i, ItemType type, std::int32_t count = 1, BlockType block = BlockType::Uncalculated) {
        // Returns the stack as read back from the bar, not the ItemData passed in, so a caller can
        // watch its count fall as items are used. This overload hides HandlerWorld::Put, which is
        // why tests name that one in full to set a block.
        world->Items().UpdateQuickBarInventory(i, ItemData(world->Items().Definition(type), block, count));
        return world->Items().QuickBarStack(i);
    }
    void Empty(int i) { world->Items().UpdateQuickBarInventory(i, ItemData::Empty()); }

    // One frame with the wheel turned and the keys pressed.
    void Frame(float wheel = 0.0f, std::initializer_list<engine::KeyCode> keys = {}) {
        // The order matters: NewFrame opens the frame's input, the scroll must be added before
        // UpdateAxes turns it into an axis, and the keys must be down before the loop steps.
        engine::Input::NewFrame();
        if (wheel != 0.0f) engine::Input::AddScroll({0.0f, wheel});
        // The window's frame turns the wheel into its axis; headless steps do not.
        engine::Input::UpdateAxes(0.02f);
        for (engine::KeyCode key : keys) engine::Input::SetKey(key, true);
        loop->Step(0.02);
        // Releasing the keys after the step lets a later Frame with the same key count as a fresh
        // press.
        for (engine::KeyCode key : keys) engine::Input::SetKey(key, false);
    }

    // The first entry of the tool table stands for an empty hand, so tests compare against it
    // rather than naming a tool type.
    ToolType BareHands() const { return ToolManager::Instance->toolBaseValues.front().type; }

    GameData* game = nullptr;
    CropManager* crops = nullptr;
    UIManager* screens = nullptr;
    HUDScreen* hud = nullptr;
};

TEST_F(HudQuickBar, TheWheelWrapsAndTheLastNumberKeyPressedWins) {
    struct Step {
        const char* name;
        float wheel;
        std::initializer_list<engine::KeyCode> keys;
        int selected;
    };
    // The steps form a chain, each starting from the cell the last one left. Wheel up lowers the
    // index and wheel down raises it over cells 0 to 7: up from 0 wraps to 7, down from 7 wraps to
    // 0. Number keys are one higher than the index, so 5 selects 4, and 9 has no cell and leaves 7
    // selected.
    const Step steps[] = {
        {"up from the first cell", 1.0f, {}, 7},
        {"down from the last cell", -1.0f, {}, 0},
        {"down", -1.0f, {}, 1},
        {"key 5", 0.0f, {static_cast<engine::KeyCode>('5')}, 4},
        {"keys 2 and 8 together",
         0.0f,
         {static_cast<engine::KeyCode>('2'), static_cast<engine::KeyCode>('8')},
         7},
        {"a key past the bar", 0.0f, {static_cast<engine::KeyCode>('9')}, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Frame(step.wheel, step.keys);
        EXPECT_EQ(hud->selectedObject, step.selected);
        EXPECT_EQ(hands->selectedSlot, step.selected) << "the hands hold the selected cell";
    }
}

TEST_F(HudQuickBar, NothingMovesTheSelectionWhileAScreenIsOpen) {
    screens->state = ScreenKind::Inventory;
    Frame(1.0f);
    Frame(0.0f, {static_cast<engine::KeyCode>('4')});
    // Had either input been taken, the selection would be 7 from the wheel or 3 from the key.
    EXPECT_EQ(hud->selectedObject, 0);
    screens->state = ScreenKind::None;
    Frame(0.0f, {static_cast<engine::KeyCode>('4')});
    EXPECT_EQ(hud->selectedObject, 3);
}

TEST_F(HudQuickBar, TheSelectedCellIsThePlayersToolAndAnEmptyOneBareHands) {
    Put(2, ItemType::StonePickaxe);
    Empty(0);
    Frame(0.0f, {static_cast<engine::KeyCode>('3')});
    ASSERT_NE(hud->GetCurrentItem(), nullptr);
    EXPECT_EQ(hud->GetCurrentItem()->type, ItemType::StonePickaxe);
    const ToolType pickaxe = ToolManager::Instance->GetTool(hud->GetCurrentItem().get()).type;
    // Guards the checks that follow: if the pickaxe resolved to bare hands, comparing the two
    // tools would prove nothing.
    EXPECT_NE(pickaxe, BareHands());
    EXPECT_EQ(hands->CurrentToolType(), pickaxe);
    Frame(0.0f, {static_cast<engine::KeyCode>('1')});
    // An emptied cell yields a null stack here, so users of GetCurrentItem must test for null
    // before reading its type.
    EXPECT_EQ(hud->GetCurrentItem(), nullptr);
    EXPECT_EQ(hands->CurrentToolType(), BareHands());

    // A drop on the selected cell changes the tool at once, before any frame runs.
    Put(0, ItemType::StonePickaxe);
    // Put changes only the stored stack. The cell's drop event is what makes the HUD look at the
    // selected cell again, and no Frame follows that could do it instead.
    hud->quickbarSlots[0]->cell->postDropEvent();
    EXPECT_EQ(hands->CurrentToolType(), pickaxe);
}

TEST_F(HudQuickBar, ASelectionMadeBeforeThePlayerSpawnsIsTheOneItsHandsHold) {
    Put(5, ItemType::StonePickaxe);
    game->playerSpawned = false;
    Frame(0.0f, {static_cast<engine::KeyCode>('6')});
    // The slot number reaches the hands even while playerSpawned is false; the held stack and tool
    // are checked only after the spawn.
    EXPECT_EQ(hands->selectedSlot, 5);
    game->playerSpawned = true;
    // No Frame runs after the spawn, so this call alone must bring the hands up to date with cell
    // 5.
    hud->CheckForTools();
    ASSERT_NE(hands->HeldStack(), nullptr);
    EXPECT_EQ(hands->HeldStack()->type, ItemType::StonePickaxe);
    EXPECT_EQ(hands->CurrentToolType(), ToolManager::Instance->GetTool(hands->HeldStack().get()).type);
}

TEST_F(HudQuickBar, PlacingTheHeldItemDependsOnItsKind) {
    struct Case {
        const char* name;
        ItemType held;
        std::int32_t count;
        BlockType block;
        BlockType before;  // in the target cell
        BlockType placed;  // in the target cell after
        ItemType left;
        std::int32_t countLeft;
        ToolType tool;
    };
    const ToolType hands0 = BareHands();
    const Case cases[] = {
        {"a block item", ItemType::Block, 3, BlockType::Stone, BlockType::Air, BlockType::Stone,
         ItemType::Block, 2, hands0},
        {"the last block", ItemType::Block, 1, BlockType::Stone, BlockType::Air, BlockType::Stone,
         ItemType::None, 0, hands0},
        {"a block into an occupied cell", ItemType::Block, 3, BlockType::Stone, BlockType::Dirt,
         BlockType::Dirt, ItemType::Block, 3, hands0},
        {"a bucket of water", ItemType::BucketOfWater, 1, BlockType::Uncalculated, BlockType::Air,
         BlockType::PlayerPlacedWater, ItemType::Bucket, 1, ToolType::Bucket},
        {"an empty bucket", ItemType::Bucket, 1, BlockType::Uncalculated, BlockType::Air, BlockType::Air,
         ItemType::Bucket, 1, ToolType::Bucket},
        {"a tool", ItemType::StonePickaxe, 1, BlockType::Uncalculated, BlockType::Air, BlockType::Air,
         ItemType::StonePickaxe, 1, ToolType::Pickaxe},
        {"nothing", ItemType::None, 0, BlockType::Uncalculated, BlockType::Air, BlockType::Air,
         ItemType::None, 0, hands0},
    };
    std::int32_t x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own column, x 2, 4 and so on up to 14, so a block or water left by
        // one case cannot be the starting state of another.
        const BlockRef target = HandlerWorld::Put(x, Ground, 8, c.before);
        x += 2;
        InteractionStats::Current() = InteractionStats{};
        if (c.held == ItemType::None)
            Empty(0);
        else
            Put(0, c.held, c.count, c.block);
        // The stack was changed behind the HUD's back and no frame runs, so the tool has to be
        // refreshed by hand before placing.
        hud->CheckForTools();
        const std::int64_t sourcesBefore = water.SourceCount();
        // Through the interaction layer's seam, as a right-click reaches it.
        InteractionServices::Current().PlaceHeldItem(target);
        EXPECT_EQ(TypeAt(target), c.placed);
        // Only a changed cell counts as a placement: the stone aimed at dirt adds 0, while poured
        // water adds 1 just as a block does.
        EXPECT_EQ(InteractionStats::Current().blocksPlaced, c.placed != c.before ? 1 : 0);
        const ItemStack left = world->Items().QuickBarStack(0);
        // A used-up cell may hold no stack or one with count 0; both read as None.
        EXPECT_EQ(left != nullptr && left->count > 0 ? left->type : ItemType::None, c.left);
        EXPECT_EQ(left != nullptr ? left->count : 0, c.countLeft);
        EXPECT_EQ(hands->CurrentToolType(), c.tool) << "the tool follows what is left";
        EXPECT_EQ(water.SourceCount(), sourcesBefore + (c.placed == BlockType::PlayerPlacedWater ? 1 : 0));
    }
}

TEST_F(HudQuickBar, SeedsAreSownIntoTilledSoilOnlyAndOneIsUsed) {
    const ItemStack seeds = Put(0, ItemType::WheatSeeds, 4);
    hud->CheckForTools();
    const BlockRef soil = HandlerWorld::Put(4, Ground - 1, 4, BlockType::TilledDirt);
    // The target is the air cell above the soil, as for a block, but the seed replaces the tilled
    // block at y 19 beneath it.
    hud->PlaceBlock(At(4, Ground, 4));
    EXPECT_EQ(TypeAt(soil), BlockType::WheatSeeds);
    EXPECT_EQ(seeds->count, 3);
    // Plain dirt takes no seed.
    hud->PlaceBlock(At(8, Ground, 8));
    EXPECT_EQ(TypeAt(At(8, Ground - 1, 8)), BlockType::Dirt);
    EXPECT_EQ(seeds->count, 3);
}

}  // namespace
}  // namespace KestrovanTest
