#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "lighting/TimeController.h"

namespace {

using engine::KeyCode;
using OrvendaFramework::TimeController;

// The key goes down in a fresh frame and up in the next, so pressing the same key again counts as
// a new press.
void Press(TimeController& controller, KeyCode key) {
    engine::Input::NewFrame();
    engine::Input::SetKey(key, true);
    controller.Update();
    engine::Input::NewFrame();
    engine::Input::SetKey(key, false);
}

TEST(TimeControllerTest, StepsPausesAndResumesWithinZeroToOne) {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    engine::Input::Reset();
    auto& controller = engine::GameObject::Create("Time").AddComponent<TimeController>();
    controller.timeScale = 150.0f;
    controller.Update();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);

    Press(controller, KeyCode::P);
    EXPECT_TRUE(controller.paused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    Press(controller, KeyCode::P);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "resuming keeps the clamp";

    controller.timeScale = 30.0f;
    Press(controller, KeyCode::I);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.2f);
    Press(controller, KeyCode::I);
    Press(controller, KeyCode::I);
    Press(controller, KeyCode::I);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    Press(controller, KeyCode::O);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    Press(controller, KeyCode::O);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
    // The time scale is global, so it is put back for later tests.
    engine::Time::timeScale = 1.0f;
    engine::Input::Reset();
}

}  // namespace
