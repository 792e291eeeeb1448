#include "streaming/PipelineWatchdog.h"

namespace Kestrovan {

bool PipelineWatchdog::Check(const Progress& progress, bool workOwed, Clock::time_point now) {
    if (!started || progress != last) {
        started = true;
        last = progress;
        lastMoved = now;
        reported = false;
        return false;
    }
    // Nothing owed is a world at rest, not a stall: the quiet time starts again from here.
    if (!workOwed) {
        lastMoved = now;
        reported = false;
        return false;
    }
    if (reported || now - lastMoved < QuietTime) return false;
    reported = true;
    return true;
}

}  // namespace Kestrovan
