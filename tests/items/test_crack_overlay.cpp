// The crack overlay of a damaged block: one copy of the template at the block, showing the
// image of its damage as it is hit and heals, and gone with the record, also when something
// else takes the block away.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "ItemsWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "fixtures/ChunkWorld.h"
#include "meshing/BlockDamageEffect.h"

namespace KestrovanTest {
namespace {

class CrackOverlayTest : public ::testing::Test {
protected:
    CrackOverlayTest() {
        chunks.SetWorldBlock(3, 20, 3, BlockType::Stone);
        world.blocks.blocks[static_cast<int>(BlockType::Stone)].durability = 10;
        manager().removeBlock = [this](const Block&, BlockRef b) {
            b.chunk->SetBlockSimple(b.position, BlockType::Air, true);
        };
        // Two faces are enough to see that every face shows the image.
        crack = &engine::GameObject::CreateTemplate("Cracks");
        auto& effect = crack->AddComponent<BlockDamageEffect>();
        for (int i = 0; i < 2; ++i) {
            auto& face = engine::GameObject::Create("Face", &crack->transform());
            effect.sprites.push_back(&face.AddComponent<engine::SpriteRenderer>());
        }
        manager().damageEffectTemplate = crack;
        for (auto& image : manager().blockDamageImages)
            image.texture = std::make_shared<engine::Texture2D>(2, 2);
    }
    DurabilityManager& manager() { return *DurabilityManager::Instance; }
    void Hit(float amount) {
        manager().ChangeDurability(BlockRef(BlockPosition(3, 20, 3), &chunks.At(0, 0), true), amount, true);
    }
    // The image shown on every face of the overlay, as an index into the images; -1 when they differ.
    int Shown(const BlockDamage& record) {
        int shown = -1;
        for (engine::SpriteRenderer* face : record.effect->sprites) {
            int index = -1;
            for (int i = 0; i < DurabilityManager::DamageImageCount; ++i)
                if (face->sprite.texture == manager().blockDamageImages[static_cast<std::size_t>(i)].texture)
                    index = i;
            if (shown != -1 && index != shown) return -1;
            shown = index;
        }
        return shown;
    }
    void Heal(double until) {
        for (; world.now < until; world.now += 0.1) manager().Update();
    }

    engine::Engine loop{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld chunks;
    ItemsWorld world;
    engine::GameObject* crack = nullptr;
};

TEST_F(CrackOverlayTest, OneOverlayFollowsTheDamageAndGoesWithItsRecord) {
    Hit(4);
    ASSERT_EQ(manager().damagedBlocks.size(), 1u);
    const BlockDamage& record = manager().damagedBlocks[0];
    ASSERT_NE(record.effect, nullptr);
    engine::GameObject& overlay = record.effect->gameObject();
    EXPECT_NE(&overlay, crack) << "a copy stands at the block, not the template";
    EXPECT_EQ(overlay.transform().position(), (engine::Vector3{3.0f, 20.0f, 3.0f}));
    EXPECT_EQ(Shown(record), 4);
    // Another hit keeps the overlay and moves its image on.
    Hit(3);
    EXPECT_EQ(&record.effect->gameObject(), &overlay);
    EXPECT_EQ(Shown(record), 7);
    // Healing moves it back.
    Heal(2.05);
    EXPECT_EQ(Shown(record), 6);
    // The last hit breaks the block: record and overlay go.
    Hit(4);
    EXPECT_TRUE(manager().damagedBlocks.empty());
    EXPECT_TRUE(overlay.isDestroyPending());
}

TEST_F(CrackOverlayTest, ABlockTakenAwayByOthersTakesItsCracksAlong) {
    Hit(2);
    ASSERT_EQ(manager().damagedBlocks.size(), 1u);
    engine::GameObject& overlay = manager().damagedBlocks[0].effect->gameObject();
    // An explosion, say: the block is gone without a hit.
    chunks.SetWorldBlock(3, 20, 3, BlockType::Air);
    manager().Update();
    EXPECT_TRUE(manager().damagedBlocks.empty());
    EXPECT_TRUE(overlay.isDestroyPending());
}

}  // namespace
}  // namespace KestrovanTest
