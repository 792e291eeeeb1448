// Buckets on water: scooping and the refill of the hole from the side neighbours (natural,
// flowing, player-placed, without records, beyond the loaded world), the clicks that do nothing,
// and the secondary button making placed water a source again.
#include <string>

#include "HandlerWorld.h"
#include "interaction/WaterInteractionHandler.h"

namespace KestrovanTest {
namespace {

constexpr std::int32_t Y = 20;

class WaterHandler : public HandlerWorld {
protected:
    void SetUp() override {
        HandlerWorld::SetUp();
        chunks->FillLayers(0, Y, BlockType::Stone);
    }
    BlockPosition World(const BlockRef& b) const { return b.GetWorldPosition(); }
    std::int64_t Key(const BlockRef& b) const { return World(b).GetKey(); }
    // A pool of one source the player poured.
    BlockRef Poured(std::int32_t x, std::int32_t z) {
        const BlockRef b = Put(x, Y, z, BlockType::PlayerPlacedWater);
        water.AddSourceBlock(b);
        return b;
    }
    BlockRef Beside(const BlockRef& b, FaceDirection side) {
        return BlockRef(BlockPosition::GetAdjacent(b.position, side), b.chunk, true);
    }
    void SetBeside(const BlockRef& b, FaceDirection side, BlockType type) {
        const BlockRef n = Beside(b, side);
        n.chunk->SetBlockSimple(n.position, type, true);
    }

    WaterInteractionHandler handler;
};

TEST_F(WaterHandler, ScoopingPlacedWaterFillsTheBucketDrainsItAndTheFirstNaturalNeighbourTakesItsPlace) {
    const BlockRef hole = Poured(5, 5);
    SetBeside(hole, FaceDirection::Front, BlockType::Water);
    SetBeside(hole, FaceDirection::Back, BlockType::Water);
    const ItemStack bucket = Hold(ItemType::Bucket);
    ASSERT_EQ(hands->CurrentToolType(), ToolType::Bucket);

    handler.OnButtonPressed(0, hole);
    EXPECT_EQ(TypeAt(hole), BlockType::Air);
    EXPECT_EQ(bucket->type, ItemType::BucketOfWater);
    EXPECT_EQ(hands->CurrentToolType(), ToolManager::Instance->GetTool(bucket.get()).type);
    EXPECT_EQ(water.GetWaterHeight(World(hole)), 0.0);  // no longer a source: what it fed drains
    const BlockRef front = Beside(hole, FaceDirection::Front);
    EXPECT_EQ(TypeAt(front), BlockType::PlayerPlacedWater);
    EXPECT_EQ(water.GetWaterHeight(World(front)), 1.0);
    EXPECT_EQ(TypeAt(Beside(hole, FaceDirection::Back)), BlockType::Water);
    EXPECT_EQ(water.expandRequests, 1);
    EXPECT_TRUE(hits.empty());  // water is never dug
}

struct RefillRow {
    const char* name;
    std::vector<FaceDirection> natural;  // the other sides are stone
    FaceDirection refilled;              // Last: none
};

TEST_F(WaterHandler, TheHoleRefillsFromFrontBackLeftRightInThatOrder) {
    const RefillRow rows[] = {
        {"all four",
         {FaceDirection::Front, FaceDirection::Back, FaceDirection::Left, FaceDirection::Right},
         FaceDirection::Front},
        {"back left right",
         {FaceDirection::Back, FaceDirection::Left, FaceDirection::Right},
         FaceDirection::Back},
        {"left right", {FaceDirection::Left, FaceDirection::Right}, FaceDirection::Left},
        {"right", {FaceDirection::Right}, FaceDirection::Right},
        {"none", {}, FaceDirection::Last},
    };
    const FaceDirection sides[] = {FaceDirection::Front, FaceDirection::Back, FaceDirection::Left,
                                   FaceDirection::Right};
    std::int32_t x = 2;
    for (const RefillRow& row : rows) {
        SCOPED_TRACE(row.name);
        const BlockRef hole = Put(x, Y, 8, BlockType::Water);
        x += 3;
        for (FaceDirection side : sides) SetBeside(hole, side, BlockType::Stone);
        for (FaceDirection side : row.natural) SetBeside(hole, side, BlockType::Water);
        Hold(ItemType::Bucket);
        handler.OnButtonPressed(0, hole);
        EXPECT_EQ(TypeAt(hole), BlockType::Air);
        for (FaceDirection side : row.natural) {
            EXPECT_EQ(TypeAt(Beside(hole, side)),
                      side == row.refilled ? BlockType::PlayerPlacedWater : BlockType::Water)
                << FaceDirectionName(side);
        }
    }
}

// Flowing water re-expands from its first source still active and the next side is tried;
// water without a record, or fed only by sources whose records are gone, and a side beyond the
// loaded world are passed over without harm.
TEST_F(WaterHandler, FlowingAndUnrecordedNeighboursOnlyReExpandAndTheNextSideIsTried) {
    const BlockRef hole = Put(5, Y, 5, BlockType::Water);
    const BlockRef source = Poured(12, 12);
    const std::int64_t ghost = BlockPosition(900, Y, 900).GetKey();
    bool changed = false;
    SetBeside(hole, FaceDirection::Front, BlockType::PlayerPlacedWater);  // no record at all
    SetBeside(hole, FaceDirection::Back, BlockType::PlayerPlacedWater);
    water.SetWaterHeight(ghost, World(Beside(hole, FaceDirection::Back)), 0.667, false, changed);
    SetBeside(hole, FaceDirection::Left, BlockType::PlayerPlacedWater);
    water.SetWaterHeight(ghost, World(Beside(hole, FaceDirection::Left)), 0.333, false, changed);
    water.SetWaterHeight(Key(source), World(Beside(hole, FaceDirection::Left)), 0.667, false, changed);
    SetBeside(hole, FaceDirection::Right, BlockType::Water);
    Hold(ItemType::Bucket);

    handler.OnButtonPressed(0, hole);
    EXPECT_EQ(TypeAt(Beside(hole, FaceDirection::Front)), BlockType::PlayerPlacedWater);
    EXPECT_EQ(TypeAt(Beside(hole, FaceDirection::Right)), BlockType::PlayerPlacedWater);
    EXPECT_EQ(water.GetWaterHeight(World(Beside(hole, FaceDirection::Right))), 1.0);
    // The left side's re-expansion and the right side's own.
    EXPECT_EQ(water.expandRequests, 2);

    // On the loaded world's edge the missing side is skipped too.
    const BlockRef edge(BlockPosition(0, Y, 5), &chunks->At(-1, 0));
    edge.chunk->SetBlockSimple(edge.position, BlockType::Water, true);
    SetBeside(edge, FaceDirection::Right, BlockType::Water);
    Hold(ItemType::Bucket);
    handler.OnButtonPressed(0, edge);
    EXPECT_EQ(TypeAt(Beside(edge, FaceDirection::Right)), BlockType::PlayerPlacedWater);
}

struct IdleRow {
    const char* name;
    ItemType held;
    bool toolDropped;
    bool screenOpen;
    std::int32_t button;
    bool hold;
};

TEST_F(WaterHandler, ClicksThatDoNothing) {
    const IdleRow rows[] = {
        {"bucket of water in hand", ItemType::BucketOfWater, false, false, 0, false},
        {"empty bucket, tool not a bucket", ItemType::Bucket, true, false, 0, false},
        {"screen open", ItemType::Bucket, false, true, 0, false},
        {"screen open, secondary", ItemType::BucketOfWater, false, true, 1, false},
        {"middle button", ItemType::Bucket, false, false, 2, false},
        {"primary held", ItemType::Bucket, false, false, 0, true},
    };
    const BlockRef pool = Poured(5, 5);
    for (const IdleRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ItemStack held = Hold(row.held);
        if (row.toolDropped) hands->SetCurrentTool(nullptr);
        BlockInteractionHandler::screenOpen = row.screenOpen;
        BlockInteractionHandler::lastDigTime = -10.0f;
        if (row.hold)
            handler.OnButtonHeld(row.button, pool);
        else
            handler.OnButtonPressed(row.button, pool);
        BlockInteractionHandler::screenOpen = false;
        EXPECT_EQ(TypeAt(pool), BlockType::PlayerPlacedWater);
        EXPECT_EQ(held->type, row.held);
        EXPECT_EQ(water.expandRequests, 0);
        EXPECT_TRUE(hits.empty());
    }
}

// The secondary button leaves natural water alone; placed water becomes a source again and
// flows, and the bucket of water has nothing to pour over it.
TEST_F(WaterHandler, TheSecondaryButtonRenewsOnlyPlacedWater) {
    const BlockRef lake = Put(3, Y, 3, BlockType::Water);
    for (ItemType bucket : {ItemType::Bucket, ItemType::BucketOfWater}) {
        Hold(bucket);
        handler.OnButtonPressed(1, lake);
    }
    EXPECT_EQ(TypeAt(lake), BlockType::Water);
    EXPECT_EQ(water.expandRequests, 0);

    const BlockRef fed = Put(8, Y, 8, BlockType::PlayerPlacedWater);
    bool changed = false;
    water.SetWaterHeight(BlockPosition(9, Y, 8).GetKey(), World(fed), 0.667, false, changed);
    const ItemStack full = Hold(ItemType::BucketOfWater);
    handler.OnButtonPressed(1, fed);
    EXPECT_EQ(TypeAt(fed), BlockType::PlayerPlacedWater);
    EXPECT_EQ(water.GetWaterHeight(World(fed)), 1.0);
    EXPECT_EQ(water.FirstActiveSource(World(fed)), std::nullopt);  // a source of its own now
    EXPECT_EQ(water.expandRequests, 1);
    EXPECT_EQ(full->type, ItemType::BucketOfWater);
}

TEST_F(WaterHandler, PlacedWaterFlowsSilently) {
    const BlockRef b = Put(4, Y, 4, BlockType::PlayerPlacedWater);
    handler.OnBlockPlaced(b.GetBlock(), b, false);
    EXPECT_EQ(water.expandRequests, 1);
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace KestrovanTest
