// Pick-ups in the world: a dropped item falls on the physics world and comes to rest on the
// ground, the pick-up's position follows it, and collecting it flies it into the player and
// hides it; the slot's next life starts where that pick-up is spawned.
#include <gtest/gtest.h>

#include "ItemsWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "fixtures/BlockMeshes.h"
#include "items/PickUpViews.h"

namespace KestrovanTest {
namespace {

class PickUpViewTest : public ::testing::Test {
protected:
    PickUpViewTest() {
        loop.AddSystem(physics);
        world.Items().inventory.clear();
        // Ground whose top is at y = 0.
        auto& ground = engine::GameObject::Create("Ground");
        ground.transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(20.0f, 1.0f, 20.0f));
        views = &engine::GameObject::Create("Pick Ups").AddComponent<PickUpViews>();
        views->pickUpTemplate = &PickUpViews::CreateTemplate();
        // Far away: nothing is collected until the player walks up.
        world.player.position = glm::vec3(100.0f, 0.0f, 100.0f);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) {
            loop.Step(Frame);
            world.Items().UpdatePickUps(Frame);
        }
    }

    static constexpr float Frame = 0.02f;
    ItemsWorld world;
    engine::Engine loop{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = Frame}};
    engine::PhysicsWorld physics;
    PickUpViews* views = nullptr;
};

TEST_F(PickUpViewTest, ADropFallsToTheGroundAndIsCollectedWhenThePlayerComes) {
    Item& coal = *world.Items().SpawnPickUp(ItemType::Coal, BlockType::Uncalculated, 2, {1.0f, 3.0f, 2.0f},
                                            false, false);
    Run(1.5f);
    ASSERT_EQ(views->Shown(), 1);
    engine::GameObject* object = views->ObjectOf(coal.poolIndex);
    ASSERT_NE(object, nullptr);
    // At rest on the ground: half its box above y = 0, where it fell.
    EXPECT_NEAR(object->transform().position().y, PickUpViews::Size / 2.0f, 0.05f);
    EXPECT_NEAR(coal.position.y, object->transform().position().y, 1e-4f);
    EXPECT_NEAR(coal.position.x, 1.0f, 0.05f);
    // The item's picture is shown.
    auto* picture = object->transform().GetChild(0).gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->enabled());
    EXPECT_EQ(world.Total(ItemType::Coal), 0);

    world.player.position = glm::vec3(1.5f, 0.5f, 2.5f);
    Run(0.1f);
    EXPECT_EQ(world.Total(ItemType::Coal), 2);
    // Flying to the player, out of the physics.
    EXPECT_TRUE(object->activeSelf());
    Run(Item::CollectDuration + 0.1f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(views->Shown(), 0);

    // The slot's next life shows the new pick-up where it is spawned, with nothing of the old.
    Item& next =
        *world.Items().SpawnPickUp(ItemType::Block, BlockType::Sand, 1, {-3.0f, 2.0f, 0.0f}, false, false);
    ASSERT_EQ(next.poolIndex, coal.poolIndex);
    Run(Frame);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_NEAR(object->transform().position().x, -3.0f, 0.05f);
    EXPECT_GT(object->transform().position().y, 1.5f);
    Run(1.0f);
    EXPECT_NEAR(object->transform().position().y, PickUpViews::Size / 2.0f, 0.05f);
}

// Chunk ground is a triangle mesh: a block dug out of it leaves a hole the drop falls into.
TEST_F(PickUpViewTest, ADropLandsInAHoleOfMeshGround) {
    fixtures::BlockGrid grid(engine::Vector3Int(8, 8, 8));
    grid.Fill({0, 0, 0}, {8, 4, 8});
    grid.Fill({3, 3, 3}, {4, 4, 4}, false);
    auto& section = engine::GameObject::Create("Section");
    section.transform().SetPosition(engine::Vector3(30.0f, 0.0f, 30.0f));
    section.AddComponent<engine::MeshCollider>().SetSharedMesh(grid.SectionMesh({0, 0, 0}, {8, 8, 8}));
    Item& sand =
        *world.Items().SpawnPickUp(ItemType::Block, BlockType::Sand, 1, {33.5f, 5.0f, 33.5f}, false, false);
    Run(1.0f);
    engine::GameObject* object = views->ObjectOf(sand.poolIndex);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_NEAR(object->transform().position().y, 3.0f + PickUpViews::Size / 2.0f, 0.05f);
}

TEST_F(PickUpViewTest, ADropOffTheGroundFallsOutOfTheWorldAndIsReleased) {
    world.Items().SpawnPickUp(ItemType::Coal, BlockType::Uncalculated, 1, {50.0f, 0.5f, 50.0f}, false, false);
    Run(1.5f);
    EXPECT_EQ(world.Items().ActivePickUps(), 0);
    EXPECT_EQ(views->Shown(), 0);
}

}  // namespace
}  // namespace KestrovanTest
