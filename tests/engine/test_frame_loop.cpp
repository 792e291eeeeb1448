#include <gtest/gtest.h>

#include <chrono>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Time.h"

using engine::Component;
using engine::GameObject;
using engine::Time;
using Log = std::vector<std::string>;

namespace {

class FrameLoopTest : public enginetest::EngineTest {};

struct StepCounter : Component {
    int fixed = 0;
    int updates = 0;
    float fixedDelta = 0.0f;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime;
    }
    void Update() override { ++updates; }
};

TEST_F(FrameLoopTest, FixedStepsFollowAccumulatedScaledTime) {
    StepCounter& counter = GameObject::Create("c").AddComponent<StepCounter>();
    struct Case {
        double frame;
        float scale;
        int expectedFixed;
    };
    // Remainders carry over; a zero scale runs none; a long stall is capped at maximumDeltaTime.
    const Case cases[] = {{0.1, 1.0f, 5},  {0.01, 1.0f, 0}, {0.01, 1.0f, 1},
                          {0.03, 0.0f, 0}, {0.04, 0.5f, 1}, {5.0, 1.0f, 16}};
    for (const Case& c : cases) {
        Time::timeScale = c.scale;
        const int before = counter.fixed;
        engine.Step(c.frame);
        EXPECT_EQ(counter.fixed - before, c.expectedFixed) << "frame " << c.frame << " scale " << c.scale;
    }
    EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);  // deltaTime inside FixedUpdate is the step
    EXPECT_EQ(counter.updates, 6);
}

TEST_F(FrameLoopTest, TimeValuesAdvancePerFrame) {
    Time::timeScale = 2.0f;
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_NEAR(Time::time, 0.4, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.2, 1e-6);
    EXPECT_NEAR(Time::deltaTime, 0.2f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 0.1f, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2, 1e-9);
    engine.RunFrames(3);  // fake frames of 0.02 s
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.26, 1e-9);
}

// Records where in the frame the backend and a system are called.
struct Tracer : engine::PlatformBackend, engine::EngineSystem {
    Log* log;
    explicit Tracer(Log& l) : log(&l) {}
    void PollEvents() override { log->push_back("Poll"); }
    void BeginFrame() override { log->push_back("Begin"); }
    void Render() override { log->push_back("Render"); }
    void EndFrame() override { log->push_back("End"); }
    void Present() override { log->push_back("Present"); }
    void EarlyUpdate() override { log->push_back("Early"); }
    void FixedStep(float) override { log->push_back("Physics"); }
    void PostLateUpdate() override { log->push_back("PostLate"); }
};

TEST_F(FrameLoopTest, BackendAndSystemsRunAtTheirPointsOfTheFrame) {
    Tracer tracer(log);
    engine.SetBackend(&tracer);
    engine.AddSystem(tracer);
    GameObject::Create("r").AddComponent<enginetest::Recorder>(log, "r");
    log.clear();
    engine.Step(0.02);
    EXPECT_EQ(log, (Log{"Poll", "Early", "r:Start", "r:FixedUpdate", "Physics", "r:Update", "r:LateUpdate",
                        "PostLate", "Begin", "Render", "r:OnGUI", "End", "Present"}));
    engine.SetBackend(nullptr);
    engine.RemoveSystem(tracer);
}

TEST_F(FrameLoopTest, BackendCanReportFocusAndQuitFromItsEventPump) {
    struct Window : engine::PlatformBackend {
        int polls = 0;
        void PollEvents() override {
            if (++polls == 2) engine::Application::NotifyFocusChanged(false);
            if (polls == 3) engine::Application::Quit();
        }
    } window;
    GameObject::Create("r").AddComponent<enginetest::Recorder>(log, "r");
    engine.SetBackend(&window);
    engine.Run();
    EXPECT_EQ(window.polls, 3);
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Blur"), 1);
    EXPECT_EQ(log.back(), "r:OnApplicationQuit");
    engine.SetBackend(nullptr);
}

// Frame ends (seconds) against the waits the pacer asks for at 100 frames a second: each frame
// is due 10 ms after the one before was due, a frame more than a period late starts again from
// itself, and no target waits for nothing.
TEST(FramePacer, EachFrameIsDueOnePeriodAfterTheOneBefore) {
    engine::FramePacer pacer;
    struct Case {
        double now;
        int target;
        double wait;
    };
    const Case cases[] = {
        {1.000, 100, 0.000},                     // the first frame sets the count going
        {1.004, 100, 0.006},                     // due at 1.010
        {1.012, 100, 0.008},                     // slept a little long: due at 1.020 all the same
        {1.025, 100, 0.005},                     // ran late but within a period: due at 1.030
        {1.100, 100, 0.000},                     // a stall: starts again at 1.100
        {1.101, 100, 0.009}, {1.200, 0, 0.000},  // no cap
        {1.201, 100, 0.000},                     // a new cap starts a new count
    };
    for (const Case& c : cases) EXPECT_NEAR(pacer.Next(c.now, c.target), c.wait, 1e-9) << "at " << c.now;
}

TEST(FramePacer, TheRealClockLoopHoldsToTheTargetRate) {
    engine::Engine loop;
    engine::Application::targetFrameRate = 100;
    const auto start = std::chrono::steady_clock::now();
    loop.RunFrames(11);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ten periods lie between the first frame's start and the last one's.
    EXPECT_GE(seconds, 0.099);
    engine::Application::targetFrameRate = -1;
}

}  // namespace
