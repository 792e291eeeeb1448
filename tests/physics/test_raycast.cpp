// Ray casts: the nearest hit, layer masks read at query time, triggers, moved objects.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::Vector3;

// The 1 is unsigned so that layer 31 gives 0x80000000 without a signed shift into the sign bit.
// Layers run from 0 to 31; shifting a 32-bit value by 32 is undefined.
constexpr std::uint32_t Bit(int layer) {
    return 1u << layer;
}

// The farther box is made first, so creation order cannot pass for nearness. The near one is
// centred at z 5 with size 2, so its front face lies at z 4 and its normal points back at the ray.
TEST_F(PhysicsTest, ARayFindsTheNearestColliderWithPointNormalAndDistance) {
    Box({0.0f, 0.0f, 10.0f}, Vector3(2.0f));
    engine::GameObject& near = Box({0.0f, 0.0f, 5.0f}, Vector3(2.0f));
    const auto hit = Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f});  // length does not matter
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near.GetComponent<engine::Collider>());
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    // The face is 4 units away: a limit of 3.9 stops short of it and 4.1 below just reaches it. A
    // zero direction is a miss, not an error.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 3.9f));
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3(0.0f)));
    engine::RaycastHit out;
    EXPECT_TRUE(
        Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.1f, engine::LayerMask::Everything, out));
    EXPECT_NEAR(out.distance, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, MasksSkipLayersOutsideThemUpToLayer31) {
    engine::GameObject& first = Box({0.0f, 0.0f, 3.0f}, Vector3(1.0f), 31);
    engine::GameObject& second = Box({0.0f, 0.0f, 6.0f}, Vector3(1.0f), 8);
    const Vector3 origin{0.0f}, forward{0.0f, 0.0f, 1.0f};
    struct Case {
        std::uint32_t mask;
        engine::GameObject* expected;
    };
    // Where both layers are in the mask the box at z 3 hides the one at z 6. ~Bit(31) takes out
    // just the near box, so the ray goes on to the second.
    const Case cases[] = {
        {Bit(31), &first},
        {Bit(8), &second},
        {Bit(31) | Bit(8), &first},
        {Bit(0) | Bit(30), nullptr},
        {engine::LayerMask::Everything, &first},
        {~Bit(31), &second},
    };
    for (const Case& c : cases) {
        // A miss is turned into a null pointer, so that one comparison serves the rows that expect
        // a box and the row that expects none.
        const auto hit = Physics::Raycast(origin, forward, 100.0f, c.mask);
        EXPECT_EQ(hit ? &hit->collider->gameObject() : nullptr, c.expected) << std::hex << c.mask;
    }
    // The layer counts as it is when asked, with nothing else changed in between.
    first.layer = 8;
    // Both boxes are now on layer 8, so the nearer one wins there and layer 31 is empty.
    EXPECT_EQ(&Physics::Raycast(origin, forward, 100.0f, Bit(8))->collider->gameObject(), &first);
    EXPECT_FALSE(Physics::Raycast(origin, forward, 100.0f, Bit(31)));
}

// The trigger stands in front of the solid box, so a mask without its layer must let the ray
// through to the one behind.
TEST_F(PhysicsTest, TriggersAreHitOnlyWhenTheirLayerIsInTheMask) {
    const int triggers = engine::LayerMask::NameToLayer("Triggers");
    const int worldLayer = engine::LayerMask::NameToLayer("World");
    engine::GameObject& trigger = Box({0.0f, 0.0f, 3.0f}, Vector3(1.0f), triggers, true);
    engine::GameObject& solid = Box({0.0f, 0.0f, 6.0f}, Vector3(1.0f), worldLayer);
    const Vector3 origin{0.0f}, forward{0.0f, 0.0f, 1.0f};
    EXPECT_EQ(&Physics::Raycast(origin, forward, 100.0f, Bit(worldLayer))->collider->gameObject(), &solid);
    EXPECT_EQ(
        &Physics::Raycast(origin, forward, 100.0f, Bit(worldLayer) | Bit(triggers))->collider->gameObject(),
        &trigger);
}

// Casts follow the moves directly, with no engine step between, so a query has to take up changed
// transforms itself.
TEST_F(PhysicsTest, MovedObjectsAreFoundWhereTheyAreNow) {
    engine::GameObject& parent = engine::GameObject::Create("Chunk");
    engine::GameObject& box = Box({0.0f, 0.0f, 5.0f}, Vector3(1.0f));
    box.transform().SetParent(&parent.transform(), true);
    const Vector3 forward{0.0f, 0.0f, 1.0f};
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, forward));

    box.transform().SetPosition({10.0f, 0.0f, 5.0f});  // a teleport
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, forward));
    // The box has size 1, so its face is half a unit before its centre: 5 - 0.5 = 4.5.
    EXPECT_NEAR(Physics::Raycast({10.0f, 0.0f, 0.0f}, forward)->distance, 4.5f, 1e-4f);

    parent.transform().SetPosition({0.0f, 20.0f, 0.0f});  // the parent re-placed, as a pooled chunk is
    EXPECT_FALSE(Physics::Raycast({10.0f, 0.0f, 0.0f}, forward));
    EXPECT_NEAR(Physics::Raycast({10.0f, 20.0f, 0.0f}, forward)->distance, 4.5f, 1e-4f);

    box.transform().SetLocalScale(Vector3(3.0f));  // scale changes the shape
    // Three times the size puts the face 1.5 before the centre: 5 - 1.5 = 3.5.
    EXPECT_NEAR(Physics::Raycast({10.0f, 20.0f, 0.0f}, forward)->distance, 3.5f, 1e-4f);

    // Handed to another parent, it follows that one.
    engine::GameObject& pool = engine::GameObject::Create("Pool");
    // The box keeps its world position (10, 20, 5) when handed over, so lowering the pool by 20
    // brings it to y 0.
    box.transform().SetParent(&pool.transform(), true);
    pool.transform().SetPosition({0.0f, -20.0f, 0.0f});
    EXPECT_NEAR(Physics::Raycast({10.0f, 0.0f, 0.0f}, forward)->distance, 3.5f, 1e-4f);
    // A box still tied to the old parent would be dragged along by this move, or lost when that
    // parent is destroyed.
    parent.transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::Destroy(parent);
    engine.Step(0.0);
    EXPECT_NEAR(Physics::Raycast({10.0f, 0.0f, 0.0f}, forward)->distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersLeaveWithTheirObjectAndComeBack) {
    engine::GameObject& box = Box({0.0f, 0.0f, 5.0f}, Vector3(1.0f));
    const Vector3 origin{0.0f}, forward{0.0f, 0.0f, 1.0f};
    box.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(origin, forward));
    box.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(origin, forward));
    box.GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(origin, forward));
    box.GetComponent<engine::Collider>()->SetEnabled(true);
    // The collider is switched on again first, so the last miss can come from the destruction
    // alone.
    engine::Destroy(box);
    engine.Step(0.0);
    EXPECT_FALSE(Physics::Raycast(origin, forward));
}

}  // namespace
}  // namespace physicstest
