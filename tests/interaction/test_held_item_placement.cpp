// Putting the held item into the world: a bucket of water pours and empties, a block item places
// its block and uses one, and an empty hand or an empty bucket places nothing.
#include "CoreInteractionWorld.h"
#include "interaction/HeldItemPlacement.h"

namespace interactiontest {
namespace {

using HeldItems = CoreInteractionWorld;

TEST_F(HeldItems, TheHeldItemDecidesWhatIsPlacedAndWhatIsLeftInHand) {
    struct Case {
        const char* name;
        ItemType held;
        BlockType block;
        BlockType placed;
        ItemType left;
        std::int32_t countLeft;
    };
    const Case cases[] = {
        {"a bucket of water", ItemType::BucketOfWater, BlockType::Uncalculated, BlockType::PlayerPlacedWater,
         ItemType::Bucket, 1},
        {"a block item", ItemType::Block, BlockType::Stone, BlockType::Stone, ItemType::Block, 2},
        {"an empty bucket", ItemType::Bucket, BlockType::Uncalculated, BlockType::Air, ItemType::Bucket, 1},
        {"nothing", ItemType::None, BlockType::Uncalculated, BlockType::Air, ItemType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chunks->SetWorldBlock(4, 10, 4, BlockType::Air);
        InteractionStats::Current() = InteractionStats{};
        ItemStack stack;
        if (c.held == ItemType::None) {
            world->Items().UpdateQuickBarInventory(hands->selectedSlot, ItemData::Empty());
            hands->CheckForTools();
        } else {
            stack = Hold(c.held, c.held == ItemType::Block ? 3 : 1, c.block);
        }
        HeldItemPlacement::PlaceBlock(At(4, 10, 4));
        EXPECT_EQ(chunks->GetWorldBlock(4, 10, 4), c.placed);
        EXPECT_EQ(InteractionStats::Current().blocksPlaced, c.placed != BlockType::Air ? 1 : 0);
        if (stack != nullptr) {
            EXPECT_EQ(stack->type, c.left);
            EXPECT_EQ(stack->count, c.countLeft);
        }
    }
}

}  // namespace
}  // namespace interactiontest
