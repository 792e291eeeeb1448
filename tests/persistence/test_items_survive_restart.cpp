// The main scene, headless: mine and collect, craft planks and a bench, smelt iron with coal in
// a furnace, fill a chest, wear a tool, remember a failed pair; quit through the save-everything
// step and start again on the same slot: all of it is as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "fixtures/HeadlessGame.h"
#include "fixtures/ItemEntries.h"
#include "items/ChestManager.h"
#include "items/DurabilityManager.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"
#include "items/ToolManager.h"
#include "items/crafting/AlchemyManager.h"
#include "items/crafting/Crafting.h"
#include "items/crafting/FurnaceManager.h"
#include "player/PlayerItems.h"
#include "saving/GameData.h"
#include "scenes/GameScenes.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace {

using namespace Kestrovan;
using Kestrovan::Screens::InventoryUIItem;

class StandingPlayer : public ItemsPlayer {
public:
    glm::vec3 position{0.0f};
    ToolType tool = ToolType::Pickaxe;
    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return {0, 0, 1}; }
    ToolType CurrentToolType() const override { return tool; }
    void SetCurrentTool(const ItemStack&) override {}
    void SetMaxArmour(float) override {}
    float Multiplier(BuffGroup) const override { return 1.0f; }
    void SetMultiplier(BuffGroup, float) override {}
    float BaseUnderwaterBreathTime() const override { return 10.0f; }
    void SetOxygenMaximum(float) override {}
    void AddExperience(float) override {}
};

// The game with a player standing where the test puts it, and entries to move stacks with.
class GameSession : public KestrovanTest::HeadlessGame {
public:
    // The stand-in takes the real player's place once the first frames have made the player and
    // put the quick bar in its hand.
    explicit GameSession(const std::filesystem::path& data) : HeadlessGame(data, 4711, 5) {
        Frames(2);
        scenePlayer = ItemsPlayer::Current;
        ItemsPlayer::Current = &player;
        // On the inventory screen's pool, which the first frames installed.
        entries = std::make_unique<KestrovanTest::ItemEntries>();
    }
    ~GameSession() {
        entries.reset();
        ItemsPlayer::Current = nullptr;
    }

    InventoryUIItem& Find(ItemType type, BlockType block = BlockType::Uncalculated) {
        ItemDatabase& items = *ItemDatabase::Instance;
        for (std::size_t i = 0; i < items.inventory.size(); ++i) {
            const ItemStack& s = items.inventory[i];
            if (s && s->type == type && s->blockType == block)
                return entries->Show(InventorySlotKind::Main, static_cast<std::int32_t>(i));
        }
        ADD_FAILURE() << "no stack of " << static_cast<int>(type);
        return entries->Show(InventorySlotKind::Main, 0);
    }

    StandingPlayer player;
    ItemsPlayer* scenePlayer = nullptr;
    std::unique_ptr<KestrovanTest::ItemEntries> entries;
};

using StackView = std::tuple<int, int, int, std::vector<BuffType>, int>;

std::vector<StackView> View(const std::vector<ItemStack>& stacks) {
    std::vector<StackView> v;
    for (const ItemStack& s : stacks) {
        if (s && s->count > 0)
            v.emplace_back(static_cast<int>(s->type), static_cast<int>(s->blockType), s->count, s->buffs,
                           s->durability);
        else
            v.emplace_back(0, 0, 0, std::vector<BuffType>{}, 0);
    }
    return v;
}

struct Snapshot {
    std::vector<StackView> inventory;
    std::vector<StackView> quickBar;
    std::vector<StackView> chest;
    std::vector<StackView> furnace;
    double smelting = 0.0;
    double burning = 0.0;
    bool isSmelting = false;
    std::set<ItemType> pairs;
};

Snapshot Take() {
    Snapshot s;
    s.inventory = View(ItemDatabase::Instance->inventory);
    s.quickBar = View(ItemDatabase::Instance->quickbarInventory);
    s.chest = View(ChestManager::Instance->chests.at(0).slotStacks);
    const FurnaceData& f = FurnaceManager::Instance->furnaces.at(0);
    s.furnace = View({f.inputStack, f.fuelStack, f.outputStack});
    const double now = engine::Time::realtimeSinceStartup();
    s.smelting = now - f.smeltingStartTime;
    s.burning = now - f.burningStartTime;
    s.isSmelting = f.isSmelting;
    s.pairs = AlchemyManager::Instance->Find(ItemType::Orange)->combinedWith;
    return s;
}

TEST(ItemsPersistence, EverythingTheItemsHoldSurvivesARestart) {
    char pattern[] = "/tmp/kv_items_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path data = pattern;
    Snapshot before;
    {
        GameSession game(data);
        ASSERT_TRUE(game.ok);
        // The scene's player served the items, holding the new quick bar's first stack.
        const auto* scenePlayer = dynamic_cast<const PlayerItems*>(game.scenePlayer);
        ASSERT_NE(scenePlayer, nullptr);
        EXPECT_EQ(scenePlayer->CurrentToolType(),
                  ToolManager::Instance->GetTool(ItemDatabase::Instance->QuickBarStack(0).get()).type);
        EXPECT_NE(scenePlayer->CurrentToolType(), ToolType::None);
        ASSERT_TRUE(
            game.RunUntil([&] { return game.StartChunk() != nullptr && ItemDatabase::Instance != nullptr; }));
        Chunk& chunk = *game.StartChunk();
        ItemDatabase& items = *ItemDatabase::Instance;
        ASSERT_EQ(items.tables.items.size(), 37u);
        ASSERT_EQ(items.StackCount(), static_cast<std::int32_t>(items.tables.startingInventory.size()));

        // Mine two iron and a coal block high in the air of the start chunk and collect them.
        const BlockPosition ores[] = {{2, 120, 2}, {3, 120, 2}, {4, 120, 2}};
        const BlockType kinds[] = {BlockType::Iron, BlockType::Iron, BlockType::Coal};
        for (int i = 0; i < 3; ++i) chunk.SetBlockSimple(Chunk::ConvertBlockIndex(ores[i]), kinds[i], true);
        game.player.position = BlockRef(ores[2], &chunk).GetWorldVector();  // beside the coal; iron flies in
        for (const BlockPosition& p : ores)
            DurabilityManager::Instance->ChangeDurability(BlockRef(p, &chunk), 1000.0f, true);
        EXPECT_EQ(chunk.GetBlockTypeSimple(Chunk::ConvertBlockIndex(ores[0])), BlockType::Air);
        game.Frames(200);
        EXPECT_EQ(items.ActivePickUps(), 0);

        // Planks from the logs, a bench from four planks.
        Crafting& craft = *Crafting::Instance;
        craft.Show(1);
        game.Find(ItemType::Block, BlockType::OakWood).DropOnGrid(craft.craftingGrid[4]);
        ASSERT_NE(craft.outputItem, nullptr);
        static_cast<InventoryUIItem*>(craft.outputItem)->QuickActionAll();
        InventoryUIItem& planks = game.Find(ItemType::Block, BlockType::OakPlank);
        for (std::size_t k : {4u, 5u, 7u, 8u}) planks.DropOnGrid(craft.craftingGrid[k]);
        ASSERT_NE(craft.currentRecipe, nullptr);
        EXPECT_EQ(craft.currentRecipe->outputSubType, BlockType::CraftingBench);
        static_cast<InventoryUIItem*>(craft.outputItem)->TakeCraftedOutput(nullptr);
        craft.ClearGrid();

        // A furnace smelts the iron with the coal.
        chunk.SetBlockSimple(Chunk::ConvertBlockIndex(5, 121, 5), BlockType::Furnace, true);
        const BlockRef furnaceBlock(BlockPosition(5, 121, 5), &chunk);
        FurnaceManager& furnaces = *FurnaceManager::Instance;
        furnaces.RegisterFurnace(furnaceBlock, true);
        furnaces.OpenFurnace(furnaceBlock);
        game.Find(ItemType::Block, BlockType::Iron)
            .DropOnGrid(game.entries->Cell(InventorySlotKind::FurnaceInput, 0));
        InventoryUIItem& coal = game.Find(ItemType::Coal);
        coal.DropOnGrid(game.entries->Cell(InventorySlotKind::FurnaceFuel, 0));
        ASSERT_TRUE(furnaces.furnaces.at(0).isSmelting);
        game.Frames(60 * 7);  // one bar done, the second on its way

        // A chest takes the planks and the bench.
        chunk.SetBlockSimple(Chunk::ConvertBlockIndex(6, 121, 5), BlockType::OakChest, true);
        const BlockRef chestBlock(BlockPosition(6, 121, 5), &chunk);
        ChestManager& chests = *ChestManager::Instance;
        chests.RegisterChest(chestBlock);
        chests.OpenChest(chestBlock);
        game.Find(ItemType::Block, BlockType::OakPlank)
            .DropOnGrid(game.entries->Cell(InventorySlotKind::Chest, 0));
        game.Find(ItemType::Block, BlockType::CraftingBench)
            .DropOnGrid(game.entries->Cell(InventorySlotKind::Chest, 3));
        chests.CloseChest();

        // The pickaxe wears; a pair is tried without result.
        InventoryUIItem& pick = game.Find(ItemType::StonePickaxe);
        for (int i = 0; i < 7; ++i) ToolManager::Instance->UseTool(1, pick.data());
        AlchemyManager::Instance->Find(ItemType::Orange)
            ->RegisterCombination(*AlchemyManager::Instance->Find(ItemType::Wheat));

        before = Take();
        EXPECT_EQ(before.furnace.size(), 3u);
        EXPECT_EQ(std::get<2>(before.furnace[2]), 1) << "one iron bar";
        EXPECT_TRUE(before.isSmelting);
        game.Quit();
    }
    {
        GameSession game(data);
        ASSERT_TRUE(game.ok);
        ASSERT_TRUE(game.RunUntil([&] {
            return ItemDatabase::Instance != nullptr && FurnaceManager::Instance != nullptr &&
                   !FurnaceManager::Instance->furnaces.empty();
        }));
        const Snapshot after = Take();
        EXPECT_EQ(after.inventory, before.inventory);
        EXPECT_EQ(after.quickBar, before.quickBar);
        EXPECT_EQ(after.chest, before.chest);
        EXPECT_EQ(after.furnace, before.furnace);
        EXPECT_EQ(after.isSmelting, before.isSmelting);
        EXPECT_NEAR(after.smelting, before.smelting, 0.1);
        EXPECT_NEAR(after.burning, before.burning, 0.1);
        EXPECT_EQ(after.pairs, before.pairs);
    }
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(data);
}

}  // namespace
