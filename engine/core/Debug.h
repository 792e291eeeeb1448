#pragma once
// Log lines of the engine and the game. Every call is thread-safe; the text reaches spdlog's
// console sink and every live LogCapture, so tests can assert exact texts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines written since start, by level (for the run report).
    static std::array<std::uint64_t, 3> Counts();
    // Quiet mode keeps the counters and captures but prints nothing (benchmarks, fuzzers).
    static void SetConsoleOutput(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives. Several captures may be alive at once.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Number of lines of that level whose text contains the fragment.
    std::size_t Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(LogLevel level, std::string_view fragment) const { return Count(level, fragment) > 0; }
    void Clear();

private:
    friend class Debug;
    void Append(LogLevel level, std::string_view message);
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
