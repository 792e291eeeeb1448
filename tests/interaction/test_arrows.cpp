// The arrow pool: round-robin slots, the grace time, sticking, lifetimes of re-fired arrows, and
// arrows whose holder goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/Arrow.h"
#include "interaction/ArrowManager.h"
#include "world/Chunk.h"

namespace {

using engine::Vector3;
using Kestrovan::Arrow;
using Kestrovan::ArrowManager;

// Every test fires through an ArrowManager and then lets a stepped engine with a fake clock do the
// rest: the physics world is registered as a system, so flight, contact and expiry all happen
// inside Step. The fixture builds the loop, the scene, the manager and its template in that order.
// Fire and Run are the two levers, one taking the next slot and the other passing time. Assertions
// made right after Fire, with no step between, see the arrow exactly as launched.
constexpr float Dt = 0.02f;
// Force that gives the template's arrow 40 units per second in one step.
constexpr float Shot = 40.0f * 0.05f / Dt;

class Arrows : public ::testing::Test {
protected:
    void SetUp() override {
        loop =
            std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true, .fakeFrameTime = Dt});
        loop->AddSystem(physics);
        engine::SceneManager::CreateScene("Arrow Test");
        manager = &engine::GameObject::Create("Arrows").AddComponent<ArrowManager>();
        manager->arrowPrefab = &ArrowManager::CreateTemplate();
        loop->Step(Dt);
    }
    void TearDown() override {
        // The physics world is declared after the loop, so it would be destroyed before it.
        // Unregistering it and resetting the loop here keeps the engine from outliving a system it
        // still points to.
        loop->RemoveSystem(physics);
        loop.reset();
    }

    // A wall across the +z shots fired from the origin, at that distance.
    engine::GameObject& Wall(float z) {
        auto& object = engine::GameObject::Create("Wall");
        object.transform().SetPosition({0.0f, 0.0f, z});
        object.AddComponent<engine::BoxCollider>().SetSize({10.0f, 10.0f, 0.2f});
        return object;
    }
    Arrow& Fire() {
        manager->ShootArrow(Vector3(0.0f), engine::Quat::identity, Shot);
        // The shot has already moved nextArrow past the slot it used. The wrap to zero happens at
        // the start of a shot, not at its end: after shot 100 the counter reads 100, and after
        // shot 101 it reads 1, so the subtraction never gives -1 here.
        return *manager->ArrowInSlot(manager->nextArrow() - 1);
    }
    void Run(float seconds) {
        // Rounded, because 0.1f / 0.02f may land just under 5 and truncation would then lose a
        // step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Dt)); ++i) loop->Step(Dt);
    }

    std::unique_ptr<engine::Engine> loop;
    engine::PhysicsWorld physics;
    ArrowManager* manager = nullptr;
};

TEST_F(Arrows, TheShotAfterTheLastSlotReusesSlotZeroWhateverItsArrowIsDoing) {
    EXPECT_EQ(ArrowManager::Instance, manager);
    Arrow& first = Fire();
    Run(0.1f);
    // One shot before and 99 here fill the 100 slots. The first arrow has flown for 0.1 s by then,
    // so finding it at the origin later proves a new launch.
    for (int i = 1; i < 100; ++i) Fire();
    EXPECT_EQ(manager->PooledCount(), 100);
    EXPECT_EQ(manager->nextArrow(), 100);
    Arrow& again = Fire();
    EXPECT_EQ(&again, &first) << "still flying, reused";
    EXPECT_EQ(manager->PooledCount(), 100);
    EXPECT_EQ(manager->nextArrow(), 1);
    EXPECT_EQ(again.transform().parent(), &manager->transform());
    EXPECT_EQ(again.transform().position(), Vector3(0.0f)) << "launched again from the origin";
}

TEST_F(Arrows, AnArrowPassesThroughWhatItMeetsWithinTheGraceTimeAndSticksToWhatComesLater) {
    engine::GameObject& near = Wall(1.0f);  // reached in 0.025 s
    near.transform().SetPosition({0.0f, 0.0f, 1.0f});
    Arrow& passing = Fire();
    Run(0.1f);
    EXPECT_FALSE(passing.stuck());
    // At 40 units per second 0.1 s is about 4 units, well beyond the wall at 1.
    EXPECT_GT(passing.transform().position().z, 2.0f);

    engine::Destroy(near);
    engine::GameObject& far = Wall(6.0f);  // 0.15 s
    Arrow& hitting = Fire();
    Run(0.5f);
    ASSERT_TRUE(hitting.stuck());
    EXPECT_EQ(hitting.transform().parent(), &far.transform());
    EXPECT_TRUE(hitting.rigidBody->isKinematic());
    EXPECT_TRUE(hitting.collider->isTrigger());
    EXPECT_NEAR(hitting.transform().position().z, 6.0f, 0.5f);

    // Stuck, it goes where its holder goes.
    const Vector3 before = hitting.transform().position();
    far.transform().SetPosition(far.transform().position() + Vector3(3.0f, 1.0f, 0.0f));
    Run(0.1f);
    const Vector3 moved = hitting.transform().position() - before;
    EXPECT_NEAR(moved.x, 3.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 1.0f, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

// With one slot, both shots use the same arrow. At the first check 5.5 s have passed since the
// first shot but only 2.5 s since the second; at the last one the second flight is 5.1 s old and
// must have ended. A timer left over from the first flight would fail the first check.
TEST_F(Arrows, AReFiredArrowLivesItsWholeTimeWhateverItsLastFlightLeftRunning) {
    manager->maxActiveArrows = 1;
    Arrow& arrow = Fire();
    Run(3.0f);
    EXPECT_EQ(&Fire(), &arrow);
    Run(2.5f);
    EXPECT_TRUE(arrow.gameObject().activeSelf()) << "the first flight's lifetime is not this one's";
    EXPECT_TRUE(arrow.collider->enabled());
    Run(2.6f);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_FALSE(arrow.enabled());
    EXPECT_FALSE(arrow.rigidBody->useGravity());
}

TEST_F(Arrows, ArrowsInFlightKeepTheirCourseAndTwoThatMeetStickOneToTheOther) {
    engine::LogCapture log;
    // Slow, so that they meet rather than pass each other within one step.
    manager->ShootArrow(Vector3(0.0f), engine::Quat::identity, Shot / 4.0f);
    // Each flies at 10 units per second, so the gap of 4 closes at 20 and they meet after about
    // 0.2 s, inside the 0.3 s run.
    manager->ShootArrow({0.0f, 0.0f, 4.0f}, engine::Quat::Euler({0.0f, 180.0f, 0.0f}), Shot / 4.0f);
    Arrow& a = *manager->ArrowInSlot(0);
    Arrow& b = *manager->ArrowInSlot(1);
    EXPECT_EQ(a.transform().position(), Vector3(0.0f)) << "the second shot leaves the first where it is";
    EXPECT_NEAR(a.transform().forward().z, 1.0f, 1e-5f);
    Run(0.3f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Exactly one may stick: if both did, each would have to be the other's parent.
    ASSERT_NE(a.stuck(), b.stuck());
    Arrow& stuck = a.stuck() ? a : b;
    Arrow& carrier = a.stuck() ? b : a;
    EXPECT_EQ(stuck.transform().parent(), &carrier.transform());
}

TEST_F(Arrows, AnArrowDestroyedWithItsHolderIsReplacedInItsSlot) {
    manager->maxActiveArrows = 1;
    engine::GameObject& target = Wall(6.0f);
    Arrow& stuck = Fire();
    Run(0.5f);
    ASSERT_TRUE(stuck.stuck());
    engine::Destroy(target);
    // The arrow is a child of the wall and goes with it in this step, so the reference to it must
    // not be used from here on.
    loop->Step(Dt);
    EXPECT_EQ(manager->ArrowInSlot(0), nullptr);
    Arrow& fresh = Fire();
    EXPECT_EQ(manager->PooledCount(), 1);
    EXPECT_EQ(manager->ArrowInSlot(0), &fresh);
    EXPECT_FALSE(fresh.stuck());
    Run(0.1f);
    EXPECT_GT(fresh.transform().position().z, 1.0f);
}

TEST_F(Arrows, ArrowsStuckInAReleasedChunkGoBackToThePool) {
    // A chunk object with a collider below it, as its slices are.
    engine::GameObject& chunkObject = engine::GameObject::Create("Chunk");
    auto& chunk = chunkObject.AddComponent<Kestrovan::Chunk>();
    engine::GameObject& slice = Wall(6.0f);
    // The arrow will stick to the slice, which makes it a grandchild of the chunk object, so the
    // release has to find arrows deeper than direct children.
    slice.transform().SetParent(&chunkObject.transform(), true);
    Arrow& inChunk = Fire();
    Run(0.5f);
    ASSERT_TRUE(inChunk.stuck());
    Arrow& flying = Fire();
    manager->ReleaseChunk(chunk);
    EXPECT_EQ(inChunk.transform().parent(), &manager->transform());
    EXPECT_FALSE(inChunk.gameObject().activeSelf());
    EXPECT_TRUE(flying.gameObject().activeSelf());
    // The slice going away later does not take the arrow with it.
    engine::Destroy(chunkObject);
    loop->Step(Dt);
    EXPECT_EQ(manager->ArrowInSlot(0), &inChunk);
}

}  // namespace
