#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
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

}  // namespace
