/*
 * Checks when coroutines started on a component resume, and when they end, by stepping a
 * fake-clock engine. Routines append to a log, often the same one the Host's hooks write to, so
 * their place between Update, LateUpdate and OnGUI can be read from the order. StartCoroutine runs
 * a routine up to its first wait, and later frames resume it. The routines hold references to the
 * tests' locals, so these must outlive them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using engine::Component;
using engine::GameObject;
using engine::Routine;
using Log = std::vector<std::string>;

namespace {

class RoutineTest : public enginetest::EngineTest {
protected:
    // Runs routines on a plain component and notes what they reach.
    struct Host : Component {
        // Null until NewHost fills it in. The hooks use it unchecked, so no frame may run between
        // AddComponent and that assignment.
        Log* log = nullptr;
        void Update() override { log->push_back("Update"); }
        void LateUpdate() override { log->push_back("LateUpdate"); }
        void OnGUI() override { log->push_back("OnGUI"); }
    };
    Host& NewHost() {
        Host& host = GameObject::Create("host").AddComponent<Host>();
        host.log = &log;
        return host;
    }
};

Routine WaitScaled(Log& log, float seconds) {
    log.push_back("begin");
    co_await engine::WaitForSeconds{seconds};
    log.push_back("waited");
}

Routine WaitReal(Log& log, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    log.push_back("waited");
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTimeAndRealtimeDoesNot) {
    Host& host = NewHost();
    engine.Step(0.0);
    Log scaled;
    Log real;
    host.StartCoroutine(WaitScaled(scaled, 0.5f));
    host.StartCoroutine(WaitReal(real, 0.5f));
    EXPECT_EQ(scaled, (Log{"begin"}));  // runs at once up to its first wait

    engine::Time::timeScale = 0.5f;
    engine.Step(0.3);  // scaled 0.15, real 0.3
    engine.Step(0.3);  // scaled 0.30, real 0.6
    EXPECT_EQ(real, (Log{"waited"}));
    EXPECT_EQ(scaled, (Log{"begin"}));
    // Scaled time reaches 0.45 here, still short of 0.5; it takes the fourth frame to pass it.
    engine.Step(0.3);
    engine.Step(0.3);  // scaled 0.60
    EXPECT_EQ(scaled, (Log{"begin", "waited"}));
    EXPECT_EQ(host.RunningCoroutineCount(), 0);
}

Routine Frames(Log& log) {
    log.push_back("a");
    co_await engine::NextFrame{};
    log.push_back("b");
    co_await engine::EndOfFrame{};
    log.push_back("c");
    co_await engine::WaitForSeconds{0.0f};  // still lasts until the next frame
    log.push_back("d");
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateAndEndOfFrameAfterDrawing) {
    Host& host = NewHost();
    engine.Step(0.02);
    log.clear();
    host.StartCoroutine(Frames(log));
    engine.Step(0.02);
    engine.Step(0.02);
    // "a" is logged by StartCoroutine, before any frame. The first frame gives "b" between Update
    // and LateUpdate and "c" after OnGUI; the zero wait then resumes in the second frame, at the
    // same point as NextFrame does.
    EXPECT_EQ(log,
              (Log{"a", "Update", "b", "LateUpdate", "OnGUI", "c", "Update", "d", "LateUpdate", "OnGUI"}));
}

Routine Child(Log& log) {
    log.push_back("child");
    co_await engine::NextFrame{};
    log.push_back("child done");
}

Routine Parent(Log& log) {
    // The child starts within the parent's own start, and its end resumes the parent in the same
    // frame, without a further wait.
    co_await Child(log);
    log.push_back("parent after child");
    co_await engine::WaitUntil{[&log] { return log.size() > 5; }};
    log.push_back("until");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    Host& host = NewHost();
    engine.Step(0.02);
    Log trace;
    host.StartCoroutine(Parent(trace));
    EXPECT_EQ(trace, (Log{"child"}));
    engine.Step(0.02);
    EXPECT_EQ(trace, (Log{"child", "child done", "parent after child"}));
    // The trace holds three entries, and the condition asks for more than five. These three make
    // six, so the next check lets the parent go on.
    trace.push_back("x");
    trace.push_back("y");
    trace.push_back("z");
    engine.Step(0.02);
    EXPECT_EQ(trace.back(), "until");
}

struct Guard {
    int* destroyed;
    // Forever has no way out of its loop, so this destructor runs when the coroutine's frame is
    // destroyed, which makes it the sign that the frame was freed.
    ~Guard() { ++*destroyed; }
};

Routine Forever(int& ticks, int& destroyed) {
    Guard guard{&destroyed};
    while (true) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentAndTheirFramesAreDestroyed) {
    int ticks = 0;
    int destroyed = 0;
    Host& first = NewHost();
    first.StartCoroutine(Forever(ticks, destroyed));
    engine.Step(0.02);
    // One tick comes from StartCoroutine and one from the frame.
    EXPECT_EQ(ticks, 2);
    first.StopAllCoroutines();
    EXPECT_EQ(destroyed, 1);
    engine.Step(0.02);
    EXPECT_EQ(ticks, 2);

    Host& second = NewHost();
    second.StartCoroutine(Forever(ticks, destroyed));
    // Here the routine goes when the frame carries out the destroy, whereas StopAllCoroutines
    // above and SetActive below free it within the call.
    engine::Destroy(second.gameObject());
    engine.Step(0.02);
    EXPECT_EQ(destroyed, 2);

    Host& third = NewHost();
    third.StartCoroutine(Forever(ticks, destroyed));
    third.gameObject().SetActive(false);  // deactivating stops them too
    EXPECT_EQ(destroyed, 3);
    engine::LogCapture capture;
    EXPECT_FALSE(third.StartCoroutine(Forever(ticks, destroyed)));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is inactive"));
}

Routine StopsItself(Component& owner, Log& log) {
    log.push_back("before");
    owner.StopAllCoroutines();  // the frame may not be destroyed while it runs
    log.push_back("after");
    co_await engine::NextFrame{};
    log.push_back("never");
}

Routine Throws() {
    // Waiting first makes the exception arise while the engine resumes the routine in a Step, not
    // inside StartCoroutine.
    co_await engine::NextFrame{};
    throw std::runtime_error("bad routine");
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndAFailureEndsOnlyThatRoutine) {
    Host& host = NewHost();
    engine.Step(0.02);
    Log trace;
    host.StartCoroutine(StopsItself(host, trace));
    engine.Step(0.02);
    // "never" is missing although a frame has passed: the stop takes effect once the routine
    // suspends.
    EXPECT_EQ(trace, (Log{"before", "after"}));

    engine::LogCapture capture;
    int ticks = 0;
    int destroyed = 0;
    host.StartCoroutine(Throws());
    host.StartCoroutine(Forever(ticks, destroyed));
    engine.Step(0.02);
    engine.Step(0.02);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Routine failed: bad routine"));
    // One tick at the start and one in each of the two frames, so the failure beside it cost this
    // routine nothing.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(host.RunningCoroutineCount(), 1);
    host.StopAllCoroutines();  // its guard points at this test's locals
}

TEST_F(RoutineTest, InvokeCallsOnceAfterTheDelayUnlessCancelled) {
    Host& host = NewHost();
    int calls = 0;
    host.Invoke([&] { ++calls; }, 0.1f);
    EXPECT_TRUE(host.IsInvoking());
    engine.Step(0.05);
    EXPECT_EQ(calls, 0);
    engine.Step(0.05);
    // The three frames make 0.15 s, past the delay of 0.1 s, and the count must still be one:
    // Invoke does not repeat.
    engine.Step(0.05);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.IsInvoking());

    host.Invoke([&] { ++calls; }, 0.1f);
    host.CancelInvoke();
    // Far longer than the delay, so a call that survived CancelInvoke would show in the count.
    engine.Step(0.5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
