#pragma once
// Starts every background thread of the game by name, tells them when the application is
// inactive or has quit, hands their failures to the main thread (one per frame) and stops them
// at quit.
//
// C++ threads cannot be ended from outside, so stopping is cooperative: an interrupted thread's
// next Sleep/Wait/InterruptionPoint throws ThreadInterrupted, which unwinds its routine. Threads
// run detached and signal their end through their handle, so joining is a wait on that signal
// and a thread given up on after 100 ms needs nothing more. A thread owns everything it still
// touches once its slot is emptied (its handle and the shared flags), so it never reaches a
// freed service, and other code may clear startedThreads without breaking anything.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "base/ThreadJob.h"
#include "engine/core/Component.h"

namespace OrvendaFramework {

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

// Flags and failure queue that outlive the service for as long as any of its threads runs.
struct ThreadingShared {
    std::atomic<bool> engineRunning{true};
    std::atomic<bool> hasFocus{true};
    std::atomic<bool> combinedActive{true};
    std::shared_ptr<ThreadFailureLog> logs = std::make_shared<ThreadFailureLog>();
};

// One started thread. Shared by the service's slot and the running thread.
class ThreadHandle {
public:
    const std::string& Name() const { return name; }
    ThreadPriority Priority() const { return priority; }
    bool IsFinished() const;
    // Requests the stop; the thread's next sleep or wait unwinds.
    void Interrupt() { stopSource.request_stop(); }
    bool InterruptRequested() const { return stopSource.stop_requested(); }
    // True when the thread ended within the time.
    bool WaitForEnd(std::chrono::milliseconds timeout) const;

private:
    friend class Threading;
    std::string name;
    ThreadPriority priority = ThreadPriority::Normal;
    std::stop_source stopSource;
    mutable std::mutex endLock;
    mutable std::condition_variable endSignal;
    bool finished = false;
};

class Threading : public engine::Component {
    // Declared first: the public flag references below are bound to it.
    std::shared_ptr<ThreadingShared> shared;

public:
    static inline Threading* Instance = nullptr;

    // Time KillThread and AbortRunningThreads wait for a thread before giving up on it.
    static constexpr std::chrono::milliseconds StopWait{100};
    // Step of the inactive wait: an inactive application costs each worker one check per step.
    static constexpr std::chrono::milliseconds InactiveCheckInterval{100};

    Threading();
    ~Threading() override;
    Threading(const Threading&) = delete;
    Threading& operator=(const Threading&) = delete;

    // The flags live in shared state so that detached threads can still read them.
    std::atomic<bool>& engineRunning;
    std::atomic<bool>& hasFocus;
    std::atomic<bool>& combinedActive;
    // Failure texts from the threads, drained by the main thread one per frame.
    ThreadFailureLog& logs;

    // Index = position in the list; a stopped thread leaves an empty slot (nullptr).
    std::vector<std::shared_ptr<ThreadHandle>> startedThreads;

    // Main thread. The caller's index is startedThreads.size() - 1 right after the call.
    std::shared_ptr<ThreadHandle> StartSingleThread(std::function<void()> routine, std::string name,
                                                    ThreadPriority priority = ThreadPriority::Normal,
                                                    bool wrap = true);
    void KillThread(std::size_t index);
    void KillAllThreads();
    void AbortRunningThreads();
    // Wakes every started thread from its sleep or wait with a stop request and returns at once;
    // each ends at that interruption point instead of at the end of its poll interval.
    void InterruptAllThreads();

    // Full names of every thread started, in order (Linux shows only 15 characters of them).
    const std::vector<std::string>& StartedThreadNames() const { return startedNames; }

    // Called once per pass by worker loops: true when the application has quit (end the
    // routine); sleeps in 100 ms steps while it is inactive; false once it is active. Reads the
    // calling thread's own service state, so it is safe after the service is gone.
    static bool SleepOrAbortIfEngineInactive();
    // False once the application has quit; the condition of every worker loop.
    static bool EngineRunning();

    // Interruption points for code running on a service thread; no-ops on other threads.
    static void InterruptionPoint();
    static void Sleep(std::chrono::milliseconds duration);
    // The calling thread's stop token, for waits on std::condition_variable_any (empty elsewhere).
    static std::stop_token CurrentStopToken();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Waits for the threads given up on, so that they end before the objects their routines
    // use are torn down; logs the ones that still run.
    void WaitForDetached(std::chrono::milliseconds timeout);

    // Threads given up on: the service's end waits a little longer for them.
    std::vector<std::shared_ptr<ThreadHandle>> detached;
    std::vector<std::string> startedNames;
};

}  // namespace OrvendaFramework
