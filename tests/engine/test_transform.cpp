#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;

namespace {

class TransformTest : public enginetest::EngineTest {};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTest, EulerAnglesFollowTheYawPitchRollConvention) {
    // Turning 90 degrees about up sends forward to the right; pitching 90 about right looks down.
    ExpectNear(Quat::Euler(0, 90, 0) * engine::Vec3::forward, {1, 0, 0});
    ExpectNear(Quat::Euler(90, 0, 0) * engine::Vec3::forward, {0, -1, 0});
    ExpectNear(Quat::Euler(0, 0, 90) * engine::Vec3::right, {0, 1, 0});
    // Round trips, including a pitch that needs the roll applied first.
    for (const Vector3 angles :
         {Vector3(10, 20, 30), Vector3(350, 45, 5), Vector3(0, 270, 0), Vector3(80, 0, 170)}) {
        ExpectNear(Quat::EulerAngles(Quat::Euler(angles)), angles, 1e-2f);
    }
    ExpectNear(Quat::EulerAngles(Quat::Euler(-90, 0, 0)), {270, 0, 0}, 1e-2f);
}

TEST_F(TransformTest, ChildWorldValuesComposeThroughTheParentChain) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quat::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});

    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().right(), {0, 0, -1});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    ExpectNear(parent.transform().TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.transform().TransformVector({0, 0, 1}), {2, 0, 0});

    child.transform().SetPosition({10, 4, 0});
    ExpectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldValuesOrLocalValuesAsAsked) {
    GameObject& a = GameObject::Create("a");
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetRotation(Quat::Euler(0, 90, 0));
    GameObject& b = GameObject::Create("b");
    b.transform().SetPosition({1, 2, 3});

    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {1, 2, 3});
    EXPECT_NEAR(Quat::Angle(b.transform().rotation(), Quat::identity), 0.0f, 1e-3f);
    EXPECT_EQ(a.transform().childCount(), 1);

    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), b.transform().localPosition());
    EXPECT_EQ(a.transform().childCount(), 0);

    // A cycle is refused.
    b.transform().SetParent(&a.transform());
    engine::LogCapture capture;
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "its own descendant"));
}

TEST_F(TransformTest, StampsAndWatchedCountsSeeEveryChangeThatCanMoveAWatchedTransform) {
    GameObject& root = GameObject::Create("Root");
    GameObject& other = GameObject::Create("Other");
    GameObject& child = GameObject::Create("Child", &root.transform());
    GameObject& watched = GameObject::Create("Watched", &child.transform());
    watched.transform().Watch();
    const auto moved = [&](auto change) {
        const std::uint64_t before = engine::Transform::watchedChangeCount();
        const std::uint64_t stamp = watched.transform().hierarchyStamp();
        change();
        const bool counted = engine::Transform::watchedChangeCount() != before;
        EXPECT_EQ(counted, watched.transform().hierarchyStamp() != stamp);
        return counted;
    };
    EXPECT_TRUE(moved([&] { root.transform().SetPosition({1, 0, 0}); }));
    EXPECT_TRUE(moved([&] { child.transform().SetLocalScale({2, 2, 2}); }));
    EXPECT_TRUE(moved([&] { watched.transform().SetLocalEulerAngles({0, 90, 0}); }));
    EXPECT_FALSE(moved([&] { other.transform().SetPosition({5, 0, 0}); }));
    // Re-parented, the watch goes along: the new parent counts, the old one no longer does.
    EXPECT_TRUE(moved([&] { child.transform().SetParent(&other.transform()); }));
    EXPECT_TRUE(moved([&] { other.transform().SetPosition({6, 0, 0}); }));
    EXPECT_FALSE(moved([&] { root.transform().SetPosition({2, 0, 0}); }));
    watched.transform().Unwatch();
    const std::uint64_t before = engine::Transform::watchedChangeCount();
    other.transform().SetPosition({7, 0, 0});
    EXPECT_EQ(engine::Transform::watchedChangeCount(), before);
}

TEST_F(TransformTest, LookAtAndRotateTurnTheForwardVector) {
    GameObject& object = GameObject::Create("o");
    object.transform().SetPosition({1, 0, 1});
    object.transform().LookAt(Vector3(1, 0, -5));
    ExpectNear(object.transform().forward(), {0, 0, -1});
    ExpectNear(object.transform().up(), {0, 1, 0});

    object.transform().Rotate({0, 90, 0});
    ExpectNear(object.transform().forward(), {-1, 0, 0});
    object.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(object.transform().position(), {1, 0, -1});

    // Looking straight up still gives a valid frame.
    object.transform().LookAt(object.transform().position() + Vector3(0, 1, 0));
    ExpectNear(object.transform().forward(), {0, 1, 0});
}

TEST_F(TransformTest, FindWalksChildNamesAndSiblingOrderCanChange) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    GameObject& leaf = GameObject::Create("leaf", &b.transform());
    EXPECT_EQ(root.transform().Find("b/leaf"), &leaf.transform());
    EXPECT_EQ(root.transform().Find("a/leaf"), nullptr);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(leaf.transform().root().gameObject().name, "root");
}

}  // namespace
