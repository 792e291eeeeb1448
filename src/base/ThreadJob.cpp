/*
 * Keeps a worker's failure from escaping its thread by turning it into queued text. Run executes
 * on the worker, calls the routine and formats whatever it throws, while the main thread takes the
 * texts out later. The two sides meet only in ThreadFailureLog, whose mutex guards each access.
 */
#include "base/ThreadJob.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

namespace OrvendaFramework {
namespace {

std::string TypeName(const std::exception& failure) {
    int status = 0;
    // The demangled name is a malloc buffer, so std::free is its deleter; a non-zero status falls
    // back to the mangled name.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(failure).name());
}

}  // namespace

void ThreadFailureLog::Append(std::string text) {
    std::lock_guard guard(lock);
    texts.push_back(std::move(text));
}

// An empty queue leaves text as the caller passed it.
bool ThreadFailureLog::TryTake(std::string& text) {
    std::lock_guard guard(lock);
    if (texts.empty()) return false;
    text = std::move(texts.front());
    texts.pop_front();
    return true;
}

std::size_t ThreadFailureLog::Count() const {
    std::lock_guard guard(lock);
    return texts.size();
}

ThreadJob::ThreadJob(std::function<void()> routine, std::string threadName,
                     std::shared_ptr<ThreadFailureLog> failures)
    : routine(std::move(routine)), threadName(std::move(threadName)), failures(std::move(failures)) {}

void ThreadJob::Run() {
    // C++ exceptions carry no stack trace; the exception type and thread name stand in for it.
    try {
        // Calling an empty std::function would throw and be queued as a failure, so an empty
        // routine simply ends.
        if (routine) routine();
    } catch (const ThreadInterrupted&) {
        // A requested stop, not a failure.
    } catch (const std::exception& failure) {
        if (failures)
            failures->Append(
                fmt::format("{}\n  ({} in thread \"{}\")\n", failure.what(), TypeName(failure), threadName));
    } catch (...) {
        if (failures) failures->Append(fmt::format("Unknown failure\n  (in thread \"{}\")\n", threadName));
    }
}

}  // namespace OrvendaFramework
