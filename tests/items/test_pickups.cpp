// Dropped items: scatter, delayed and proximity collection, the pool, and drop tables.
#include <gtest/gtest.h>

#include "ItemsWorld.h"

namespace KestrovanTest {
namespace {

// Each test starts with an empty inventory and the shared random generator on a fixed seed, so
// totals count only what the test itself collected and draws do not depend on which tests ran
// before.
class PickUpTest : public ::testing::Test {
protected:
    PickUpTest() {
        GameData::mainThreadRandom = GameRandom(1234);
        world.Items().inventory.clear();
    }
    // Scatter is off, so the pick-up starts exactly at the given point. The last flag makes the
    // pick-up wait before proximity may collect it. The result is dereferenced unchecked, so call
    // this only where a spawn must succeed.
    Item& Spawn(ItemType type, std::int32_t count, glm::vec3 at, bool block = false,
                BlockType blockType = BlockType::Uncalculated) {
        return *world.Items().SpawnPickUp(type, blockType, count, at, false, block);
    }
    // Summing 0.1f rounds, so a run may take one step more or less than expected. The tests keep
    // well clear of the moments they measure.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) world.Items().UpdatePickUps(0.1f);
    }
    ItemsWorld world;
};

TEST_F(PickUpTest, ScatterDrawsFourNumbersInOrder) {
    // A second generator with the same seed foretells the draws. The declarators are evaluated
    // left to right, so r1 to r4 are the first four numbers in order.
    GameRandom copy(99);
    GameData::mainThreadRandom = GameRandom(99);
    const float r1 = copy.NextFloat(), r2 = copy.NextFloat(), r3 = copy.NextFloat(), r4 = copy.NextFloat();
    Item* p = world.Items().SpawnPickUp(ItemType::Coal, BlockType::Uncalculated, 1, {1, 2, 3}, true, false);
    ASSERT_NE(p, nullptr);
    // The first draw picks the side and the second the distance, up to half a block: 0.7 and 0.4
    // give 1 + 0.2 = 1.2, while 0.3 and 0.4 give 0.8. The height takes no draw.
    EXPECT_FLOAT_EQ(p->position.x, 1.0f + (r1 > 0.5f ? 0.5f * r2 : -0.5f * r2));
    EXPECT_FLOAT_EQ(p->position.z, 3.0f + (r3 > 0.5f ? 0.5f * r4 : -0.5f * r4));
    EXPECT_FLOAT_EQ(p->position.y, 2.0f);
}

TEST_F(PickUpTest, BlockPickUpIsCollectedAfterItsDelayAtAnyDistance) {
    // The coal goes in first, so the dirt is collected into an inventory that already holds other
    // stacks.
    for (int i = 0; i < world.Items().tables.maxInventorySize; ++i)
        world.Items().GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 64, true);
    Spawn(ItemType::Block, 1, {500, 10, 500}, false, BlockType::Dirt);
    // Nothing may arrive within 1.5 s, yet the dirt must be there by 2.5 s, so the delay has to
    // lie between the two.
    Run(1.5f);
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::Dirt), 0);
    Run(1.0f);
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::Dirt), 1);
}

TEST_F(PickUpTest, APlayerDroppedStackWaitsBeforeProximityCollects) {
    // The stack lies right on the player, so only the flag can hold it back.
    Spawn(ItemType::Coal, 3, world.player.position, true);
    Run(1.5f);
    EXPECT_EQ(world.Total(ItemType::Coal), 0);
    Run(1.0f);
    EXPECT_EQ(world.Total(ItemType::Coal), 3);
}

TEST_F(PickUpTest, ExperienceIsCollectedWhateverTheInventoryHolds) {
    for (int i = 0; i < world.Items().tables.maxInventorySize; ++i)
        world.Items().GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 64, true);
    // Experience adds to the player's own number and takes no slot, so it arrives at once despite
    // the coal.
    Spawn(ItemType::Experience, 5, world.player.position);
    Run(0.2f);
    EXPECT_EQ(world.player.experience, 5.0f);
}

// The delayed routine and proximity both reach a block pick-up beside the player: it is
// collected once, and goes back to the pool once when its collection ends.
TEST_F(PickUpTest, CollectedOncePerLifeAndReturnedToThePool) {
    Spawn(ItemType::Block, 1, world.player.position, false, BlockType::Dirt);
    Run(3.0f);
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::Dirt), 1);
    EXPECT_EQ(world.Items().ActivePickUps(), 0);
    // Ten more lives make 11 dirt in all. Collecting twice in one life would exceed 11, and a
    // pick-up that failed to return would force the pool to create a second one.
    for (int i = 0; i < 10; ++i) {
        Spawn(ItemType::Block, 1, world.player.position, false, BlockType::Dirt);
        Run(3.0f);
    }
    EXPECT_EQ(world.Total(ItemType::Block, BlockType::Dirt), 11);
    EXPECT_EQ(world.Items().CreatedPickUps(), 1);
}

TEST_F(PickUpTest, APickUpBelowTheWorldReturnsToThePool) {
    Spawn(ItemType::Coal, 1, {0, -1, 0});
    Run(0.2f);
    EXPECT_EQ(world.Items().ActivePickUps(), 0);
    EXPECT_EQ(world.Total(ItemType::Coal), 0);
}

// One drop table, the tool in the player's hand, and what must lie in the world afterwards. The
// name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
struct DropCase {
    const char* name;
    std::vector<ItemSpawner::Entry> entries;
    ToolType held;
    std::int32_t pickUps;
    bool scattered;
};

class DropTableTest : public PickUpTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTableTest, SpawnsThePickUpsOfTheTable) {
    ItemSpawner spawner;
    spawner.entries = GetParam().entries;
    world.player.tool = GetParam().held;
    const glm::vec3 at{4, 5, 6};
    spawner.SpawnItems(at);
    std::int32_t n = 0;
    bool scattered = false;
    // No update runs between the spawn and this check, so a position other than the spawn point
    // can only come from scatter.
    world.Items().ForEachActivePickUp([&](Item& p) {
        ++n;
        EXPECT_GE(p.count, 1);
        scattered = scattered || p.position != at;
    });
    EXPECT_EQ(n, GetParam().pickUps);
    EXPECT_EQ(scattered, GetParam().scattered);
}

// By default an entry needs no tool, passes its chance and spawns its items as separate pick-ups.
ItemSpawner::Entry Entry(ItemType item, std::int32_t min, std::int32_t max, bool single = false,
                         ToolType tool = ToolType::None, float chance = 1.0f) {
    ItemSpawner::Entry e;
    e.item = item;
    e.minSpawnCount = min;
    e.maxSpawnCount = max;
    e.singlePickUp = single;
    e.toolType = tool;
    e.spawnChance = chance;
    return e;
}

// Two coal make two scattered pick-ups, or one unscattered pick-up when the entry asks for a
// single one. In ScatterStays the coal is skipped for want of a pickaxe, so the one pick-up
// counted is the apple, and it is still scattered.
INSTANTIATE_TEST_SUITE_P(
    Tables, DropTableTest,
    ::testing::Values(
        DropCase{"OneExact", {Entry(ItemType::Coal, 1, 1)}, ToolType::None, 1, false},
        DropCase{"TwoSeparate", {Entry(ItemType::Coal, 2, 2)}, ToolType::None, 2, true},
        DropCase{"TwoInOne", {Entry(ItemType::Coal, 2, 2, true)}, ToolType::None, 1, false},
        DropCase{
            "WrongTool", {Entry(ItemType::Coal, 1, 1, false, ToolType::Pickaxe)}, ToolType::Axe, 0, false},
        DropCase{"RightTool",
                 {Entry(ItemType::Coal, 1, 1, false, ToolType::Pickaxe)},
                 ToolType::Pickaxe,
                 1,
                 false},
        DropCase{"SingleOfZeroIsNone", {Entry(ItemType::Coal, 0, 0, true)}, ToolType::None, 0, false},
        DropCase{"NeverByChance",
                 {Entry(ItemType::Coal, 1, 1, false, ToolType::None, -1.0f)},
                 ToolType::None,
                 0,
                 false},
        // Once an entry scatters, the later ones scatter too.
        DropCase{"ScatterStays",
                 {Entry(ItemType::Coal, 1, 1, false, ToolType::Pickaxe), Entry(ItemType::Apple, 1, 1)},
                 ToolType::None,
                 1,
                 true}),
    [](const auto& info) { return info.param.name; });

TEST_F(PickUpTest, BlockDropsGoThroughTheInstalledSpawner) {
    const Block& dirt = BlockDatabase::Definition(BlockType::Dirt);
    dirt.SpawnDrops({1, 2, 3});
    // The checks in the loop below would pass with no pick-up at all, so the count comes first.
    EXPECT_EQ(world.Items().ActivePickUps(), 1);
    world.Items().ForEachActivePickUp([](Item& p) {
        EXPECT_EQ(p.type, ItemType::Block);
        EXPECT_EQ(p.blockType, BlockType::Dirt);
    });
}

}  // namespace
}  // namespace KestrovanTest
