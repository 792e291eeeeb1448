// The character controller on block terrain made of one mesh per 16-block section, with the
// ground's top at a section border (16) and at the top of a default chunk (128).
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/BlockMeshes.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;
using engine::Vector3Int;

// Each test in this fixture runs once per value of the parameter, the height of the ground's top,
// so heights are written relative to top().
class ControllerOnBlocks : public PhysicsTest, public ::testing::WithParamInterface<int> {
protected:
    int top() const { return GetParam(); }
    // Ground three blocks thick with its top at `top`, over 64 x 48 blocks.
    fixtures::BlockGrid Ground() const {
        // The 8 spare layers above the ground leave room for the steps and walls that tests add.
        // The upper corner of Fill is exclusive, so the top filled layer is top() - 1 and its
        // upper face lies at top().
        fixtures::BlockGrid grid(Vector3Int(64, top() + 8, 48));
        grid.Fill({0, top() - 3, 0}, {64, top(), 48});
        return grid;
    }
    static float Y(const engine::CharacterController& c) { return Feet(c).y; }
};

TEST_P(ControllerOnBlocks, StandsOnTheGroundTouchingItsTopFace) {
    Ground().BuildSections();
    auto& walker = Walker({8.5f, top() + 0.6f, 8.5f});
    // Twenty moves with the default pull of 0.1 could fall 2 units, ample for the 0.6 gap.
    Walk(walker, Vector3(0.0f), 20);
    EXPECT_NEAR(Y(walker), top(), 0.03f);
    EXPECT_TRUE(walker.isGrounded());
    const auto& hits = walker.GetComponent<HitLog>()->hits;
    ASSERT_FALSE(hits.empty());
    // A sideways normal here would mean that the capsule had touched an edge between faces instead
    // of the flat top.
    for (const auto& hit : hits) EXPECT_GT(hit.normal.y, 0.999f);
}

TEST_P(ControllerOnBlocks, StaysOnALedgeEdgeUntilPastItThenFalls) {
    // High ground ends at x = 24, and the ground beyond it is three blocks lower.
    fixtures::BlockGrid grid(Vector3Int(64, top() + 8, 48));
    grid.Fill({0, top() - 3, 0}, {24, top(), 48});
    grid.Fill({24, top() - 6, 0}, {64, top() - 3, 48});
    grid.BuildSections();
    auto& walker = Walker({22.5f, top() + 0.0f, 8.5f});
    Walk(walker, Vector3(0.0f), 5);
    bool checkedOverEdge = false;
    // Sixty moves of 0.05 carry the walker from 22.5 to 25.5, well past the edge. The loop calls
    // Move directly so that it can look at the position after each move.
    for (int i = 0; i < 60; ++i) {
        walker.Move({0.05f, -0.1f, 0.0f});
        const float x = Feet(walker).x;
        if (x > 24.05f && x < 24.2f) {
            // The capsule's round end still rests on the edge: it sinks only by its roundness.
            const float past = x - 24.0f, r = walker.radius();
            // The circle equation gives the height of the round end over the edge. With r = 0.3
            // and 0.1 past the edge, the drop is 0.3 - sqrt(0.09 - 0.01), about 0.017; at 0.2 past
            // it is about 0.076.
            EXPECT_NEAR(Y(walker), top() - (r - std::sqrt(r * r - past * past)), 0.025f) << "at x " << x;
            EXPECT_TRUE(walker.isGrounded()) << "at x " << x;
            checkedOverEdge = true;
        }
    }
    // Without this, the test could pass with no position ever falling inside the narrow window
    // checked above.
    EXPECT_TRUE(checkedOverEdge);
    // Forty pulls of 0.1 allow 4 units of fall, more than the 3 needed to reach the lower ground.
    Walk(walker, Vector3(0.0f), 40);
    EXPECT_NEAR(Feet(walker).x, 25.5f, 0.01f);  // the edge held nothing back
    EXPECT_NEAR(Y(walker), top() - 3.0f, 0.03f);
}

TEST_P(ControllerOnBlocks, CrossesSectionBordersWithoutCatching) {
    Ground().BuildSections();
    struct Case {
        Vector3 start;
        Vector3 step;
    };
    const Case cases[] = {
        {{2.5f, 0.0f, 8.5f}, {0.25f, 0.0f, 0.0f}},  // over x = 16, 32, 48
        {{61.5f, 0.0f, 8.5f}, {-0.25f, 0.0f, 0.0f}},
        {{8.5f, 0.0f, 2.5f}, {0.0f, 0.0f, 0.2f}},   // over z = 16, 32
        {{2.0f, 0.0f, 2.0f}, {0.2f, 0.0f, 0.2f}},   // through the corners where four meet
        {{16.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.2f}},  // along a border
    };
    for (const Case& c : cases) {
        auto& walker = Walker(c.start + Vector3(0.0f, top(), 0.0f));
        Walk(walker, Vector3(0.0f), 3);
        auto& hits = walker.GetComponent<HitLog>()->hits;
        // Hits from settling are dropped, so that the loop below judges only those of the walk.
        hits.clear();
        Walk(walker, c.step, 200 / 2);
        // One hundred moves with nothing lost: the diagonal case goes from 2 to 2 + 100 * 0.2 = 22
        // on both axes, through the corner at 16. The tight tolerance shows up even a brief catch.
        const Vector3 expected = c.start + c.step * 100.0f;
        EXPECT_NEAR(Feet(walker).x, expected.x, 1e-3f) << c.step.x << "," << c.step.z;
        EXPECT_NEAR(Feet(walker).z, expected.z, 1e-3f) << c.step.x << "," << c.step.z;
        EXPECT_NEAR(Y(walker), top(), 0.03f);
        for (const auto& hit : hits)
            ASSERT_GT(hit.normal.y, 0.999f) << "caught at " << hit.point.x << "," << hit.point.z;
        // The old walker has a capsule of its own and could stand in the next one's way. The step
        // of 0 lets the engine run without advancing time.
        engine::Destroy(walker.gameObject());
        engine.Step(0.0);
    }
}

// Forty moves of 0.1 reach 25.5 if the step is climbed. Otherwise the capsule stops one radius
// before the face at 24, at 23.7.
TEST_P(ControllerOnBlocks, StepsUpOneBlockWithTheStepOffsetButNotTwo) {
    struct Case {
        float stepOffset;
        int blocks;
        bool climbs;
    };
    const Case cases[] = {{1.1f, 1, true}, {1.1f, 2, false}, {0.3f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step offset " << c.stepOffset << ", " << c.blocks << " blocks");
        fixtures::BlockGrid grid = Ground();
        grid.Fill({24, top(), 0}, {64, top() + c.blocks, 48});
        const auto sections = grid.BuildSections();
        auto& walker = Walker({21.5f, top(), 8.5f}, c.stepOffset);
        Walk(walker, Vector3(0.0f), 3);
        Walk(walker, {0.1f, 0.0f, 0.0f}, 40);
        if (c.climbs) {
            EXPECT_NEAR(Y(walker), top() + c.blocks, 0.03f);
            EXPECT_NEAR(Feet(walker).x, 25.5f, 0.01f);
        } else {
            EXPECT_NEAR(Y(walker), top(), 0.03f);
            EXPECT_NEAR(Feet(walker).x, 24.0f - 0.3f, 0.03f);
        }
        engine::Destroy(walker.gameObject());
        // The terrain goes as well as the walker, because each case builds its own with a
        // different step; leftovers would overlap the next.
        for (engine::GameObject* section : sections) engine::Destroy(*section);
        engine.Step(0.0);
    }
}

TEST_P(ControllerOnBlocks, WallsStopTheMotionIntoThemAndSlideAlong) {
    fixtures::BlockGrid grid = Ground();
    grid.Fill({24, top(), 0}, {25, top() + 3, 48});
    grid.BuildSections();
    auto& walker = Walker({22.0f, top(), 8.0f}, 0.3f);
    Walk(walker, Vector3(0.0f), 3);
    // Thirty diagonal moves ask for 3 units on each axis. Along x the wall stops the walker at
    // 23.7, while z must still get its full 3, from 8 to 11.
    Walk(walker, {0.1f, 0.0f, 0.1f}, 30);
    EXPECT_NEAR(Feet(walker).x, 24.0f - 0.3f, 0.03f);
    EXPECT_NEAR(Feet(walker).z, 11.0f, 0.01f);
    EXPECT_NEAR(Y(walker), top(), 0.03f);
    bool wallHit = false;
    for (const auto& hit : walker.GetComponent<HitLog>()->hits)
        if (hit.normal.x < -0.999f) wallHit = true;
    EXPECT_TRUE(wallHit);
    // Read after the last move, so the walker must still be pressing against the wall at the end
    // of the walk.
    EXPECT_TRUE(HasFlag(walker.collisionFlags(), engine::CollisionFlags::Sides));
}

TEST_P(ControllerOnBlocks, SlopesSteeperThanTheLimitAreWalls) {
    struct Case {
        float degrees;
        float slopeLimit;
        float stepOffset;
        bool climbs;
    };
    // The second case has a step offset taller than a block: it must not let the walker climb a
    // slope that is too steep in small steps. The last one shows that the limit decides, not the
    // angle alone.
    const Case cases[] = {{60.0f, 45.0f, 0.3f, false},
                          {60.0f, 45.0f, 1.1f, false},
                          {30.0f, 45.0f, 0.3f, true},
                          {60.0f, 70.0f, 0.3f, true}};
    // Built once, outside the loop; only the ramp and the walker are replaced for each case.
    Ground().BuildSections();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees << " degrees, limit " << c.slopeLimit << ", step " << c.stepOffset);
        // A ramp rising 3 along +x from x = 24, then flat.
        const float run = 3.0f / std::tan(glm::radians(c.degrees));
        const float y0 = static_cast<float>(top()), y1 = y0 + 3.0f;
        const std::vector<Vector3> vertices = {{24, y0, 0},       {24, y0, 48}, {24 + run, y1, 48},
                                               {24 + run, y1, 0}, {64, y1, 48}, {64, y1, 0}};
        // The first two triangles form the slope and the last two the flat top, sharing vertices 2
        // and 3. The winding makes the faces point upward, toward the walker.
        const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
        auto mesh = std::make_shared<engine::Mesh>("Ramp");
        mesh->SetVertices(vertices);
        mesh->SetTriangles(std::span<const std::uint32_t>(indices), 0);
        engine::GameObject& ramp = engine::GameObject::Create("Ramp");
        ramp.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);

        auto& walker = Walker({21.5f, y0, 8.5f}, c.stepOffset);
        walker.slopeLimit = c.slopeLimit;
        Walk(walker, Vector3(0.0f), 3);
        // With nothing in the way, 150 moves of 0.1 would reach x = 36.5, beyond the end of even
        // the longer ramp at about 29.2.
        Walk(walker, {0.1f, 0.0f, 0.0f}, 150, 0.2f);
        if (c.climbs) {
            EXPECT_NEAR(Y(walker), y1, 0.03f);
            EXPECT_GT(Feet(walker).x, 24.0f + run);
        } else {
            EXPECT_LT(Y(walker), y0 + 0.3f);
            EXPECT_LT(Feet(walker).x, 24.3f);
        }
        engine::Destroy(walker.gameObject());
        engine::Destroy(ramp);
        engine.Step(0.0);
    }
}

TEST_P(ControllerOnBlocks, PushesOutOfGroundItWasPutInto) {
    Ground().BuildSections();
    auto& walker = Walker({8.5f, top() + 0.0f, 8.5f});
    Walk(walker, Vector3(0.0f), 3);
    // Setting the transform skips the collision handling of Move, so the capsule really starts 0.4
    // deep. The two moves that follow pull downward and must still bring it up.
    walker.transform().SetPosition({8.5f, top() - 0.4f, 8.5f});  // a teleport into the ground
    Walk(walker, Vector3(0.0f), 2);
    EXPECT_NEAR(Y(walker), top(), 0.03f);
    EXPECT_TRUE(walker.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(GroundTop, ControllerOnBlocks, ::testing::Values(16, 128));

}  // namespace
}  // namespace physicstest
