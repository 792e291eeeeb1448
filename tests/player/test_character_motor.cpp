// The motor's speed ellipse, its guards against zero vectors and zero steps, water, and jumps on
// a real floor.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "player/FPSInputController.h"
#include "tests/player/PlayerTestSupport.h"

namespace {

using engine::Vector3;
using Moving::CharacterMotor;
using playertest::PlayerTest;

// The speed along a unit direction is 1 / sqrt((x / side)² + (z / forward)²). With side 2 and
// forward 3 the diagonal gives 1 / sqrt(0.5 / 4 + 0.5 / 9) = 2.353. Sprinting lifts just the
// forward axis to 6, so the diagonal gains little: 2.683. Backwards has its own limit of 2, and no
// direction gives 0.
TEST(MotorSpeeds, TheLimitIsAnEllipseOfSidewaysAndForwardSpeed) {
    CharacterMotor motor;
    struct Case {
        Vector3 local;
        bool sprinting;
        float limit;
    };
    const float d = 0.70710678f;
    for (const Case& c :
         {Case{{0, 0, 1}, false, 3.0f}, Case{{0, 0, 1}, true, 6.0f}, Case{{0, 0, -1}, false, 2.0f},
          Case{{1, 0, 0}, false, 2.0f}, Case{{d, 0, d}, false, 2.353f}, Case{{d, 0, d}, true, 2.683f},
          Case{{0, 0, 0}, false, 0.0f}}) {
        motor.movement.isSprinting = c.sprinting;
        EXPECT_NEAR(motor.GetSpeedLimitForDirection(c.local), c.limit, 0.001f)
            << c.local.x << "," << c.local.z;
    }
}

TEST(MotorSpeeds, ProjectingNothingGivesNothing) {
    // A zero vector cannot be normalised. The exact comparison also catches NaN, which equals
    // nothing.
    const Vector3 projected = CharacterMotor::ProjectOntoGround(Vector3(0.0f), {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(projected, Vector3(0.0f));
    const Vector3 flat = CharacterMotor::ProjectOntoGround({0.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(flat.z, 2.0f, 1e-5f);
}

// A full diagonal, length 1.414, is cut to 1, while half a push gives 0.5 * 0.5 = 0.25, which
// leaves finer control at low speed.
TEST(FirstPersonInput, AxesAreShapedBelowFullAndKeptAtFull) {
    const Vector3 full = Moving::FPSInputController::ShapeDirection({1.0f, 0.0f, 1.0f});
    EXPECT_NEAR(glm::length(full), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(Moving::FPSInputController::ShapeDirection({0.5f, 0.0f, 0.0f})), 0.25f, 1e-5f);
    EXPECT_EQ(Moving::FPSInputController::ShapeDirection(Vector3(0.0f)), Vector3(0.0f));
}

// Places the player with its feet exactly on the floor's top, y 0.5. One frame runs before the
// motor is switched on, so the components have had their start.
class MotorOnFloor : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Floor({0.0f, 0.5f, 0.0f});
        player = &MakePlayer({0.0f, 1.5f, 0.0f});
        loop->Step(0.02);
        motor->SetEnabled(true);
    }
    // The capsule ends one unit below the object's origin.
    float Feet() const { return player->transform().position().y - 1.0f; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) loop->Step(0.02);
    }
    Kestrovan::Player* player = nullptr;
};

TEST_F(MotorOnFloor, StandingStillStaysPutWithAFiniteVelocity) {
    Steps(30);
    EXPECT_NEAR(Feet(), 0.5f, 0.05f);
    EXPECT_TRUE(motor->grounded);
    const Vector3 v = motor->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

// Calls the motor directly with a zero and a negative step; position and velocity must stay
// exactly equal, not merely close.
TEST_F(MotorOnFloor, AStepWithoutTimeChangesNothing) {
    Steps(10);
    const Vector3 before = player->transform().position();
    const Vector3 velocity = motor->velocity();
    motor->UpdateMotor(0.0f, 1.0f);
    motor->UpdateMotor(-0.02f, 1.0f);
    EXPECT_EQ(player->transform().position(), before);
    EXPECT_EQ(motor->velocity(), velocity);
}

// The jump heights set in MakePlayer add up to 1.0 + 0.25 = 1.25, between the bounds of 1.05 and
// 1.9. The button stays down for 100 steps, two seconds, yet one jump is counted.
TEST_F(MotorOnFloor, AHeldJumpClearsOneBlockNotTwo) {
    Steps(10);
    const float start = Feet();
    motor->inputJump = true;
    float top = start;
    for (int i = 0; i < 100; ++i) {
        loop->Step(0.02);
        top = std::max(top, Feet());
    }
    EXPECT_GT(top - start, 1.05f);
    EXPECT_LT(top - start, 1.9f);
    EXPECT_EQ(player->runStats.jumps, 1);
}

TEST_F(MotorOnFloor, WaterIsOffUntilEnteredAndEnteringTellsThePlayer) {
    EXPECT_FALSE(motor->swimming.enabled);
    // Moves the clock well on from zero before the entry time is checked.
    loop->Step(0.5);
    motor->SetIsSwimming(true);
    EXPECT_TRUE(motor->swimming.enabled);
    EXPECT_GT(player->waterEntryTime, 0.0f);
    player->isDrowning = true;
    motor->SetIsSwimming(false);
    EXPECT_FALSE(player->isDrowning);
}

TEST_F(MotorOnFloor, AKnockBackFadesAndEnds) {
    Steps(10);
    const Vector3 start = player->transform().position();
    // The push lasts 0.5 s, 25 steps, so the 50 steps that follow run well past its end.
    motor->AddKnockBackForce({50.0f, 0.0f, 0.0f}, 0.5f);
    Steps(50);
    const float pushed = player->transform().position().x - start.x;
    EXPECT_GT(pushed, 0.1f);
    EXPECT_EQ(motor->knockBackTimeLeft <= 0.0f, true);
    Steps(50);
    // Ground friction brings it to rest once the push is over.
    EXPECT_NEAR(motor->velocity().x, 0.0f, 0.01f);
}

}  // namespace
