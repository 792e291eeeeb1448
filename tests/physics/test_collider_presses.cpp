// Presses on colliders: the primary button's press, cast from the main camera through the
// pointer, reaches OnMouseDown of every enabled component of the first collider's object, and
// nothing else: not the object behind it, not a miss, not another button, not a press that the
// interface takes.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/input/Input.h"
#include "engine/physics/ColliderPresses.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

class PressCounter : public engine::Component, public engine::IMouseDownHandler {
public:
    void OnMouseDown() override { ++presses; }
    int presses = 0;
};

class ColliderPresses : public physicstest::PhysicsTest {
protected:
    ColliderPresses() {
        engine::Input::Reset();
        engine::Screen::width = 200;
        engine::Screen::height = 100;
        auto& eye = engine::GameObject::Create("Main Camera");
        eye.AddComponent<engine::Camera>();
        // Looking along +z: the near box hides the far one at the centre of the screen.
        near = &Box({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}).AddComponent<PressCounter>();
        far = &Box({0.0f, 0.0f, 9.0f}, {4.0f, 4.0f, 1.0f}).AddComponent<PressCounter>();
        engine.Step(0.02);
    }
    ~ColliderPresses() override {
        engine::ColliderPresses::interfaceUnderPointer = nullptr;
        engine::Input::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }

    // One frame with the button going down at the point, then one with it coming up.
    void Press(const engine::Vector2& at, int button = 0) {
        engine::Input::NewFrame();
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(button, true);
        engine.Step(0.02);
        engine::Input::NewFrame();
        engine::Input::SetMouseButton(button, false);
        engine.Step(0.02);
    }

    PressCounter* near = nullptr;
    PressCounter* far = nullptr;
};

TEST_F(ColliderPresses, APressReachesOnlyTheFirstColliderUnderThePointer) {
    struct Case {
        const char* what;
        engine::Vector2 at;
        int button;
        bool interfaceTakesIt;
        int near, far;
    };
    const Case cases[] = {
        {"centre: the near box", {100.0f, 50.0f}, 0, false, 1, 0},
        {"off the near box, on the far one", {100.0f, 68.0f}, 0, false, 0, 1},
        {"beside both", {5.0f, 95.0f}, 0, false, 0, 0},
        {"the secondary button", {100.0f, 50.0f}, 1, false, 0, 0},
        {"over an interface element", {100.0f, 50.0f}, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        near->presses = far->presses = 0;
        static bool taken = false;
        taken = c.interfaceTakesIt;
        engine::ColliderPresses::interfaceUnderPointer = [] { return taken; };
        Press(c.at, c.button);
        EXPECT_EQ(near->presses, c.near) << c.what;
        EXPECT_EQ(far->presses, c.far) << c.what;
    }
}

TEST_F(ColliderPresses, ADisabledComponentIsPassedOver) {
    auto& second = near->gameObject().AddComponent<PressCounter>();
    near->SetEnabled(false);
    Press({100.0f, 50.0f});
    EXPECT_EQ(near->presses, 0);
    EXPECT_EQ(second.presses, 1);
    EXPECT_EQ(far->presses, 0) << "the press stops at the first collider";
}

}  // namespace
