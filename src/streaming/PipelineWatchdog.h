#pragma once
// Notices a streaming pipeline that has stopped: when no chunk has moved a step for the quiet
// time while work is still owed (chunks queued, or the player not yet let into the world), it
// logs once what every queue holds and what every worker is doing, then waits for the next
// movement before it can log again. Main thread.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace Kestrovan {

class PipelineWatchdog {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds QuietTime{5};

    // The counters that move whenever a chunk takes a step: placed, generated or loaded, lit,
    // meshed, built, released.
    using Progress = std::array<std::int64_t, 6>;

    // True once per stall: when `progress` has not changed for QuietTime and work is owed.
    bool Check(const Progress& progress, bool workOwed, Clock::time_point now);

private:
    Progress last{};
    Clock::time_point lastMoved{};
    bool started = false;
    bool reported = false;
};

}  // namespace Kestrovan
