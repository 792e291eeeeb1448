// Saplings and seeds start growing wherever they come from (a generated sapling silently, a
// generated seed not); walking into a ladder starts climbing.
#include <string>

#include "HandlerWorld.h"
#include "engine/core/GameObject.h"
#include "gameplay/CropManager.h"
#include "gameplay/TreeManager.h"
#include "interaction/LadderInteractionHandler.h"
#include "interaction/SaplingInteractionHandler.h"
#include "interaction/SeedInteractionHandler.h"
#include "player/CharacterMotor.h"

namespace KestrovanTest {
namespace {

constexpr std::int32_t Ground = 20;

// Both managers belong to the Growth object; the fixture only borrows pointers to them, and they
// are valid once SetUp has run.
class PlantHandlers : public HandlerWorld {
protected:
    void SetUp() override {
        // The base SetUp comes first because the next line already uses its chunks.
        HandlerWorld::SetUp();
        chunks->FillLayers(0, Ground, BlockType::Dirt);
        auto& growth = engine::GameObject::Create("Growth");
        trees = &growth.AddComponent<TreeManager>();
        crops = &growth.AddComponent<CropManager>();
        // With both ends of each range at zero no growing time is left to wait for, so two short
        // steps per row are enough.
        trees->minGrowTime = trees->maxGrowTime = 0.0f;
        crops->minGrowTime = crops->maxGrowTime = 0.0f;
    }
    TreeManager* trees = nullptr;
    CropManager* crops = nullptr;
};

struct PlantRow {
    const char* name;
    BlockType plant;
    bool generated;
    bool sounds;
    BlockType grown;  // what stands in the plant's cell once it grew
};

TEST_F(PlantHandlers, PlantsGrowWhoeverPlacedThemAndOnlyAGeneratedSaplingIsSilent) {
    const PlantRow rows[] = {
        {"placed sapling", BlockType::OakSapling, false, true, BlockType::OakWood},
        {"generated sapling", BlockType::OakSapling, true, false, BlockType::OakWood},
        {"placed seed", BlockType::WheatSeeds, false, true, BlockType::TilledDirt},
        {"generated seed", BlockType::WheatSeeds, true, true, BlockType::TilledDirt},
    };
    SaplingInteractionHandler sapling;
    SeedInteractionHandler seed;
    std::int32_t x = 2;
    for (const PlantRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Seeds stand in the tilled soil they were sown into.
        const BlockRef at = Put(x, row.plant == BlockType::WheatSeeds ? Ground - 1 : Ground, 8, row.plant);
        // The rows use x = 2, 8, 14 and 20 at the same z, so what grew for one row stays clear of
        // the next plant's cell.
        x += 6;
        // Cleared after Put, so that only sounds made by OnBlockPlaced are counted for this row.
        sounds.clear();
        // The cast gives both branches the common base type, and the reference binds to the
        // handler itself without copying it.
        BlockInteractionHandler& handler =
            row.plant == BlockType::OakSapling ? static_cast<BlockInteractionHandler&>(sapling) : seed;
        handler.OnBlockPlaced(at.GetBlock(), at, row.generated);
        EXPECT_EQ(sounds.size(), row.sounds ? 1u : 0u);
        EXPECT_EQ(TypeAt(at), row.plant);  // growth waits for its routine
        loop->Step(0.02);
        loop->Step(0.02);
        EXPECT_EQ(TypeAt(at), row.grown);
    }
}

TEST_F(HandlerWorld, WalkingIntoALadderStartsClimbing) {
    LadderInteractionHandler ladder;
    const BlockRef rung = Put(3, 20, 3, BlockType::WoodenLadder);
    // Climbing has to be off beforehand, or the check after OnEnterBlock would prove nothing.
    ASSERT_FALSE(motor->climbing.enabled);
    ladder.OnEnterBlock(player->gameObject(), rung);
    EXPECT_TRUE(motor->climbing.enabled);
    EXPECT_FALSE(motor->swimming.enabled);
}

}  // namespace
}  // namespace KestrovanTest
