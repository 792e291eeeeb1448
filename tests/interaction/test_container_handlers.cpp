// Chests and furnaces under the handlers: registration on placement (generated or not, and
// again at a recorded block), the buttons, the chest's spill and the lit furnace's removal.
#include <algorithm>
#include <cmath>
#include <string>

#include "HandlerWorld.h"
#include "engine/core/Debug.h"
#include "gameplay/BlockOperations.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/ChestInteractionHandler.h"
#include "interaction/FurnaceInteractionHandler.h"

namespace KestrovanTest {
namespace {

ItemStack Stack(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
    return std::make_shared<ItemData>(AuthoredTables().items[static_cast<std::size_t>(type)], block, count);
}

class ContainerHandlers : public HandlerWorld {
protected:
    ChestInteractionHandler chest;
    FurnaceInteractionHandler furnace;

    BlockInteractionHandler& Handler(BlockType type) {
        return type == BlockType::Furnace ? static_cast<BlockInteractionHandler&>(furnace) : chest;
    }
    std::size_t Records(BlockType type) const {
        return type == BlockType::Furnace ? world->Furnaces().furnaces.size() : world->Chests().chests.size();
    }
};

class EachContainer : public ContainerHandlers, public ::testing::WithParamInterface<BlockType> {};

INSTANTIATE_TEST_SUITE_P(Kinds, EachContainer, ::testing::Values(BlockType::OakChest, BlockType::Furnace),
                         [](const auto& info) { return std::string(BlockTypeName(info.param)); });

// Decoration and the player register alike, and a block placed again where a record stands (its
// chunk generated anew) keeps one record, emptied.
TEST_P(EachContainer, PlacementRegistersOnceWhateverPlacedIt) {
    const BlockType type = GetParam();
    const BlockRef a = Put(3, 20, 3, type);
    const BlockRef b = Put(5, 20, 3, type);
    Handler(type).OnBlockPlaced(a.GetBlock(), a, true);
    Handler(type).OnBlockPlaced(b.GetBlock(), b, false);
    ASSERT_EQ(Records(type), 2u);
    EXPECT_EQ(sounds.size(), 2u);  // the default place sound, both times
    if (type == BlockType::Furnace) {
        world->Furnaces().OpenFurnace(a);
        world->Furnaces().ItemDropped(FurnaceSlot::Input, Stack(ItemType::Block, 4, BlockType::Iron));
    } else {
        world->Chests().OpenChest(a);
        world->Chests().ItemChanged(2, Stack(ItemType::Coal, 5));
    }
    Handler(type).OnBlockPlaced(a.GetBlock(), a, true);
    ASSERT_EQ(Records(type), 2u);
    if (type == BlockType::Furnace) {
        EXPECT_EQ(world->Furnaces().furnaces[0].inputStack, nullptr);
        EXPECT_EQ(world->Furnaces().furnaces[1].blockIndex, b.position);
    } else {
        EXPECT_EQ(world->Chests().GetContents(a)->slotStacks.size(), 27u);
        EXPECT_EQ(world->Chests().GetContents(a)->slotStacks[2], nullptr);
    }
    // What is stored follows: a restart finds the same two.
    world->Restart();
    EXPECT_EQ(Records(type), 2u);
}

// The secondary button opens the container's screen once no screen is open; the primary hits on
// every press, however quick; the middle one does nothing.
TEST_P(EachContainer, ButtonsOpenDigOrDoNothing) {
    const BlockType type = GetParam();
    const ScreenKind expected =
        type == BlockType::Furnace ? ScreenKind::Smelting : ScreenKind::ChestInventory;
    const BlockRef block = Put(3, 20, 3, type);
    Handler(type).OnBlockPlaced(block.GetBlock(), block, false);

    Handler(type).OnButtonPressed(2, block);
    EXPECT_EQ(screen, ScreenKind::None);
    EXPECT_TRUE(hits.empty());

    BlockInteractionHandler::screenOpen = true;
    Handler(type).OnButtonPressed(1, block);
    Handler(type).OnButtonPressed(0, block);
    EXPECT_EQ(screen, ScreenKind::None);
    EXPECT_TRUE(hits.empty());
    BlockInteractionHandler::screenOpen = false;

    Handler(type).OnButtonPressed(0, block);
    Handler(type).OnButtonPressed(0, block);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(BlockInteractionHandler::lastDigTime, 0.0f);
    EXPECT_EQ(BlockInteractionHandler::lastClickTime, 0.0f);

    Handler(type).OnButtonPressed(1, block);
    EXPECT_EQ(screen, expected);
    if (type == BlockType::Furnace)
        EXPECT_EQ(world->Furnaces().currentFurnaceIndex, 0);
    else
        EXPECT_EQ(world->Chests().currentChestIndex, 0);
    EXPECT_TRUE(TypeAt(block) == type);
}

TEST_P(EachContainer, ABlockWithoutARecordOpensNoScreen) {
    const BlockType type = GetParam();
    const BlockRef block = Put(3, 20, 3, type);
    engine::LogCapture log;
    Handler(type).OnButtonPressed(1, block);
    EXPECT_EQ(screen, ScreenKind::None);
    EXPECT_FALSE(BlockInteractionHandler::screenOpen);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Failed to find furnace data"),
              type == BlockType::Furnace);
}

// Slots 0 and 4 hold 12 and 3: two pick-ups carrying the whole stacks, each within half a block
// of the chest in x and z at its height. The chest at the same place in the next chunk keeps its
// record and its items.
TEST_F(ContainerHandlers, ARemovedChestSpillsOnlyItsOwnSlots) {
    const BlockRef a = Put(4, 20, 6, BlockType::OakChest);
    const BlockRef b(BlockPosition(4, 20, 6), &chunks->At(1, 0));
    b.chunk->SetBlockSimple(b.position, BlockType::OakChest, true);
    chest.OnBlockPlaced(a.GetBlock(), a, false);
    chest.OnBlockPlaced(b.GetBlock(), b, false);
    world->Chests().OpenChest(a);
    world->Chests().ItemChanged(0, Stack(ItemType::Block, 12, BlockType::Dirt));
    world->Chests().ItemChanged(4, Stack(ItemType::Coal, 3));
    world->Chests().OpenChest(b);
    world->Chests().ItemChanged(0, Stack(ItemType::Apple, 7));
    sounds.clear();

    chest.OnBlockDestroyed(a, a.GetBlock());
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, Definition(BlockType::OakChest).onDestroySound);
    std::vector<std::int32_t> counts;
    const glm::vec3 at = a.GetWorldVector();
    world->Items().ForEachActivePickUp([&](Item& p) {
        counts.push_back(p.count);
        EXPECT_LE(std::abs(p.position.x - at.x), 0.5f);
        EXPECT_LE(std::abs(p.position.z - at.z), 0.5f);
        EXPECT_EQ(p.position.y, at.y);
        EXPECT_EQ(p.pickUpBlockedTimer, 0.0f);
    });
    EXPECT_EQ(counts, (std::vector<std::int32_t>{12, 3}));
    EXPECT_EQ(world->Chests().GetContents(a), nullptr);
    ASSERT_NE(world->Chests().GetContents(b), nullptr);
    EXPECT_EQ(world->Chests().GetContents(b)->slotStacks[0]->count, 7);

    // A chest without a record only sounds.
    sounds.clear();
    const BlockRef bare = Put(8, 20, 8, BlockType::OakChest);
    chest.OnBlockDestroyed(bare, bare.GetBlock());
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(world->Items().ActivePickUps(), 2);
    EXPECT_EQ(world->Chests().chests.size(), 1u);
}

// A lit furnace goes as a plain one (no mesh work for a cell about to change), sounds as the lit
// one it was, and drops its stacks with its record.
TEST_F(ContainerHandlers, ALitFurnaceIsRemovedAsAPlainOneAndDropsItsStacks) {
    const BlockRef block = Put(3, 20, 3, BlockType::FurnaceLit);
    furnace.OnBlockPlaced(block.GetBlock(), block, false);
    world->Furnaces().OpenFurnace(block);
    world->Furnaces().ItemDropped(FurnaceSlot::Input, Stack(ItemType::Block, 4, BlockType::Iron));
    world->Furnaces().ItemDropped(FurnaceSlot::Fuel, Stack(ItemType::Coal, 2));
    Definition(BlockType::FurnaceLit).onDestroySound = SoundKind::UIClick;
    sounds.clear();
    block.chunk->meshNeedsLight = false;

    const Block& lit = block.GetBlock();
    furnace.OnBlockDestroyed(block, lit);
    EXPECT_EQ(TypeAt(block), BlockType::Furnace);
    EXPECT_FALSE(block.chunk->meshNeedsLight);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, SoundKind::UIClick);
    EXPECT_EQ(world->Items().ActivePickUps(), 2);
    EXPECT_TRUE(world->Furnaces().furnaces.empty());
}

// The way the game reaches them: decoration's generated placements arrive through the table and
// register working containers; digging a lit furnace removes it through the block operations.
TEST_F(ContainerHandlers, GeneratedContainersRegisterAndALitFurnaceDugThroughTheWorldDropsAll) {
    CameraEventsSender sender;
    BlockEvents::Current = &sender;
    const BlockRef box = Put(2, 20, 2, BlockType::StoneChest);
    const BlockRef oven = Put(6, 20, 2, BlockType::FurnaceLit);
    sender.DeliverGenerated(BlockType::StoneChest, box.GetWorldPosition());
    sender.DeliverGenerated(BlockType::FurnaceLit, oven.GetWorldPosition());
    ASSERT_EQ(world->Chests().chests.size(), 1u);
    EXPECT_EQ(world->Chests().chests[0].slotStacks.size(), 36u);
    sender.eventData[static_cast<std::size_t>(BlockBehaviourKind::Chest)]->OnButtonPressed(1, box);
    EXPECT_EQ(screen, ScreenKind::ChestInventory);
    InteractionServices::Current().closeScreen(false);
    sender.eventData[static_cast<std::size_t>(BlockBehaviourKind::Furnace)]->OnButtonPressed(1, oven);
    EXPECT_EQ(screen, ScreenKind::Smelting);
    world->Furnaces().ItemDropped(FurnaceSlot::Fuel, Stack(ItemType::Coal, 2));

    BlockOperations::RemoveBlock(oven.GetBlock(), oven);
    BlockEvents::Current = nullptr;
    EXPECT_EQ(TypeAt(oven), BlockType::Air);
    EXPECT_TRUE(world->Furnaces().furnaces.empty());
    std::vector<ItemType> dropped;
    world->Items().ForEachActivePickUp(
        [&](Item& p) { dropped.push_back(p.type == ItemType::Block ? ItemType::None : p.type); });
    // The coal, and the furnace block itself.
    EXPECT_EQ(dropped.size(), 2u);
    EXPECT_NE(std::find(dropped.begin(), dropped.end(), ItemType::Coal), dropped.end());
}

}  // namespace
}  // namespace KestrovanTest
