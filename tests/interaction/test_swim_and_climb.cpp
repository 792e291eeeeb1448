// The walking body with the jump held, as a player holds it: out of a pool two blocks deep onto
// its shore, and over a one-block step. The pool's water is blocks (what the body's events read);
// the ground the capsule stands on is boxes where the blocks are solid.
#include <algorithm>
#include <functional>

#include "CoreInteractionWorld.h"
#include "engine/physics/BoxCollider.h"
#include "interaction/ColliderEventsSender.h"
#include "player/CharacterMotor.h"

namespace interactiontest {
namespace {

using engine::Vector3;

class HeldJump : public CoreInteractionWorld {
protected:
    void SetUp() override {
        CoreInteractionWorld::SetUp();
        player->gameObject().AddComponent<ColliderEventsSender>();
        // The dirt of the fixture (blocks 0..9) is the floor everywhere.
        Box({-8.0f, -0.5f, -8.0f}, {16.0f, 9.5f, 16.0f});
    }

    // A solid box from `low` to `high` corner, for the capsule.
    void Box(const Vector3& low, const Vector3& high) {
        auto& object = engine::GameObject::Create("Ground");
        object.transform().SetPosition((low + high) * 0.5f);
        object.AddComponent<engine::BoxCollider>().SetSize(high - low);
    }

    // The body at `at`, the motor running, forward (+x) and jump held for `seconds`.
    void Hold(const Vector3& at, float seconds) {
        player->transform().SetPosition(at);
        // Facing the way it goes: walking forward, not sideways.
        player->transform().SetForward(Vector3(1.0f, 0.0f, 0.0f));
        motor->controller->SetEnabled(true);
        motor->SetEnabled(true);
        motor->SetVelocity(Vector3(0.0f));
        motor->inputJump = true;
        for (float t = 0.0f; t < seconds; t += FrameTime) {
            motor->inputMoveDirection = Vector3(1.0f, 0.0f, 0.0f);
            loop->Step(FrameTime);
            highest = std::max(highest, Feet());
            swam = swam || motor->swimming.enabled;
            if (arrived && arrived()) return;
        }
    }

    float Feet() const { return player->transform().position().y - 1.0f; }
    float X() const { return player->transform().position().x; }

    std::function<bool()> arrived;
    float highest = -100.0f;
    bool swam = false;
};

TEST_F(HeldJump, SwimsUpOutOfAPoolTwoDeepAndStandsOnItsShore) {
    // Water at blocks 10 and 11 (surface 11.5) for x up to 4; the shore, x 5 on, one block higher
    // (top 12.5).
    for (int x = -7; x <= 4; ++x)
        for (int z = -7; z <= 7; ++z)
            for (int y = 10; y <= 11; ++y) chunks->SetWorldBlock(x, y, z, BlockType::Water);
    for (int x = 5; x <= 15; ++x)
        for (int z = -7; z <= 7; ++z)
            for (int y = 10; y <= 12; ++y) chunks->SetWorldBlock(x, y, z, BlockType::Dirt);
    Box({4.5f, 9.5f, -8.0f}, {16.0f, 12.5f, 8.0f});
    arrived = [this] { return motor->grounded && Feet() > 12.4f && X() > 5.0f; };
    Hold({0.0f, 10.52f, 0.0f}, 5.0f);
    EXPECT_TRUE(swam);
    EXPECT_GT(X(), 5.0f) << "feet " << Feet() << " highest " << highest;
    EXPECT_NEAR(Feet(), 12.5f, 0.05f) << "x " << X() << " highest " << highest;
    EXPECT_TRUE(motor->grounded);
    EXPECT_FALSE(motor->swimming.enabled);
}

TEST_F(HeldJump, WalksOverAOneBlockStepWithoutLettingGo) {
    // A step one block high (top 10.5) three blocks ahead; 12 blocks beyond it are open.
    Box({2.5f, 9.5f, -8.0f}, {40.0f, 10.5f, 8.0f});
    const float start = 0.0f;
    Hold({start, 10.52f, 0.0f}, 5.0f);
    EXPECT_GE(X() - start, 12.0f) << "feet " << Feet();
    EXPECT_GT(Feet(), 10.4f);
}

}  // namespace
}  // namespace interactiontest
