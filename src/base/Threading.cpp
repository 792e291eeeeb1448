/*
 * Runs routines on detached threads and steers them through two shared objects: a handle per
 * thread, carrying the stop request and the end signal, and one set of activity flags.
 * StartSingleThread stores both in thread-local variables, which is how the static helpers find
 * the state of the thread that calls them. Application events change the flags on the main thread,
 * and worker loops poll them. Stopping goes from an interrupt to a short wait, then to the
 * detached list, which the destructor waits on once more.
 */
#include "base/Threading.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace OrvendaFramework {
namespace {

// Linux keeps 15 characters of a thread name plus the terminator.
constexpr std::size_t SystemNameLength = 15;

// The service thread running here (none on the main thread and foreign threads).
thread_local std::shared_ptr<ThreadHandle> currentHandle;
// Shared ownership keeps the flags valid for this thread even after the service is destroyed.
thread_local std::shared_ptr<ThreadingShared> currentShared;

ThreadingShared* StateForThisThread() {
    if (currentShared) return currentShared.get();
    return nullptr;
}

void ApplyPriority(ThreadPriority priority) {
    // Raising a priority needs privileges a game does not have; only lower ones are applied,
    // as a nice value of this thread.
    int nice = 0;
    // Normal and higher priorities return early and keep the nice value the thread started with.
    switch (priority) {
        case ThreadPriority::Lowest:
            nice = 10;
            break;
        case ThreadPriority::BelowNormal:
            nice = 5;
            break;
        default:
            return;
    }
    // Linux applies a nice value per thread when given a thread id, so this must run on the thread
    // being adjusted.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

bool ThreadHandle::IsFinished() const {
    std::lock_guard guard(endLock);
    return finished;
}

bool ThreadHandle::WaitForEnd(std::chrono::milliseconds timeout) const {
    std::unique_lock guard(endLock);
    // The predicate is tested before blocking, so a thread that ended earlier returns true at
    // once, and spurious wake-ups do not count as an end.
    return endSignal.wait_for(guard, timeout, [this] { return finished; });
}

Threading::Threading()
    : shared(std::make_shared<ThreadingShared>()),
      engineRunning(shared->engineRunning),
      hasFocus(shared->hasFocus),
      combinedActive(shared->combinedActive),
      logs(*shared->logs) {
    startedThreads.reserve(6);
}

Threading::~Threading() {
    // A scene torn down without a quit must still stop its threads.
    engineRunning = false;
    combinedActive = false;
    // After a normal quit the list is already empty and this loop does nothing; the wait for
    // detached threads still applies.
    for (std::size_t i = 0; i < startedThreads.size(); ++i) KillThread(i);
    WaitForDetached(std::chrono::milliseconds(1000));
    if (Instance == this) Instance = nullptr;
}

void Threading::Awake() {
    // Set before any component's start-up, which is when the world's threads are started.
    Instance = this;
}

std::shared_ptr<ThreadHandle> Threading::StartSingleThread(std::function<void()> routine, std::string name,
                                                           ThreadPriority priority, bool wrap) {
    auto handle = std::make_shared<ThreadHandle>();
    handle->name = name;
    handle->priority = priority;

    std::function<void()> body;
    if (wrap) {
        auto job = std::make_shared<ThreadJob>(std::move(routine), name, shared->logs);
        // The lambda shares ownership of the job, which therefore lives exactly as long as the
        // body that runs it.
        body = [job] { job->Run(); };
    } else {
        body = std::move(routine);
    }

    // The slot is filled before the thread starts, so the caller's index is valid even if the
    // routine ends immediately.
    startedThreads.push_back(handle);
    startedNames.push_back(name);
    std::thread([handle, state = shared, body = std::move(body)]() mutable {
        currentHandle = handle;
        currentShared = state;
        pthread_setname_np(pthread_self(), handle->name.substr(0, SystemNameLength).c_str());
        ApplyPriority(handle->priority);
        try {
            body();
        } catch (const ThreadInterrupted&) {
            // A requested stop.
        } catch (const std::exception& failure) {
            // Unwrapped routines have no job to queue their failure; log it rather than
            // terminating the process.
            engine::Debug::LogError(fmt::format("{}\n  (in thread \"{}\")\n", failure.what(), handle->name));
        } catch (...) {
            engine::Debug::LogError(fmt::format("Unknown failure\n  (in thread \"{}\")\n", handle->name));
        }
        // Everything the routine captured goes before the end is signalled, so that whoever
        // waits for the end may free what the routine pointed at.
        body = nullptr;
        currentHandle.reset();
        currentShared.reset();
        {
            std::lock_guard guard(handle->endLock);
            // Set under endLock so that a waiter cannot test the flag, miss the notification and
            // then sleep through its timeout.
            handle->finished = true;
        }
        handle->endSignal.notify_all();
    }).detach();
    return handle;
}

void Threading::KillThread(std::size_t index) {
    // An emptied slot is skipped, so killing the same index twice is harmless.
    if (index >= startedThreads.size() || !startedThreads[index]) return;
    const auto handle = startedThreads[index];
    handle->Interrupt();
    // The forced stop: a thread still busy keeps its own state alive and ends at its next check.
    if (!handle->WaitForEnd(StopWait)) detached.push_back(handle);
    // The slot is emptied rather than erased, because erasing would shift the indices other
    // callers hold.
    startedThreads[index] = nullptr;
}

void Threading::KillAllThreads() {
    const std::size_t count = startedThreads.size();
    // The waits run one after another: six threads that do not respond take about 6 x 100 = 600
    // ms.
    for (std::size_t i = 0; i < count; ++i) KillThread(i);
    engine::Debug::Log(fmt::format("Killed Threads: {}", count));
    startedThreads.clear();
}

void Threading::InterruptAllThreads() {
    for (const auto& handle : startedThreads) {
        if (handle) handle->Interrupt();
    }
}

void Threading::AbortRunningThreads() {
    engine::Debug::Log(fmt::format("Abort running Threads: {}", startedThreads.size()));
    for (const auto& handle : startedThreads) {
        if (!handle) continue;
        handle->Interrupt();
        // The result is ignored and the slot stays filled, so a later KillThread can still move a
        // slow thread to the detached list.
        handle->WaitForEnd(StopWait);
    }
}

void Threading::WaitForDetached(std::chrono::milliseconds timeout) {
    // One deadline covers the whole list: with 1000 ms, a first thread that takes 700 ms leaves
    // 300 ms for the rest. Once it has passed, the remaining threads get a zero wait, which just
    // checks whether they have ended.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (const auto& handle : detached) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!handle->WaitForEnd(std::max(left, std::chrono::milliseconds(0))))
            engine::Debug::LogWarning(fmt::format("Thread \"{}\" still running after stop", handle->name));
    }
    detached.clear();
}

bool Threading::SleepOrAbortIfEngineInactive() {
    ThreadingShared* state = StateForThisThread();
    // The main thread and foreign threads have no state of their own and use the live service's.
    if (!state && Instance) state = Instance->shared.get();
    if (!state) return false;
    while (!state->combinedActive.load()) {
        if (!state->engineRunning.load()) return true;
        // On an interrupted service thread this throws ThreadInterrupted, so the caller may be
        // unwound instead of getting a result.
        Sleep(InactiveCheckInterval);
    }
    return false;
}

bool Threading::EngineRunning() {
    ThreadingShared* state = StateForThisThread();
    if (!state && Instance) state = Instance->shared.get();
    // With neither thread state nor a service, the engine counts as running.
    return state ? state->engineRunning.load() : true;
}

void Threading::InterruptionPoint() {
    // A stop request cannot be withdrawn, so a routine that swallows the exception meets it again
    // at its next interruption point.
    if (currentHandle && currentHandle->InterruptRequested()) throw ThreadInterrupted();
}

void Threading::Sleep(std::chrono::milliseconds duration) {
    if (!currentHandle) {
        std::this_thread::sleep_for(duration);
        return;
    }
    std::mutex lock;
    std::condition_variable_any wake;
    std::unique_lock guard(lock);
    // The mutex and condition are local, so nothing notifies them; the wait ends by timeout or by
    // the stop token. The constant false predicate keeps spurious wake-ups from shortening the
    // sleep, and a stop requested earlier ends it at once.
    wake.wait_for(guard, currentHandle->stopSource.get_token(), duration, [] { return false; });
    InterruptionPoint();
}

std::stop_token Threading::CurrentStopToken() {
    // A default token never reports a stop, so waits using it on other threads behave as ordinary
    // waits.
    return currentHandle ? currentHandle->stopSource.get_token() : std::stop_token{};
}

void Threading::Update() {
    std::string failure;
    if (logs.TryTake(failure)) engine::Debug::LogError(failure);
    combinedActive = engineRunning.load() && hasFocus.load();
}

void Threading::OnApplicationFocus(bool focus) {
    hasFocus = focus;
    // Including engineRunning keeps workers inactive if focus returns after the quit.
    combinedActive = engineRunning.load() && focus;
}

void Threading::OnApplicationPause(bool paused) {
    combinedActive = engineRunning.load() && hasFocus.load();
    engine::Debug::Log(fmt::format("EngineActivityWatchdog: OnApplicationPause [{}]", BoolText(paused)));
}

void Threading::OnApplicationQuit() {
    // The flags drop before the threads are stopped, so a loop that polls EngineRunning can end
    // even without reaching an interruption point.
    engineRunning = false;
    combinedActive = false;
    engine::Debug::Log("EngineActivityWatchdog: OnApplicationQuit");
    KillAllThreads();
}

void Threading::OnDestroy() {
    // The comparison protects another service that has since become Instance.
    if (Instance == this) Instance = nullptr;
}

}  // namespace OrvendaFramework
