// Bodies stepped by the frame loop's fixed steps.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;

// Steps the engine by hand in slices of 0.02, so a test says how many seconds pass and the outcome
// does not hang on real time.
class BodyTest : public PhysicsTest {
protected:
    // The object is placed before it gets its collider and body, so neither starts out at the
    // origin. The engine keeps the object; the reference is good until it is destroyed.
    engine::Rigidbody& Ball(const Vector3& position, float radius = 0.25f) {
        engine::GameObject& object = engine::GameObject::Create("Ball");
        object.transform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return object.AddComponent<engine::Rigidbody>();
    }
    // Adding 0.5 rounds to the nearest count: 0.2 s is meant as 10 steps, and a quotient a hair
    // under 10 would otherwise be cut to 9.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) engine.Step(0.02);
    }
};

// The ground is centred at y -0.5 and 1 thick, so its top is y 0 and a ball at rest has its centre
// one radius up, at 0.25. The first checks catch it in mid-fall, the last one after it has
// settled.
TEST_F(BodyTest, ABodyFallsOntoTheGroundAndTheTransformFollows) {
    Box({0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    engine::Rigidbody& ball = Ball({0.0f, 3.0f, 0.0f});
    Seconds(0.2f);
    EXPECT_LT(ball.transform().position().y, 3.0f - 0.1f);
    EXPECT_LT(ball.velocity().y, -1.0f);
    Seconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
}

// The three balls start 5 units apart on x, so none disturbs another while gravity, kinematic
// state and force are compared.
TEST_F(BodyTest, SettingsDecideHowABodyMoves) {
    engine::Rigidbody& floating = Ball({0.0f, 3.0f, 0.0f});
    floating.SetUseGravity(false);
    floating.SetVelocity({1.0f, 0.0f, 0.0f});
    engine::Rigidbody& kinematic = Ball({5.0f, 3.0f, 0.0f});
    kinematic.SetIsKinematic(true);
    engine::Rigidbody& pushed = Ball({10.0f, 3.0f, 0.0f});
    pushed.SetUseGravity(false);
    // VelocityChange ignores mass: the push sets the speed to 2 at once, hence z 2 after one
    // second.
    pushed.AddForce({0.0f, 0.0f, 2.0f}, engine::ForceMode::VelocityChange);
    Seconds(1.0f);
    EXPECT_NEAR(floating.transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(floating.transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(kinematic.transform().position().y, 3.0f, 1e-6f);
    EXPECT_NEAR(pushed.transform().position().z, 2.0f, 0.05f);

    // A kinematic body goes where game code puts it, and bodies meet it there.
    kinematic.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Dropped straight over the kinematic ball, it comes to rest two radii above that centre: 0.25
    // + 0.25 = 0.5.
    engine::Rigidbody& dropped = Ball({0.0f, 2.0f, 0.0f});
    Seconds(2.0f);
    EXPECT_NEAR(dropped.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, WithoutCollisionDetectionABodyFallsThrough) {
    Box({0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    engine::Rigidbody& ghost = Ball({0.0f, 1.0f, 0.0f});
    ghost.SetDetectCollisions(false);
    Seconds(1.0f);
    // The slab reaches from y -1 to 0, so a centre below -1 has gone through all of it.
    EXPECT_LT(ghost.transform().position().y, -1.0f);
}

// The wall fills z 9.95 to 10.05. At 3 units a step the ball stands at 9 and then at 12, so a
// check of the places it stops at misses the wall, while a swept check meets it.
TEST_F(BodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Box({0.0f, 0.0f, 10.0f}, {10.0f, 10.0f, 0.1f});
    struct Case {
        engine::CollisionDetectionMode mode;
        bool stopped;
    };
    for (const Case c : {Case{engine::CollisionDetectionMode::Continuous, true},
                         Case{engine::CollisionDetectionMode::Discrete, false}}) {
        engine::Rigidbody& arrow = Ball({0.0f, 0.0f, 0.0f}, 0.05f);
        arrow.SetUseGravity(false);
        arrow.SetCollisionDetectionMode(c.mode);
        arrow.SetVelocity({0.0f, 0.0f, 150.0f});  // 3 units a step
        Seconds(0.2f);
        EXPECT_EQ(arrow.transform().position().z < 10.0f, c.stopped) << arrow.transform().position().z;
        // Both cases start from the same point, so the first arrow has to be gone before the
        // second is fired.
        engine::Destroy(arrow.gameObject());
        engine.Step(0.0);
    }
}

TEST_F(BodyTest, ABodyWhoseColliderIsSwitchedOffStillFallsAndTouchesNothing) {
    Box({0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    engine::Rigidbody& ball = Ball({0.0f, 1.0f, 0.0f});
    ball.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Seconds(1.0f);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    // On again, it is the body's shape once more.
    ball.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // The speed gathered in the first fall is cleared, so the second drop starts from rest.
    ball.SetVelocity(Vector3(0.0f));
    ball.GetComponent<engine::SphereCollider>()->SetEnabled(true);
    Seconds(2.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
}

// Counts the contacts it hears of, and with what.
class ContactCounter : public engine::Cloneable<ContactCounter> {
public:
    // Keeps the latest partner but counts all calls, so a repeated report shows up in the count.
    void OnCollisionEnter(const engine::Collision& collision) override {
        ++enters;
        other = collision.gameObject;
    }
    int enters = 0;
    engine::GameObject* other = nullptr;
};

// The post reaches from y -0.5 to 1.5 and so overlaps the ground from the start, clear of the
// ball. Two seconds leave the ball lying on the ground for a good while, and a count of 1 shows
// that lasting contact is not reported anew.
TEST_F(BodyTest, BothSidesHearOnceThatABodyBeganTouchingSomething) {
    engine::GameObject& ground = Box({0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    auto& groundHears = ground.AddComponent<ContactCounter>();
    engine::Rigidbody& ball = Ball({0.0f, 1.0f, 0.0f});
    auto& ballHears = ball.gameObject().AddComponent<ContactCounter>();
    // Two fixed obstacles touching each other say nothing.
    engine::GameObject& post = Box({0.0f, 0.5f, 3.0f}, {1.0f, 2.0f, 1.0f});
    auto& postHears = post.AddComponent<ContactCounter>();
    Seconds(2.0f);
    EXPECT_EQ(ballHears.enters, 1);
    EXPECT_EQ(ballHears.other, &ground);
    EXPECT_EQ(groundHears.enters, 1);
    EXPECT_EQ(groundHears.other, &ball.gameObject());
    EXPECT_EQ(postHears.enters, 0);
}

}  // namespace
}  // namespace physicstest
