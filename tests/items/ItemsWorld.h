/*
 * Builds a complete item subsystem for one test, and can tear it down and load it again within
 * that test. ItemsWorld loads the block table, then Start makes a new store and service, points
 * the managers' hooks at the test and loads last. Tests reach the managers through their static
 * Instance pointers, and the managers reach the player through ItemsPlayer::Current, where the
 * fake stands as long as the world lives. Restart and Reload both run Start again, so managers and
 * stacks fetched before must be fetched anew, while the folder, block table, player and clock
 * carry on.
 */
#pragma once
// The item subsystem on a temporary slot store, with the real authored tables (or given ones),
// the real block database, a fake player and a hand-driven clock. Restart saves the store to
// its file and builds everything again from it, as a quit and a new start do.
#include <cstdint>
#include <memory>
#include <vector>

#include "blocks/BlockDatabase.h"
#include "fixtures/ScopedInstance.h"
#include "fixtures/TempDataFolder.h"
#include "items/ArmourManager.h"
#include "items/BuffManager.h"
#include "items/ChestManager.h"
#include "items/DurabilityManager.h"
#include "items/FoodManager.h"
#include "items/ItemDatabase.h"
#include "items/ItemTableLoader.h"
#include "items/ItemsPlayer.h"
#include "items/ItemsService.h"
#include "items/ToolManager.h"
#include "items/crafting/Alchemy.h"
#include "items/crafting/AlchemyManager.h"
#include "items/crafting/Crafting.h"
#include "items/crafting/FurnaceManager.h"
#include "saving/GameData.h"
#include "saving/Saving.h"

namespace KestrovanTest {

using namespace Kestrovan;

// Plain public fields stand behind the interface, so a test sets what the managers read and checks
// what they wrote.
class FakePlayer : public ItemsPlayer {
public:
    glm::vec3 position{0.0f, 10.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    ToolType tool = ToolType::None;
    ItemStack held;
    float maxArmour = 0.0f;
    // One neutral 1 for each group below Last. An entry left out of the list would start at 0, so
    // a new group needs its own 1 here.
    float multipliers[static_cast<int>(BuffGroup::Last)] = {1, 1, 1, 1, 1, 1};
    float oxygenMaximum = 10.0f;
    float experience = 0.0f;

    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return forward; }
    ToolType CurrentToolType() const override { return tool; }
    // Only an empty hand resets the tool type. With a real stack, `tool` stays as the test set it.
    void SetCurrentTool(const ItemStack& stack) override {
        held = stack;
        if (stack == nullptr) tool = ToolType::None;
    }
    void SetMaxArmour(float value) override { maxArmour = value; }
    float Multiplier(BuffGroup g) const override { return multipliers[static_cast<int>(g)]; }
    void SetMultiplier(BuffGroup g, float v) override { multipliers[static_cast<int>(g)] = v; }
    float BaseUnderwaterBreathTime() const override { return 10.0f; }
    void SetOxygenMaximum(float seconds) override { oxygenMaximum = seconds; }
    void AddExperience(float amount) override { experience += amount; }
};

// Loaded on first use and shared by all tests of the program, hence const. A test that needs other
// values changes a copy, as FurnaceTables does.
inline const ItemTables& AuthoredTables() {
    static const ItemTables tables = ItemTableLoader::Load(BlockDatabase::AssetsFolder());
    return tables;
}

class ItemsWorld {
public:
    explicit ItemsWorld(bool newSave = false, const ItemTables& tables = AuthoredTables(),
                        std::int32_t slot = 4)
        : slotNumber(slot), itemTables(tables) {
        blocks.LoadDefault();
        Start(newSave);
    }
    // shownBlocks and itemTables are declared after the service and would be destroyed before it.
    // Ending the service here keeps every member its hooks use alive until it is gone.
    ~ItemsWorld() { service.reset(); }

    // Saves the store to its file, drops everything and loads it again from the file.
    void Restart() {
        // The order matters: the managers write into the store, the store writes its file, and the
        // service goes before Start replaces the store it was built on.
        service->SaveAll();
        store->Save();
        service.reset();
        Start(false);
    }

    // Writes the store as it is (keys set by hand included) and loads everything from it.
    void Reload() {
        // No SaveAll here, since the managers' live state would be written over the keys a test
        // has set by hand.
        store->Save();
        service.reset();
        Start(false);
    }

    ItemDatabase& Items() { return *ItemDatabase::Instance; }
    ChestManager& Chests() { return *ChestManager::Instance; }
    FurnaceManager& Furnaces() { return *FurnaceManager::Instance; }
    Crafting& Craft() { return *Crafting::Instance; }

    // Main stack i's count, 0 for a hole.
    std::int32_t Count(std::int32_t i) {
        const ItemStack s = Items().MainStack(i);
        return s ? s->count : 0;
    }
    // Sums the main inventory and the quickbar. Type and block must both match, so blocks such as
    // dirt are counted only when their block type is given.
    std::int32_t Total(ItemType type, BlockType block = BlockType::Uncalculated) {
        std::int32_t n = 0;
        for (const auto& s : Items().inventory)
            if (s && s->type == type && s->blockType == block) n += s->count;
        for (const auto& s : Items().quickbarInventory)
            if (s && s->type == type && s->blockType == block) n += s->count;
        return n;
    }

    // Declared first and so destroyed last: the folder outlives the store that keeps its file
    // there.
    Testing::TempDataFolder folder;
    BlockDatabase blocks;
    ScopedInstance<BlockDatabase> blocksInstance{&blocks};
    FakePlayer player;
    struct PlayerGuard {
        explicit PlayerGuard(ItemsPlayer* p) : previous(ItemsPlayer::Current) { ItemsPlayer::Current = p; }
        ~PlayerGuard() { ItemsPlayer::Current = previous; }
        ItemsPlayer* previous;
    } playerGuard{&player};
    std::int32_t slotNumber;
    std::unique_ptr<Saving> store;
    std::unique_ptr<ItemsService> service;
    double now = 0.0;

private:
    // Hooks can be set only after Build has made the managers, and they must be in place before
    // LoadAll, so that loading already runs on the test's clock.
    void Start(bool newSave) {
        store = std::make_unique<Saving>();
        store->saveFileNumber(slotNumber);
        service = std::make_unique<ItemsService>();
        service->Build(itemTables, store.get());
        FurnaceManager::Instance->clock = [this] { return now; };
        FurnaceManager::Instance->showBlock = [this](const FurnaceData&, BlockType t) {
            shownBlocks.push_back(t);
        };
        DurabilityManager::Instance->clock = [this] { return now; };
        // Finds no chunk by default. A test that needs one puts its own function here.
        ChestManager::Instance->findChunk = [](const BlockPosition&, const BlockPosition&) {
            return nullptr;
        };
        service->LoadAll(newSave);
    }
    // A copy, because the argument may be a temporary and each Start builds from it again.
    ItemTables itemTables;

public:
    // Block types the furnaces asked to show, oldest first; a restart does not clear the list.
    std::vector<BlockType> shownBlocks;
};

}  // namespace KestrovanTest
