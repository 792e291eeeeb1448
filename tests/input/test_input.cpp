/*
 * Feeds key, mouse and touch events into the static Input state and checks the edges, held keys
 * and axis values that come out. The fixture's Frame helper plays one frame at a time: it clears
 * the last frame's edges, delivers the events, then moves the axes by dt. Expected axis values
 * therefore follow from dt and the axis settings alone. The touch test runs TouchControls between
 * the events and the axis step, where it can turn pointer presses into axis and key input.
 */
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, so without both resets a key left down here would
    // still be down in the next test.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // One frame: events in between NewFrame and UpdateAxes, like the platform does.
    template <class Events>
    void Frame(float dt, Events events) {
        // NewFrame ends the previous frame's down and up edges, so run after the events it would
        // wipe the ones just set. UpdateAxes comes last so that an axis moves in the same frame
        // its key goes down.
        Input::NewFrame();
        events();
        Input::UpdateAxes(dt);
    }
    void Frame(float dt) {
        Frame(dt, [] {});
    }
};

TEST_F(InputTest, DownAndUpLastOneFrame) {
    Frame(0.1f, [] { Input::SetKey(KeyCode::W, true); });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    Frame(0.1f, [] { Input::SetKey(KeyCode::W, true); });  // key repeat
    // A repeated down event for a key already held makes no new edge.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    Frame(0.1f, [] { Input::SetKey(KeyCode::W, false); });
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    Frame(0.1f);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputTest, MouseButtonsAreAlsoKeys) {
    Frame(0.1f, [] { Input::SetMouseButton(1, true); });
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Buttons run from 0 to 6; a number outside that range reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, KeyAxisRisesWithSensitivityAndFallsWithGravity) {
    // Defaults: sensitivity 3, gravity 3 units per second.
    Frame(0.1f, [] { Input::SetKey(KeyCode::D, true); });
    // 0.1 s at 3 units per second gives 0.3, while the raw value jumps straight to the target.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // clamped at the target
    Frame(0.1f, [] { Input::SetKey(KeyCode::D, false); });
    // One frame of gravity: 1.0 - 0.1 * 3 = 0.7. Three more reach 0, where the axis stops instead
    // of going negative.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, OppositeKeySnapsThroughZero) {
    for (int i = 0; i < 5; ++i) Frame(0.1f, [] { Input::SetKey(KeyCode::W, true); });
    Frame(0.1f, [] {
        Input::SetKey(KeyCode::W, false);
        Input::SetKey(KeyCode::DownArrow, true);
    });
    // The axis was clamped at 1.0. A reversal restarts it from 0 before the step, giving -0.3;
    // falling from 1.0 would only reach 0.7.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, 1e-5f);
    // Both directions held cancel out.
    Frame(0.1f, [] { Input::SetKey(KeyCode::UpArrow, true); });
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, MouseAxesAreTheFramesMotionScaled) {
    Frame(0.1f, [] {
        Input::AddMouseMotion({10.0f, -4.0f});
        Input::AddScroll({0.0f, 1.0f});
    });
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -0.4f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.1f, 1e-5f);
    // Motion and scroll belong to one frame, so an empty frame reads 0 at once, with no gravity
    // ramp.
    Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(InputTest, UnknownAxisLogsOnceAndReadsZero) {
    LogCapture capture;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Input axis Jump is not set up"), 1u);
}

TEST_F(InputTest, ResetInputAxesIgnoresHeldKeysUntilPressedAgain) {
    for (int i = 0; i < 3; ++i) Frame(0.1f, [] { Input::SetKey(KeyCode::D, true); });
    // The axis stands at 0.9 here. The reset zeroes it and mutes D until a release and a new
    // press; the muted release gives no up edge either.
    Input::ResetInputAxes();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    Frame(0.1f);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Frame(0.1f, [] { Input::SetKey(KeyCode::D, false); });
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
    Frame(0.1f, [] { Input::SetKey(KeyCode::D, true); });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, CustomAxisReplacesByName) {
    InputAxis fly;
    fly.name = "Fly";
    fly.positive = KeyCode::Space;
    fly.negative = KeyCode::LeftShift;
    fly.sensitivity = 10.0f;
    fly.invert = true;
    Input::SetAxis(fly);
    Frame(0.05f, [] { Input::SetKey(KeyCode::Space, true); });
    // 0.05 s * 10 = 0.5, negated by invert.
    EXPECT_NEAR(Input::GetAxis("Fly"), -0.5f, 1e-5f);
}

TEST_F(InputTest, TouchStickDrivesAxesAndTakesThePress) {
    TouchControls touch;
    touch.enabled = true;
    VirtualStick stick;
    stick.center = {100.0f, 100.0f};
    stick.radius = 50.0f;
    stick.deadZone = 0.0f;
    touch.sticks.push_back(stick);
    VirtualButton jump;
    jump.center = {400.0f, 100.0f};
    jump.key = KeyCode::Space;
    touch.buttons.push_back(jump);

    // The controls must see this frame's pointer state and act before UpdateAxes, or the stick
    // would reach the axes a frame late.
    auto frame = [&](auto events) { Frame(0.1f, [&] { events(), touch.Update(); }); };
    frame([] {
        Input::SetMousePosition({150.0f, 100.0f});
        Input::SetMouseButton(0, true);
    });
    // The pointer is 50 pixels right of the centre, and 50 / radius 50 = 1.0. The stick sets the
    // axis directly; a key would have reached only 0.3 in this frame.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the stick took the press";
    EXPECT_FALSE(Input::GetMouseButton(0));
    frame([] { Input::SetMousePosition({100.0f, 50.0f}); });
    EXPECT_NEAR(Input::GetAxis("Vertical"), -1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
    frame([] { Input::SetMouseButton(0, false); });
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(touch.sticks[0].active());

    frame([] {
        // 5 pixels off the button's centre on both axes, which still falls inside its default
        // radius.
        Input::SetMousePosition({405.0f, 95.0f});
        Input::SetMouseButton(0, true);
    });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    frame([] { Input::SetMouseButton(0, false); });
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    // A press away from every control is the game's.
    frame([] {
        Input::SetMousePosition({800.0f, 500.0f});
        Input::SetMouseButton(0, true);
    });
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace engine
