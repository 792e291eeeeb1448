/*
 * Checks that CameraView's conversions between screen, viewport and world space agree with one
 * another, in perspective and in orthographic projection. The parameterised tests share one
 * turned, off-origin camera from MakeView and compare vectors through ExpectNear; the last two
 * tests use a default camera whose results can be worked out by hand. In all of them the z of a
 * screen or viewport point is its distance along the view direction, in world units.
 */
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

CameraView MakeView(bool orthographic) {
    CameraView v;
    v.position = {3.0f, 10.0f, -4.0f};
    v.rotation = Quat::Euler(20.0f, 35.0f, 0.0f);
    v.fieldOfView = 70.0f;
    v.nearClipPlane = 0.1f;
    v.farClipPlane = 500.0f;
    v.orthographic = orthographic;
    v.orthographicSize = 8.0f;
    v.pixelRect = {0.0f, 0.0f, 800.0f, 600.0f};
    return v;
}

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraViewTest : public ::testing::TestWithParam<bool> {};

TEST_P(CameraViewTest, ScreenPointsRoundTripThroughTheWorld) {
    CameraView v = MakeView(GetParam());
    const Vector3 screens[] = {{400, 300, 5}, {0, 0, 1}, {799, 599, 120}, {123, 456, 0.5f}, {650, 20, 42}};
    for (const Vector3& s : screens) {
        Vector3 world = v.ScreenToWorldPoint(s);
        ExpectNear(v.WorldToScreenPoint(world), s, 2e-2f, "screen -> world -> screen");
        // The ray through the screen point passes through that world point.
        Ray ray = v.ScreenPointToRay(s);
        // Projecting onto the ray gives the ray's nearest point to the world point, so the two
        // differ if the ray misses it. This relies on ray.direction having unit length.
        Vector3 toPoint = world - ray.origin;
        float along = glm::dot(toPoint, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 2e-2f, "ray through the point");
    }
}

TEST_P(CameraViewTest, CentreRayLooksForwardFromTheNearPlane) {
    CameraView v = MakeView(GetParam());
    Vector3 forward = v.rotation * Vector3(0, 0, 1);
    Ray ray = v.ScreenPointToRay({400, 300, 0});
    ExpectNear(ray.direction, forward, 1e-4f, "direction");
    ExpectNear(ray.origin, v.position + forward * v.nearClipPlane, 1e-3f, "origin on the near plane");
    Vector3 vp = v.WorldToViewportPoint(v.position + forward * 25.0f);
    ExpectNear(vp, {0.5f, 0.5f, 25.0f}, 1e-3f, "viewport of a point straight ahead");
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraViewTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraView, RightOfTheCameraIsRightOnScreenAndUpIsUp) {
    // The world is left-handed (+z forward); a flip here would mirror every picture.
    CameraView v;
    // The centre of this rect is (100, 50), the value both offsets are measured against.
    v.pixelRect = {0, 0, 200, 100};
    Vector3 right = v.WorldToScreenPoint({1, 0, 5});
    Vector3 up = v.WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 100.0f);
    EXPECT_NEAR(right.y, 50.0f, 1e-3f);
    EXPECT_GT(up.y, 50.0f);
    EXPECT_NEAR(v.WorldToScreenPoint({0, 0, -5}).z, -5.0f, 1e-4f) << "behind the camera reads negative";
}

TEST(CameraView, PixelRectOffsetsScreenPoints) {
    CameraView v;
    v.pixelRect = {100, 50, 200, 100};
    // A point straight ahead lands in the middle of the rect: 100 + 200 / 2 = 200 and 50 + 100 / 2
    // = 100.
    Vector3 centre = v.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 200.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
