// Bodies carried by MovePosition and what they hear of their contacts: a wall stops a moved
// body, enter, stay and exit come in that order with the other object, and each contact's
// normal points toward the body that hears it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;

class ContactLog : public engine::Component {
public:
    struct Entry {
        char phase;
        engine::GameObject* other;
        std::vector<engine::ContactPoint> contacts;
    };
    void OnCollisionEnter(const engine::Collision& c) override {
        log.push_back({'E', c.gameObject, c.contacts});
    }
    void OnCollisionStay(const engine::Collision& c) override {
        log.push_back({'S', c.gameObject, c.contacts});
    }
    void OnCollisionExit(const engine::Collision& c) override {
        log.push_back({'X', c.gameObject, c.contacts});
    }
    std::vector<Entry> log;
};

class MoveTest : public PhysicsTest {
protected:
    engine::Rigidbody& Crate(const Vector3& position) {
        engine::GameObject& object = engine::GameObject::Create("Crate");
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetFreezeRotation(true);
        object.AddComponent<ContactLog>();
        return body;
    }
    // Moves the body by step × velocity each fixed step, as a creature does.
    void Drive(engine::Rigidbody& body, const Vector3& velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            body.MovePosition(body.transform().position() + velocity * 0.02f);
            engine.Step(0.02);
        }
    }
};

TEST_F(MoveTest, AMovedBodyIsStoppedByAWallAndNeverTurns) {
    engine::GameObject& wall = Box({3.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    engine::Rigidbody& crate = Crate({0.0f, 0.0f, 0.0f});
    Drive(crate, {2.0f, 0.0f, 0.3f}, 100);  // 4 units along x if nothing stood in the way
    EXPECT_NEAR(crate.transform().position().x, 2.0f, 0.05f) << "against the wall's face, not through it";
    EXPECT_GT(crate.transform().position().z, 0.2f) << "free along the wall";
    EXPECT_NEAR(glm::dot(crate.transform().forward(), Vector3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);

    const auto& log = crate.GetComponent<ContactLog>()->log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().phase, 'E');
    EXPECT_EQ(log.front().other, &wall);
    ASSERT_FALSE(log.front().contacts.empty());
    for (const engine::ContactPoint& contact : log.back().contacts)
        EXPECT_NEAR(contact.normal.x, -1.0f, 1e-3f) << "toward the crate";
    EXPECT_EQ(log.back().phase, 'S');

    // Driven away: one exit, then nothing.
    Drive(crate, {-4.0f, 0.0f, 0.0f}, 20);
    const std::size_t exits =
        std::count_if(log.begin(), log.end(), [](const auto& e) { return e.phase == 'X'; });
    EXPECT_EQ(exits, 1u);
    EXPECT_EQ(log.back().phase, 'X');
}

TEST_F(MoveTest, GravityIsTheWorldsAndKeptForTheNextOne) {
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    engine::Physics::SetGravity({0.0f, -20.0f, 0.0f});
    EXPECT_EQ(world.gravity(), Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0.0f, -20.0f, 0.0f));
    engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
}

}  // namespace
}  // namespace physicstest
