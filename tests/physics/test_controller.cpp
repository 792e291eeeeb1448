// Character controller behaviour that needs no terrain: hits, enabling, its own capsule.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;

// The floor's top is at y = 0 and the wall's near face at x = 1.5. The walker starts half a unit
// up, so the first move meets the floor only.
TEST_F(PhysicsTest, EveryHitOfAMoveReachesTheObjectsComponentsOnce) {
    engine::GameObject& floor = Box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    engine::GameObject& wall = Box({2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 20.0f});
    auto& walker = Walker({0.0f, 0.5f, 0.0f});
    // A reference to the log's own vector, so that clear() below empties what the controller
    // reports into.
    auto& hits = walker.GetComponent<HitLog>()->hits;

    EXPECT_EQ(walker.Move({0.0f, -1.0f, 0.0f}), engine::CollisionFlags::Below);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, floor.GetComponent<engine::Collider>());
    EXPECT_EQ(hits[0].gameObject, &floor);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].moveDirection.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].point.y, 0.0f, 0.03f);
    EXPECT_NEAR(Feet(walker).y, 0.0f, 0.03f);

    // Sideways into the wall and down onto the floor: two hits, one each.
    hits.clear();
    // Two flags are set at once here, so each is tested by itself. The order of the hits matters
    // too: the wall is expected before the floor.
    const engine::CollisionFlags flags = walker.Move({3.0f, -0.1f, 0.0f});
    EXPECT_TRUE(HasFlag(flags, engine::CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, engine::CollisionFlags::Below));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &wall);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hits[1].gameObject, &floor);
    EXPECT_NEAR(Feet(walker).x, 1.5f - 0.3f, 0.03f);
}

TEST_F(PhysicsTest, TriggersAndItsOwnCapsuleDoNotStopTheController) {
    Box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    // The trigger covers x from 1.5 to 2.5, right across the path; ten moves of 0.5 must still end
    // at 5.
    Box({2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 20.0f}, 9, true);
    auto& walker = Walker({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) walker.Move({0.5f, -0.1f, 0.0f});
    EXPECT_NEAR(Feet(walker).x, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, ADisabledControllerNeitherMovesNorIsFound) {
    Box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    auto& walker = Walker({0.0f, 0.0f, 0.0f});
    const Vector3 down{0.0f, -1.0f, 0.0f};
    const Vector3 above{0.0f, 5.0f, 0.0f};
    // Asserted first, because the next lines dereference the result. The ray should meet the
    // capsule's top, 1.8 above the feet.
    ASSERT_TRUE(engine::Physics::Raycast(above, down));
    EXPECT_EQ(engine::Physics::Raycast(above, down)->collider, &walker);
    EXPECT_NEAR(engine::Physics::Raycast(above, down)->point.y, 1.8f, 1e-3f);

    walker.SetEnabled(false);
    // The refused move is not made up later: after enabling, one more move of 1 ends at x = 1, not
    // 2.
    EXPECT_EQ(walker.Move({1.0f, 0.0f, 0.0f}), engine::CollisionFlags::None);
    EXPECT_NEAR(Feet(walker).x, 0.0f, 1e-6f);
    EXPECT_NEAR(engine::Physics::Raycast(above, down)->point.y, 0.0f, 1e-3f);  // the floor

    walker.SetEnabled(true);
    walker.Move({1.0f, -0.1f, 0.0f});
    EXPECT_NEAR(Feet(walker).x, 1.0f, 1e-3f);
    // The ray is shifted by the same 1, which shows that the capsule seen by queries has moved
    // with the object.
    EXPECT_EQ(engine::Physics::Raycast(above + Vector3(1.0f, 0.0f, 0.0f), down)->collider, &walker);
}

}  // namespace
}  // namespace physicstest
