#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/Threading.h"
#include "engine/core/Debug.h"

namespace {

using namespace std::chrono_literals;
using engine::LogCapture;
using engine::LogLevel;
using OrvendaFramework::Threading;

// Polls until the condition holds or the time is up; threads get real time to react.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = 3000ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class ThreadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        threading = std::make_unique<Threading>();
        threading->Awake();
    }
    void TearDown() override { threading.reset(); }

    // A worker loop of the shape every world thread has. `ended` is set however the routine
    // ends, by returning or by unwinding from an interrupt.
    std::function<void()> CountingWorker(std::atomic<int>& passes, std::atomic<bool>& ended) {
        return [&passes, &ended] {
            struct SetOnExit {
                std::atomic<bool>& flag;
                ~SetOnExit() { flag = true; }
            } guard{ended};
            while (Threading::EngineRunning()) {
                if (Threading::SleepOrAbortIfEngineInactive()) break;
                ++passes;
                Threading::Sleep(1ms);
            }
        };
    }

    std::unique_ptr<Threading> threading;
};

TEST_F(ThreadingTest, FocusLossPausesWorkersAndQuitEndsThem) {
    std::atomic<int> passes{0};
    std::atomic<bool> ended{false};
    threading->StartSingleThread(CountingWorker(passes, ended), "Generate Terrain");
    ASSERT_TRUE(WaitUntil([&] { return passes > 3; }));

    threading->OnApplicationFocus(false);
    EXPECT_FALSE(threading->combinedActive.load());
    std::this_thread::sleep_for(30ms);  // let a pass in flight finish
    const int pausedAt = passes;
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(passes.load(), pausedAt) << "a worker ran while the application had no focus";

    threading->OnApplicationFocus(true);
    EXPECT_TRUE(WaitUntil([&] { return passes > pausedAt + 3; })) << "workers did not resume with focus";

    // Quit while the worker sleeps in its inactive wait.
    threading->OnApplicationFocus(false);
    std::this_thread::sleep_for(30ms);
    LogCapture capture;
    const auto start = std::chrono::steady_clock::now();
    threading->OnApplicationQuit();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_TRUE(ended.load());
    EXPECT_FALSE(threading->engineRunning.load());
    EXPECT_TRUE(threading->startedThreads.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "EngineActivityWatchdog: OnApplicationQuit"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Killed Threads: 1"));
}

TEST_F(ThreadingTest, PauseAloneDoesNotMakeWorkersInactive) {
    LogCapture capture;
    threading->OnApplicationPause(true);
    EXPECT_TRUE(threading->combinedActive.load());
    EXPECT_FALSE(Threading::SleepOrAbortIfEngineInactive());
    threading->OnApplicationPause(false);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "EngineActivityWatchdog: OnApplicationPause [True]"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "EngineActivityWatchdog: OnApplicationPause [False]"));

    // Losing focus while paused still counts, and the frame update keeps it so.
    threading->OnApplicationFocus(false);
    threading->Update();
    EXPECT_FALSE(threading->combinedActive.load());
    threading->OnApplicationFocus(true);
    threading->Update();
    EXPECT_TRUE(threading->combinedActive.load());
}

TEST_F(ThreadingTest, FailuresReachTheLogOnePerFrameInOrder) {
    LogCapture capture;
    for (const char* text : {"first failure", "second failure"}) {
        threading->StartSingleThread([text] { throw std::runtime_error(text); }, "Failing");
        ASSERT_TRUE(WaitUntil([&] { return threading->startedThreads.back()->IsFinished(); }));
    }
    // An interruption is a normal end, not a failure.
    threading->StartSingleThread([] { throw OrvendaFramework::ThreadInterrupted(); }, "Interrupted");
    ASSERT_TRUE(WaitUntil([&] { return threading->startedThreads.back()->IsFinished(); }));
    EXPECT_EQ(threading->logs.Count(), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "failures must wait for the main thread";

    threading->Update();
    auto entries = capture.Entries();
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "first failure"));
    EXPECT_EQ(entries.back().text.rfind("first failure", 0), 0u) << "the message comes first";
    EXPECT_EQ(entries.back().text.back(), '\n');

    threading->Update();
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "second failure"));
    threading->Update();
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(ThreadingTest, UnwrappedFailureIsLoggedInsteadOfEndingTheProcess) {
    LogCapture capture;
    threading->StartSingleThread([] { throw std::runtime_error("unwrapped failure"); }, "Raw",
                                 OrvendaFramework::ThreadPriority::Normal, false);
    ASSERT_TRUE(WaitUntil([&] { return threading->startedThreads.back()->IsFinished(); }));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "unwrapped failure"));
}

TEST_F(ThreadingTest, KillThreadStopsOneSlotAndIsIdempotent) {
    std::atomic<int> passesA{0}, passesB{0};
    std::atomic<bool> endedA{false}, endedB{false};
    threading->StartSingleThread(CountingWorker(passesA, endedA), "A");
    const std::size_t indexA = threading->startedThreads.size() - 1;
    threading->StartSingleThread(CountingWorker(passesB, endedB), "B");
    const std::size_t indexB = threading->startedThreads.size() - 1;

    threading->KillThread(indexA);
    EXPECT_TRUE(endedA.load()) << "an interrupted sleep must unwind the routine within the wait";
    EXPECT_EQ(threading->startedThreads[indexA], nullptr);
    ASSERT_EQ(threading->startedThreads.size(), 2u) << "later indices must stay valid";
    EXPECT_NE(threading->startedThreads[indexB], nullptr);
    EXPECT_FALSE(endedB.load());

    threading->KillThread(indexA);  // already stopped
    threading->KillThread(99);      // never existed
    EXPECT_EQ(threading->startedThreads.size(), 2u);
    EXPECT_NE(threading->startedThreads[indexB], nullptr);

    LogCapture capture;
    threading->KillAllThreads();
    EXPECT_TRUE(endedB.load());
    EXPECT_TRUE(threading->startedThreads.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Killed Threads: 2"));

    // The world's reset empties the list itself once every thread has ended.
    threading->StartSingleThread([] {}, "Short");
    ASSERT_TRUE(WaitUntil([&] { return threading->startedThreads.back()->IsFinished(); }));
    threading->startedThreads.clear();
    threading->KillAllThreads();
}

TEST_F(ThreadingTest, AbortInterruptsButKeepsTheList) {
    std::atomic<bool> started{false};
    threading->StartSingleThread(
        [&started] {
            started = true;
            Threading::Sleep(10s);
        },
        "Sleeper");
    ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
    LogCapture capture;
    threading->AbortRunningThreads();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Abort running Threads: 1"));
    ASSERT_EQ(threading->startedThreads.size(), 1u);
    ASSERT_NE(threading->startedThreads[0], nullptr);
    EXPECT_TRUE(threading->startedThreads[0]->IsFinished());
}

TEST_F(ThreadingTest, UncooperativeThreadIsGivenUpAndOutlivesTheService) {
    // A thread that ignores interrupts until the test lets it go, then uses the service's
    // helpers: after the service is destroyed they must read the thread's own state.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto sawQuit = std::make_shared<std::atomic<bool>>(false);
    threading->StartSingleThread(
        [release, finished, sawQuit] {
            while (!release->load()) std::this_thread::sleep_for(1ms);
            *sawQuit = !Threading::EngineRunning() && Threading::SleepOrAbortIfEngineInactive();
            *finished = true;
        },
        "Stubborn");
    const auto start = std::chrono::steady_clock::now();
    threading->KillThread(0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 90ms);
    EXPECT_LT(waited, 1000ms);
    EXPECT_EQ(threading->startedThreads[0], nullptr);
    EXPECT_FALSE(finished->load());

    threading->OnApplicationQuit();
    threading.reset();
    release->store(true);
    ASSERT_TRUE(WaitUntil([&] { return finished->load(); }));
    EXPECT_TRUE(sawQuit->load());
}

TEST_F(ThreadingTest, KeepsFullNamesAndGivesTheSystemTheFirst15Characters) {
    std::atomic<bool> done{false};
    std::string systemName;
    threading->StartSingleThread(
        [&] {
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof buffer);
            systemName = buffer;
            done = true;
        },
        "Water Animations");
    threading->StartSingleThread([] {}, "Saving");
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
    EXPECT_EQ(systemName, "Water Animation");
    EXPECT_EQ(threading->startedThreads[0]->Name(), "Water Animations");
    threading->KillAllThreads();
    // The names stay listed after the threads are gone (the run report reads them at exit).
    EXPECT_EQ(threading->StartedThreadNames(), (std::vector<std::string>{"Water Animations", "Saving"}));
}

TEST_F(ThreadingTest, StopTokenWakesAConditionWait) {
    std::atomic<bool> woke{false};
    threading->StartSingleThread(
        [&woke] {
            std::mutex lock;
            std::condition_variable_any signal;
            std::unique_lock guard(lock);
            signal.wait(guard, Threading::CurrentStopToken(), [] { return false; });
            woke = true;
            Threading::InterruptionPoint();
            woke = false;  // never reached
        },
        "Waiter");
    std::this_thread::sleep_for(20ms);
    threading->KillThread(0);
    EXPECT_TRUE(woke.load());
    EXPECT_EQ(threading->logs.Count(), 0u);
}

}  // namespace
