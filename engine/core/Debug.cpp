/*
 * Counts, records and prints log lines. The three level shortcuts end in Write, which raises the
 * level's counter, hands the line to the registered captures and then to the spdlog logger unless
 * the console is off. One process-wide Registry holds the counters, captures and logger. A capture
 * adds itself on construction, leaves on destruction and keeps its lines under its own mutex.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::array<std::atomic<std::uint64_t>, 3> counts{};
    std::atomic<bool> console{true};
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("kestrovan");

    Registry() { logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v"); }
};

Registry& GetRegistry() {
    // Built on first use, so logging also works from other static initialisers, and just once, as
    // spdlog refuses a second logger of the same name.
    static Registry registry;
    return registry;
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    Registry& registry = GetRegistry();
    // The level's value is the index: a warning raises counts[1].
    registry.counts[static_cast<int>(level)].fetch_add(1, std::memory_order_relaxed);
    {
        // Append takes the capture's own mutex inside this one, so the lock order is registry,
        // then state. A capture's destructor needs this mutex too, so it waits until the line is
        // stored.
        std::lock_guard lock(registry.mutex);
        for (LogCapture* capture : registry.captures) capture->Append(level, message);
    }
    if (!registry.console.load(std::memory_order_relaxed)) return;
    switch (level) {
        case LogLevel::Info:
            // Passed as an argument, not as the format, so braces in the message print literally.
            registry.logger->info("{}", message);
            break;
        case LogLevel::Warning:
            registry.logger->warn("{}", message);
            break;
        case LogLevel::Error:
            registry.logger->error("{}", message);
            break;
    }
}

std::array<std::uint64_t, 3> Debug::Counts() {
    Registry& registry = GetRegistry();
    return {registry.counts[0].load(), registry.counts[1].load(), registry.counts[2].load()};
}

void Debug::SetConsoleOutput(bool enabled) {
    GetRegistry().console = enabled;
}

LogCapture::LogCapture() : state(std::make_unique<State>()) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.captures.push_back(this);
}

LogCapture::~LogCapture() {
    Registry& registry = GetRegistry();
    {
        std::lock_guard lock(registry.mutex);
        std::erase(registry.captures, this);
    }
}

void LogCapture::Append(LogLevel level, std::string_view message) {
    std::lock_guard lock(state->mutex);
    state->entries.push_back({level, std::string(message)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(state->mutex);
    return state->entries;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(state->mutex);
    // An empty fragment is found in every text, so the default counts all lines of the level.
    return static_cast<std::size_t>(std::count_if(
        state->entries.begin(), state->entries.end(),
        [&](const LogEntry& e) { return e.level == level && e.text.find(fragment) != std::string::npos; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(state->mutex);
    state->entries.clear();
}

}  // namespace engine
