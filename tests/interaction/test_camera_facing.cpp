// The camera-facing component turns with the view (not toward the camera) and waits for a
// camera; the screenshot stub takes its object out as it starts.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "interaction/FaceSceneCamera.h"
#include "interaction/TakeScreenshot.h"

namespace {

// Both tests add a component to an object in a fresh engine and let Step alone bring it to act, so
// what they check is the component's own start and update. Directions are compared by their dot
// product, where 0.9999 for unit vectors allows about 0.8 degrees.
void ExpectSameDirection(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_GT(glm::dot(a, b), 0.9999f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(FaceSceneCamera, TurnsParallelToTheViewWithTheCamerasUp) {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    engine::GameObject& sign = engine::GameObject::Create("Sign");
    sign.transform().SetPosition({5.0f, 0.0f, 3.0f});
    sign.AddComponent<Kestrovan::FaceSceneCamera>();
    engine.Step(0.02);
    // The quaternion takes w first, so this is the identity.
    EXPECT_EQ(sign.transform().rotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))
        << "no camera: untouched";

    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.transform().SetEulerAngles({0.0f, 90.0f, 30.0f});  // looking along +x, rolled
    engine.Step(0.02);
    ExpectSameDirection(sign.transform().forward(), camera.transform().forward(), "forward");
    // Forward alone would leave the roll open; the camera's 30 degrees show only in the up vector.
    ExpectSameDirection(sign.transform().up(), camera.transform().up(), "up");
}

TEST(TakeScreenshot, RemovesItsObjectWhenItStarts) {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    const engine::WeakRef<engine::GameObject> stub = &engine::GameObject::Create("Screenshot");
    stub->AddComponent<Kestrovan::TakeScreenshot>();
    engine.Step(0.02);
    // The weak reference reads as empty once the object is gone, so no dangling pointer is
    // touched.
    EXPECT_FALSE(stub);
}

}  // namespace
