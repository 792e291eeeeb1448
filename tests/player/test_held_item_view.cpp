// The item in the hand as the player sees it: the selected quick-bar stack's picture, its block
// as a cube, nothing for an empty cell, and nothing for a player whose items are not attached.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "fixtures/ChunkWorld.h"
#include "items/ItemIcons.h"
#include "player/HeldItemView.h"
#include "player/PlayerItems.h"
#include "tests/items/ItemsWorld.h"
#include "tests/player/PlayerTestSupport.h"

namespace {

using namespace Kestrovan;

class HeldItemViewTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        chunks = std::make_unique<KestrovanTest::ChunkWorld>();
        // A new save: the starting quick bar holds a stone spade in the selected cell 0.
        world = std::make_unique<KestrovanTest::ItemsWorld>(true);
        player = &MakePlayer({0.0f, 10.0f, 0.0f});
        items = &player->gameObject().AddComponent<PlayerItems>();
        auto& eye = engine::GameObject::Create("Main Camera", &player->transform());
        view = &HeldItemView::Create(eye.transform());
        player->BecomeLocalPlayer();
        loop->Step(0.02);
    }
    void TearDown() override {
        PlayerTest::TearDown();
        world.reset();
        chunks.reset();
    }
    void Hold(ItemType type, BlockType block, std::int32_t count) {
        world->Items().UpdateQuickBarInventory(0, ItemData(world->Items().Definition(type), block, count));
        loop->Step(0.02);
    }
    const engine::Sprite& Picture() {
        return view->heldPicture->GetComponent<engine::SpriteRenderer>()->sprite;
    }

    std::unique_ptr<KestrovanTest::ChunkWorld> chunks;
    std::unique_ptr<KestrovanTest::ItemsWorld> world;
    Player* player = nullptr;
    PlayerItems* items = nullptr;
    HeldItemView* view = nullptr;
};

TEST_F(HeldItemViewTest, ShowsTheSelectedStackAsPictureOrBlockAndAnEmptyHandAsNothing) {
    ASSERT_TRUE(items->IsAttached());
    EXPECT_EQ(view->ShownType(), ItemType::StoneSpade);
    EXPECT_TRUE(view->heldPicture->activeSelf());
    EXPECT_FALSE(view->heldBlock->activeSelf());
    EXPECT_EQ(Picture().texture, ItemIcons::Get(ItemType::StoneSpade)->texture);

    Hold(ItemType::Block, BlockType::Sand, 5);
    EXPECT_EQ(view->ShownBlock(), BlockType::Sand);
    EXPECT_TRUE(view->heldBlock->activeSelf());
    EXPECT_FALSE(view->heldPicture->activeSelf());

    Hold(ItemType::Apple, BlockType::Uncalculated, 2);
    EXPECT_FALSE(view->heldBlock->activeSelf());
    EXPECT_EQ(Picture().texture, ItemIcons::Get(ItemType::Apple)->texture);

    // Used up: the cell empties and the hand with it.
    world->Items().quickbarInventory[0]->count = 0;
    loop->Step(0.02);
    EXPECT_EQ(view->ShownType(), ItemType::None);
    EXPECT_FALSE(view->heldBlock->activeSelf());
    EXPECT_FALSE(view->heldPicture->activeSelf());

    // A player whose items have gone holds nothing, whatever the cell.
    Hold(ItemType::Apple, BlockType::Uncalculated, 2);
    items->Detach();
    loop->Step(0.02);
    EXPECT_FALSE(view->heldPicture->activeSelf());
}

}  // namespace
