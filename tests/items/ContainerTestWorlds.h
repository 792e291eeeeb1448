#pragma once
// What the chest and furnace tests share, over the items alone or with the screens' entries:
// a furnace table with two fuels and two inputs, and two chests at one place in two chunks.
#include <gtest/gtest.h>

#include "fixtures/ChunkWorld.h"
#include "tests/items/ItemsWorld.h"

namespace KestrovanTest {

inline ItemTables FurnaceTables() {
    ItemTables t = AuthoredTables();
    t.heatSources = {HeatSourceData{ItemGroup::None, ItemType::Coal, BlockType::Uncalculated, 1.0f, 10.0f},
                     HeatSourceData{ItemGroup::Wood, ItemType::None, BlockType::Uncalculated, 2.0f, 5.0f}};
    t.smelting = {SmeltingData{ItemGroup::None, ItemType::Block, ItemType::IronBar, BlockType::Iron,
                               BlockType::Uncalculated, 10.0f, 1},
                  SmeltingData{ItemGroup::None, ItemType::Block, ItemType::Block, BlockType::Sand,
                               BlockType::Glass, 10.0f, 4}};
    return t;
}

inline std::int32_t Count(const ItemStack& s) {
    return s ? s->count : 0;
}

// Two chests at (1, 20, 1) of chunks (0, 0) and (1, 0), registered on `World`'s chest manager.
template <class World>
class TwoChestsTest : public ::testing::Test {
protected:
    TwoChestsTest() {
        chunks.SetWorldBlock(1, 20, 1, BlockType::OakChest);
        chunks.At(1, 0).SetBlockSimple(BlockPosition(1, 20, 1), BlockType::OakChest, true);
        world.Items().inventory.clear();
        chests().RegisterChest(a);
        chests().RegisterChest(b);
    }
    ChestManager& chests() { return world.Chests(); }
    std::int32_t SlotCount(std::int32_t chest, std::int32_t slot) {
        return Count(
            chests().chests[static_cast<std::size_t>(chest)].slotStacks[static_cast<std::size_t>(slot)]);
    }

    ChunkWorld chunks;
    World world;
    BlockRef a{BlockPosition(1, 20, 1), &chunks.At(0, 0)};
    BlockRef b{BlockPosition(1, 20, 1), &chunks.At(1, 0)};
};

}  // namespace KestrovanTest
