// The framework's small behaviours on the fake clock: frame rate read-out, turning, timed
// switching, shaking and lifetimes.
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/behaviours/FPSDisplay.h"
#include "framework/behaviours/LifetimeBehaviours.h"
#include "framework/behaviours/MotionBehaviours.h"
#include "ui/UiTestSupport.h"

namespace {

using namespace OrvendaFramework;
using uitest::UiTest;

// Adds each behaviour to a new object, steps the fake clock and reads the behaviour's fields or
// the object's transform. The frame time and the number of frames given to Step set how much time
// has passed, for example five frames of 0.25 s for 1.25 s. The class adds nothing to UiTest but a
// suite name.
class Behaviours : public UiTest {};

TEST_F(Behaviours, FrameRateReadsTheSteadyRateFourTimesASecond) {
    auto& fps = engine::GameObject::Create("fps").AddComponent<FPSDisplay>();
    int refreshes = 0;
    for (int i = 0; i < 50; ++i) {
        // frameCount falls only when a new count begins, so a drop across one step marks a
        // refresh.
        const int before = fps.frameCount;
        Step(0.02f);
        if (fps.frameCount < before) ++refreshes;
    }
    // Twelve frames make 0.24 s, still too short. Three runs of 13 take 39 of the 50 frames, and
    // the 11 left over are too few for a fourth.
    EXPECT_EQ(refreshes, 3);  // 13 frames of 0.02 s pass 0.25 s
    EXPECT_NEAR(fps.framesPerSecond, 50.0, 1e-3);
    EXPECT_EQ(fps.Label(), "20.0 ms (50 fps)");
}

TEST_F(Behaviours, ContinuousTurningWithoutRampTimeIsFullSpeedAtOnce) {
    auto& go = engine::GameObject::Create("spinner");
    auto& spin = go.AddComponent<ContinousMovement>();
    spin.isRotation = true;
    spin.speed = {0, 0, 90};
    Step(0.1f);
    EXPECT_NEAR(go.transform().localEulerAngles().z, 9.0f, 1e-3f);
    spin.accelerationTime = 0.2f;
    // With the ramp back at 0, 0.1 s of the 0.2 s brings it to 0.5, and the frame adds 90 * 0.5 *
    // 0.1 = 4.5 degrees to the 9 already turned. The ramp has to advance before the turn: the
    // other order would add nothing in this frame.
    spin.ramp = 0.0f;
    Step(0.1f);  // half way up the ramp
    EXPECT_NEAR(go.transform().localEulerAngles().z, 9.0f + 4.5f, 1e-3f);
}

TEST_F(Behaviours, ParticlesTakeTheObjectsHeadingEachFrame) {
    auto& go = engine::GameObject::Create("snow");
    auto& system = go.AddComponent<engine::ParticleSystem>();
    // Without a start of its own, the system holds just the four particles emitted below.
    system.playOnAwake = false;
    go.AddComponent<ParticleReadRotation>();
    // Pitch and roll are not the heading.
    go.transform().SetEulerAngles({20.0f, 30.0f, 10.0f});
    system.Emit(4);
    Step(0.02f);
    ASSERT_EQ(system.particleCount(), 4);
    for (const auto& p : system.particles()) EXPECT_NEAR(p.rotation, 30.0f, 1e-3f);
    go.transform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    // The loop after this step also covers the older particles, so the heading has to be rewritten
    // on living ones and not only given at birth.
    system.Emit(1);
    Step(0.02f);
    for (const auto& p : system.particles()) EXPECT_NEAR(p.rotation, 200.0f, 1e-3f);
}

TEST_F(Behaviours, SetFramerateAsksForSixtyFramesASecondWhenItStarts) {
    // Without this check, a 60 set earlier would let the test pass with the component doing
    // nothing.
    EXPECT_LE(engine::Application::targetFrameRate.load(), 0) << "no cap before it";
    engine::GameObject::Create("timing").AddComponent<SetFramerate>();
    Step(0.02f);
    EXPECT_EQ(engine::Application::targetFrameRate.load(), 60);
}

TEST_F(Behaviours, EnableAtTimeWaitsBetweenStepsAndRestartsFromTheFirst) {
    auto& go = engine::GameObject::Create("timer");
    auto& target = go.AddComponent<Note>();
    target.SetEnabled(false);
    auto& timer = go.AddComponent<EnableAtTime>();
    timer.target = &target;
    timer.enabling = {true, false};
    // The times are waits, not moments since the start: on after 1 s, off after 1 + 2 = 3 s. The
    // checks fall at 1.25, 2.75 and 3.25 s; read as moments, the 2 s entry would have switched the
    // target off before the second check.
    timer.times = {1.0f, 2.0f};
    timer.StartRunning();
    Step(0.25f, 5);
    EXPECT_TRUE(target.enabled());
    Step(0.25f, 6);  // 2.75 s in: still on
    EXPECT_TRUE(target.enabled());
    Step(0.25f, 2);
    EXPECT_FALSE(target.enabled());
    // The target is off at this point, so finding it on again 1.25 s later proves that the first
    // wait and the first switch ran anew.
    timer.StartRunning();
    EXPECT_EQ(timer.currentStep, 0);
    Step(0.25f, 5);
    EXPECT_TRUE(target.enabled());
    // Mismatched lengths: nothing runs.
    auto& broken = go.AddComponent<EnableAtTime>();
    broken.target = &target;
    broken.enabling = {false, true};
    broken.times = {1.0f};
    // The count is read before another frame runs, so StartRunning itself has to turn the lists
    // down.
    broken.StartRunning();
    EXPECT_EQ(broken.RunningCoroutineCount(), 0);
}

TEST_F(Behaviours, ShakeRunsForItsTimeAndReversesEachPhase) {
    auto& go = engine::GameObject::Create("shake");
    auto& shake = go.AddComponent<Shake>();
    shake.axis = {1, 0, 0};
    shake.speed = 1;
    shake.time = 0.5f;
    Step(0.125f, 4);
    EXPECT_EQ(go.transform().position().x, 0.0f);  // totalRunTime 0: still
    shake.RunForTime(2.0f);
    // 0.125 is exact in binary: four steps make exactly 0.5, which does not yet pass the phase
    // time, and the fifth makes 0.625.
    const float start = shake.direction;
    Step(0.125f, 5);  // the phase passes 0.5 on the fifth step
    EXPECT_EQ(shake.direction, -start);
    Step(0.125f, 20);
    // The 25 steps offer 3.125 s, yet elapsed stops at the 2 s asked for.
    EXPECT_NEAR(shake.elapsed, 2.0f, 1e-5f);
}

TEST_F(Behaviours, DestroyOnLayerRemovesItselfAfterItsLifetime) {
    auto& go = engine::GameObject::Create("temporary");
    go.AddComponent<DestroyOnLayer>();
    // The reference can be tested after the object is gone; go itself must not be used by then.
    engine::WeakRef<engine::GameObject> ref(go);
    // No lifetime is set, so this is the default: still there after 80 * 0.25 = 20 s, gone by 20.5
    // s.
    Step(0.25f, 80);
    EXPECT_TRUE(ref);
    Step(0.25f, 2);
    EXPECT_FALSE(ref);
}

TEST_F(Behaviours, SpawnOnDeathSpawnsOnDestroyButNotAtQuit) {
    auto& templateObject = engine::GameObject::CreateTemplate("spawned");
    templateObject.AddComponent<Note>();
    auto& go = engine::GameObject::Create("dying");
    go.AddComponent<SpawnOnDeath>().spawnOnDeath = {&templateObject};
    engine::Destroy(go);
    Step();
    // The template carries a Note as well, so a count of 1 means that only the spawned copy is
    // found.
    EXPECT_EQ(engine::FindObjectsOfType<Note>().size(), 1u);
    auto& quitting = engine::GameObject::Create("quitting").AddComponent<SpawnOnDeath>();
    quitting.spawnOnDeath = {&templateObject};
    // The quit handler is called directly. It empties the list, which leaves nothing to spawn when
    // the object is destroyed later.
    quitting.OnApplicationQuit();
    EXPECT_TRUE(quitting.spawnOnDeath.empty());
}

}  // namespace
