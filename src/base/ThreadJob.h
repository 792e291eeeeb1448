#pragma once
// Runs one background thread's routine and turns an unexpected failure into a queued text for
// the main thread, so a worker never dies silently.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace OrvendaFramework {

// Raised inside a thread by the service's sleep and wait helpers once the thread has been
// interrupted; it unwinds the routine and ends the thread as a normal stop.
class ThreadInterrupted : public std::runtime_error {
public:
    ThreadInterrupted() : std::runtime_error("Thread interrupted") {}
};

// First-in first-out failure texts, shared between the service and its threads so that a
// detached thread never writes into a destroyed service.
class ThreadFailureLog {
public:
    void Append(std::string text);
    // Removes and returns the oldest text; false when there is none.
    bool TryTake(std::string& text);
    std::size_t Count() const;

private:
    mutable std::mutex lock;
    std::deque<std::string> texts;
};

class ThreadJob {
public:
    ThreadJob(std::function<void()> routine, std::string threadName,
              std::shared_ptr<ThreadFailureLog> failures);

    // What a wrapped thread executes. Interruption ends it silently; any other failure is queued
    // as "<message><trace>\n".
    void Run();

private:
    std::function<void()> routine;
    std::string threadName;
    std::shared_ptr<ThreadFailureLog> failures;
};

}  // namespace OrvendaFramework
