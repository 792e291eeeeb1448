/*
 * Tests sphere, box and point checks against a Frustum, then the CullingGroup that turns such
 * checks into visibility events. The group watches an array owned by the caller, compares each
 * sphere's visibility with the state it remembered for that index, and calls onStateChanged for
 * the differences during Update. The fixture records those calls in a plain list, so a test drives
 * Update and then reads the list, clearing it between steps.
 */
#include "engine/core/Debug.h"
#include "engine/render/CameraView.h"
#include "engine/render/CullingGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Camera at the origin looking along +z, 90 degrees, clip 0.1..100.
Frustum ForwardFrustum() {
    CameraView v;
    v.fieldOfView = 90.0f;
    v.nearClipPlane = 0.1f;
    v.farClipPlane = 100.0f;
    v.pixelRect = {0, 0, 100, 100};
    return v.frustum();
}

TEST(Frustum, SpheresAgainstEachPlane) {
    Frustum f = ForwardFrustum();
    struct Case {
        const char* what;
        BoundingSphere sphere;
        bool visible;
    };
    // With a 90 degree view and a square rect the side planes are |x| = z and |y| = z. The
    // touching case has its centre 1.4 past the right side at z = 10, which is 1.4 / sqrt(2) =
    // 0.99 from the plane, just under its radius of 1.
    const Case cases[] = {
        {"ahead", {{0, 0, 10}, 1}, true},
        {"behind", {{0, 0, -10}, 1}, false},
        {"behind but reaching the near plane", {{0, 0, -0.5f}, 1}, true},
        {"beyond far", {{0, 0, 102}, 1}, false},
        {"straddling far", {{0, 0, 100.5f}, 1}, true},
        {"far left", {{-20, 0, 10}, 1}, false},
        {"far right", {{20, 0, 10}, 1}, false},
        {"above", {{0, 20, 10}, 1}, false},
        {"below", {{0, -20, 10}, 1}, false},
        {"just touching the right side", {{10.0f + 1.4f, 0, 10}, 1}, true},
        {"large, centred behind", {{0, 0, -5}, 50}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Intersects(c.sphere), c.visible) << c.what;
    EXPECT_TRUE(f.Intersects(Bounds({0, 0, 10}, {2, 2, 2})));
    EXPECT_FALSE(f.Intersects(Bounds({0, 0, -10}, {2, 2, 2})));
    EXPECT_TRUE(f.Contains({0, 0, 50}));
    // At z = 50 the half height of the view is 50, so y = 60 falls outside.
    EXPECT_FALSE(f.Contains({0, 60, 50}));
}

struct Recorded {
    int index;
    bool visible;
    bool became;
    bool left;
};

class CullingGroupTest : public ::testing::Test {
protected:
    // Spheres 0 and 2 start in view and sphere 1 starts behind the camera. The vector is declared
    // before the group, so it is destroyed after the group that watches it.
    std::vector<BoundingSphere> spheres{{{0, 0, 10}, 1}, {{0, 0, -10}, 1}, {{5, 0, 20}, 1}};
    CullingGroup group;
    std::vector<Recorded> events;
    void SetUp() override {
        group.SetBoundingSpheres(spheres);
        group.onStateChanged = [this](const CullingGroupEvent& e) {
            events.push_back({e.index, e.isVisible, e.hasBecomeVisible(), e.hasBecomeInvisible()});
        };
    }
};

TEST_F(CullingGroupTest, ReportsOnlyChangesInIndexOrder) {
    Frustum f = ForwardFrustum();
    group.Update(f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_TRUE(events[0].became);
    EXPECT_EQ(events[1].index, 2);
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));

    events.clear();
    group.Update(f);
    EXPECT_TRUE(events.empty()) << "nothing changed";

    // The caller moves spheres in place; the group sees it on the next update.
    spheres[0].position = {0, 0, -30};
    spheres[1].position = {0, 0, 30};
    group.Update(f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_TRUE(events[0].left);
    EXPECT_FALSE(events[0].visible);
    EXPECT_EQ(events[1].index, 1);
    EXPECT_TRUE(events[1].became);
}

TEST_F(CullingGroupTest, CountLimitsTheWatchedSpheresAndIsClamped) {
    group.SetBoundingSphereCount(1);
    group.Update(ForwardFrustum());
    ASSERT_EQ(events.size(), 1u);
    // Sphere 2 lies inside the frustum but past the count of 1, so it reads as not visible.
    EXPECT_FALSE(group.IsVisible(2));

    LogCapture capture;
    group.SetBoundingSphereCount(10);
    EXPECT_EQ(group.boundingSphereCount(), 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "sphere count 10 outside the array of 3"));
    EXPECT_FALSE(group.IsVisible(-1));
    EXPECT_FALSE(group.IsVisible(99));
}

TEST_F(CullingGroupTest, GrowingTheArrayKeepsKnownStates) {
    group.Update(ForwardFrustum());
    events.clear();
    std::vector<BoundingSphere> grown = spheres;
    grown.push_back({{0, 0, 40}, 1});
    group.SetBoundingSpheres(grown);
    group.Update(ForwardFrustum());
    ASSERT_EQ(events.size(), 1u) << "only the new sphere is news";
    EXPECT_EQ(events[0].index, 3);
}

TEST_F(CullingGroupTest, DisposedGroupNeverCallsBack) {
    group.Dispose();
    group.Update(ForwardFrustum());
    EXPECT_TRUE(events.empty());
    // A callback may dispose the group mid-update without the rest being reported.
    CullingGroup other;
    other.SetBoundingSpheres(spheres);
    int calls = 0;
    // Spheres 0 and 2 would both be reported here; disposing in the first call leaves the count at
    // 1.
    other.onStateChanged = [&](const CullingGroupEvent&) { ++calls, other.Dispose(); };
    other.Update(ForwardFrustum());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
