// The player and the item managers joined: the held quick-bar stack is the tool that digs, buffs
// reach the multipliers, worn armour sets the ceiling, and the player's uses wear the stacks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "fixtures/ChunkWorld.h"
#include "player/PlayerItems.h"
#include "tests/items/ItemsWorld.h"
#include "tests/player/PlayerTestSupport.h"

namespace {

using namespace Kestrovan;

// Joins a local player to real item, tool, buff, armour and food managers and a small chunk world,
// then checks effects across that border. Items flow one way: a stack put in quick-bar cell 0 is
// picked up by PlayerItems on the next loop step and becomes the player's current tool. Uses flow
// back: digging, eating, drinking and being hit change the counts and durability of the same
// stacks. Expected numbers are mostly read from the managers' tables, so the tests follow the
// rules and not the balance values. SetUp must build the chunks and managers before the player,
// since PlayerItems attaches to them.
class PlayerItemsTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        chunks = std::make_unique<KestrovanTest::ChunkWorld>();
        // A new save: the starting quick bar holds a stone spade in the selected cell 0.
        world = std::make_unique<KestrovanTest::ItemsWorld>(true);
        // Broken blocks are replaced by air straight in the chunk.
        DurabilityManager::Instance->removeBlock = [](const Block&, BlockRef b) {
            b.chunk->SetBlockSimple(b.position, BlockType::Air, true);
        };
        // Durability is set in the chunk world's definitions and in the item world's own block
        // table, so both agree on 100. The dig checks subtract from that figure.
        for (BlockType t : {BlockType::Stone, BlockType::Dirt}) {
            chunks->Definition(t).durability = 100;
            world->blocks.blocks[static_cast<std::size_t>(t)].durability = 100;
        }
        // The two targets differ just in x, which is why Left needs no other coordinate: 3 is
        // stone, 4 is dirt.
        chunks->SetWorldBlock(3, 20, 3, BlockType::Stone);
        chunks->SetWorldBlock(4, 20, 3, BlockType::Dirt);
        player = &MakePlayer({0.0f, 10.0f, 0.0f});
        items = &player->gameObject().AddComponent<PlayerItems>();
        player->BecomeLocalPlayer();
        loop->Step(0.02);
    }
    // The base tear-down runs while the managers and chunks still exist; those two then go in the
    // reverse order of their creation.
    void TearDown() override {
        PlayerTest::TearDown();
        world.reset();
        chunks.reset();
    }

    BlockRef At(int x, int y, int z) { return BlockRef(BlockPosition(x, y, z), &chunks->At(0, 0), true); }
    // Remaining durability is kept by world position, so the chunk-relative reference from At is
    // converted first.
    float Left(int x) { return DurabilityManager::Instance->GetDurability(At(x, 20, 3).GetWorldPosition()); }
    // Replaces the stack in cell 0, with any buffs set before it is handed over, and steps the
    // loop once because the player's tool follows the cell on the next frame.
    void Hold(ItemType type, std::int32_t count, std::vector<BuffType> buffs = {}) {
        ItemData stack(world->Items().Definition(type), BlockType::Uncalculated, count);
        stack.buffs = std::move(buffs);
        world->Items().UpdateQuickBarInventory(0, stack);
        loop->Step(0.02);
    }
    const Tools& Table(ItemType type) {
        return ToolManager::Instance->toolBaseValues[static_cast<std::size_t>(type)];
    }

    std::unique_ptr<KestrovanTest::ChunkWorld> chunks;
    std::unique_ptr<KestrovanTest::ItemsWorld> world;
    Player* player = nullptr;
    PlayerItems* items = nullptr;
};

TEST_F(PlayerItemsTest, TheHeldQuickBarStackIsTheToolThatDigs) {
    ASSERT_EQ(ItemsPlayer::Current, items);
    ASSERT_NE(player->currentTool, nullptr);
    EXPECT_EQ(player->currentTool->type, ToolKind::Shovel);
    EXPECT_EQ(player->currentTool->shovellingStrength, Table(ItemType::StoneSpade).shovellingStrength);
    EXPECT_EQ(items->CurrentToolType(), ToolType::Spade);

    // The cell's stack changes under the hand: the tool follows the next frame.
    Hold(ItemType::IronPickaxe, 1);
    ASSERT_NE(player->currentTool, nullptr);
    EXPECT_EQ(player->currentTool->type, ToolKind::Pickaxe);
    const float mining = Table(ItemType::IronPickaxe).miningStrength;
    // Makes sure the pickaxe has a real strength, so the subtraction below cannot pass on a loss
    // of nothing.
    ASSERT_GT(mining, 1.0f);
    player->BlockClicked(At(3, 20, 3));
    EXPECT_FLOAT_EQ(Left(3), 100.0f - mining);
    // A pickaxe on earth hits as a hand.
    player->BlockClicked(At(4, 20, 3));
    EXPECT_FLOAT_EQ(Left(4), 100.0f - Table(ItemType::IronPickaxe).shovellingStrength);

    // A buff's multiplier reaches the dig.
    BuffManager::Instance->ApplyBuff(BuffType::DoubleStrength);
    const float strength =
        BuffManager::Instance->buffBaseValues[static_cast<std::size_t>(BuffType::DoubleStrength)].buffValue;
    EXPECT_EQ(player->strengthMultiplier, strength);
    player->BlockClicked(At(3, 20, 3));
    // Damage adds up over hits on one block: the first took plain mining, the second mining times
    // the buff. With a mining of 4 and a buff of 2, for example, 100 - 4 - 8 leaves 88.
    EXPECT_FLOAT_EQ(Left(3), 100.0f - mining - mining * strength);

    // An empty cell is the bare hand, the table's first entry.
    items->selectedSlot = 5;
    loop->Step(0.02);
    ASSERT_NE(player->currentTool, nullptr);
    EXPECT_EQ(player->currentTool->miningStrength, Table(ItemType::None).miningStrength);
    EXPECT_EQ(items->CurrentToolType(), ToolType::None);
}

TEST_F(PlayerItemsTest, BuffsReachThePlayersAndTheMotorsMultipliersAndWearOff) {
    struct Case {
        BuffType buff;
        float* multiplier;
    };
    // The pointers reach the live fields, two on the player and one on its motor, so the same
    // cases serve for the check after the buffs have run out.
    const Case cases[] = {{BuffType::DoubleStrength, &player->strengthMultiplier},
                          {BuffType::MinorWaterBreathing, &player->underWaterBreathingMultiplier},
                          {BuffType::BaseSuperJump, &motor->jumping.jumpingMultiplier}};
    BuffManager& buffs = *BuffManager::Instance;
    for (const Case& c : cases) {
        buffs.ApplyBuff(c.buff);
        EXPECT_EQ(*c.multiplier, buffs.buffBaseValues[static_cast<std::size_t>(c.buff)].buffValue)
            << BuffTypeNames.ToString(c.buff);
    }
    // One long step outlasts the three buffs, and each multiplier has to return to exactly 1.
    buffs.Update(1000.0f);
    for (const Case& c : cases) EXPECT_EQ(*c.multiplier, 1.0f) << BuffTypeNames.ToString(c.buff);
}

TEST_F(PlayerItemsTest, WornArmourSetsTheCeilingAndTheHitsItSoftensWearIt) {
    // Nothing worn: no ceiling, so stored armour cannot soften anything.
    EXPECT_EQ(player->maxArmour(), 0.0f);
    ItemDatabase& database = world->Items();
    // GetItem puts the piece into the main inventory, and its result is what MainStack needs to
    // find that stack again.
    const ItemStack helmet = database.MainStack(
        database.GetItem(InventorySlotKind::Main, ItemType::Helmet, BlockType::Uncalculated, 1, true));
    const ItemStack boots = database.MainStack(
        database.GetItem(InventorySlotKind::Main, ItemType::Boots, BlockType::Uncalculated, 1, true));
    ArmourManager& armour = *ArmourManager::Instance;
    armour.EquipStack(helmet, ArmourType::Helmet);
    armour.EquipStack(boots, ArmourType::Boots);
    // The ceiling is the sum of the worn pieces: 3 from the helmet and 2 from the boots.
    EXPECT_EQ(player->maxArmour(), 5.0f);

    player->UpdateArmour(5.0f);
    player->health = 20.0f;
    player->UpdateHealth(-4.0f);
    // With armour at its ceiling, 5 of 5, half the hit is absorbed: 20 - 2 = 18.
    EXPECT_FLOAT_EQ(player->health, 18.0f);
    EXPECT_EQ(armour.Worn(ArmourType::Helmet).currentDurability,
              armour.PieceOf(ItemType::Helmet).maxDurability - 1);
    // One softened hit costs every worn piece one use. The boots are read through the inventory
    // stack, which shows that wearing them wears the item the player owns.
    EXPECT_EQ(boots->durability, armour.PieceOf(ItemType::Boots).maxDurability - 1);

    armour.UnequipArmour(ArmourType::Helmet);
    EXPECT_EQ(player->maxArmour(), 2.0f);
    // Stored armour cannot stay above the ceiling, so taking the helmet off cuts it to the 2 that
    // the boots allow.
    EXPECT_EQ(player->armour, 2.0f);
}

TEST_F(PlayerItemsTest, ThePlayersUsesWearTheHeldStack) {
    const ItemStack spade = world->Items().QuickBarStack(0);
    ASSERT_EQ(spade->type, ItemType::StoneSpade);
    const std::int32_t full = Table(ItemType::StoneSpade).maxDurability;
    player->BlockClicked(At(4, 20, 3));
    EXPECT_EQ(ToolManager::Instance->DurabilityLeft(*spade), full - 1);

    // The last use breaks it: the cell empties and the hand is bare for the same hit.
    spade->durability = 1;
    player->BlockClicked(At(4, 20, 3));
    EXPECT_EQ(world->Items().QuickBarStack(0)->count, 0);
    EXPECT_EQ(items->CurrentToolType(), ToolType::None);
    // The two hits differ: the first lands with the spade's strength, the second with the bare
    // hand's, because the spade breaks before the damage is worked out.
    EXPECT_FLOAT_EQ(Left(4), 100.0f - Table(ItemType::StoneSpade).shovellingStrength -
                                 Table(ItemType::None).shovellingStrength);

    // Eating the held food takes one and feeds as the food table says.
    Hold(ItemType::Apple, 2);
    const std::optional<HeldItem> apple = items->CurrentItem();
    ASSERT_TRUE(apple.has_value());
    EXPECT_EQ(apple->category, ItemCategory::Food);
    // Starting from zero, the hunger value afterwards is the gain itself and cannot run into an
    // upper limit.
    player->hunger = 0.0f;
    player->UseHeldItem(*apple);
    EXPECT_EQ(world->Items().QuickBarStack(0)->count, 1);
    EXPECT_FLOAT_EQ(player->hunger,
                    FoodManager::Instance->GetFood(world->Items().QuickBarStack(0).get())->hungerGain);

    // A potion's buffs come with its stack and take effect once it is drunk.
    Hold(ItemType::Potion, 1, {BuffType::DoubleStrength});
    const std::optional<HeldItem> potion = items->CurrentItem();
    ASSERT_TRUE(potion.has_value());
    player->UseHeldItem(*potion);
    EXPECT_EQ(
        player->strengthMultiplier,
        BuffManager::Instance->buffBaseValues[static_cast<std::size_t>(BuffType::DoubleStrength)].buffValue);
    // The stack held a single potion, so drinking it empties the cell and leaves the hand bare
    // without waiting for another frame.
    EXPECT_EQ(world->Items().QuickBarStack(0)->count, 0);
    EXPECT_EQ(items->CurrentToolType(), ToolType::None);
}

TEST_F(PlayerItemsTest, AMinecartNeedsRailsUnderTheCrosshairAndUsesOneFromTheHeldStack) {
    Hold(ItemType::Minecart, 3);
    int placed = 0;
    // The lambda captures this by reference, so each assignment below changes what the crosshair
    // reports. It starts with no block hit at all.
    std::optional<ItemCategory> target;
    player->services.lastBlockHitCategory = [&] { return target; };
    // Counts the calls and reports success every time, which lets the cart be taken from the
    // stack.
    player->services.spawnMinecart = [&] { return ++placed > 0; };
    const std::optional<HeldItem> cart = items->CurrentItem();
    ASSERT_TRUE(cart.has_value());
    player->UseHeldItem(*cart);
    target = ItemCategory::Blocks;
    player->UseHeldItem(*cart);
    EXPECT_EQ(placed, 0);
    // Neither the use without a target nor the one on an ordinary block reached the spawner, so no
    // cart was paid for.
    EXPECT_EQ(world->Items().QuickBarStack(0)->count, 3);
    target = ItemCategory::Rails;
    player->UseHeldItem(*cart);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(world->Items().QuickBarStack(0)->count, 2);
}

}  // namespace
