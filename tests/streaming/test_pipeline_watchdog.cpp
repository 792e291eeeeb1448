// The stall report fires once per stall: only after the quiet time, only while work is owed, and
// again only after the pipeline has moved.
#include <gtest/gtest.h>

#include "streaming/PipelineWatchdog.h"

namespace Kestrovan {
namespace {

using Clock = PipelineWatchdog::Clock;
using std::chrono::milliseconds;

TEST(PipelineWatchdogTest, ReportsOncePerStallWhileWorkIsOwed) {
    PipelineWatchdog watchdog;
    const Clock::time_point t0 = Clock::now();
    const PipelineWatchdog::Progress stuck = {64, 64, 40, 19, 17, 0};
    const auto quiet = PipelineWatchdog::QuietTime;

    EXPECT_FALSE(watchdog.Check(stuck, true, t0));
    EXPECT_FALSE(watchdog.Check(stuck, true, t0 + quiet - milliseconds(1)));
    EXPECT_TRUE(watchdog.Check(stuck, true, t0 + quiet));
    EXPECT_FALSE(watchdog.Check(stuck, true, t0 + 3 * quiet)) << "one report per stall";

    // A step moves: the next stall is reported again, a full quiet time after that step.
    PipelineWatchdog::Progress moved = stuck;
    ++moved[4];
    const Clock::time_point t1 = t0 + 4 * quiet;
    EXPECT_FALSE(watchdog.Check(moved, true, t1));
    EXPECT_FALSE(watchdog.Check(moved, true, t1 + quiet - milliseconds(1)));
    EXPECT_TRUE(watchdog.Check(moved, true, t1 + quiet));
}

TEST(PipelineWatchdogTest, AWorldAtRestIsNoStall) {
    PipelineWatchdog watchdog;
    const Clock::time_point t0 = Clock::now();
    const PipelineWatchdog::Progress rest = {900, 900, 800, 700, 700, 0};
    EXPECT_FALSE(watchdog.Check(rest, false, t0));
    EXPECT_FALSE(watchdog.Check(rest, false, t0 + PipelineWatchdog::QuietTime * 10));
    // Work owed from here on: the quiet time counts from when it began to be owed.
    const Clock::time_point owed = t0 + PipelineWatchdog::QuietTime * 10;
    EXPECT_FALSE(watchdog.Check(rest, true, owed + milliseconds(1)));
    EXPECT_TRUE(watchdog.Check(rest, true, owed + PipelineWatchdog::QuietTime));
}

}  // namespace
}  // namespace Kestrovan
