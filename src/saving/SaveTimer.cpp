#include "saving/SaveTimer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "saving/GameLink.h"

namespace Kestrovan {

void SaveTimer::Update() {
    if (GameLink::SlotRefused() || !GameLink::PlayedSlot()) return;
    // Real time, not frame time: frames clamped on a busy machine would stretch the interval, and
    // a power cut takes what was played in real seconds.
    const double now = engine::Time::realtimeSinceStartup();
    // A zero or negative interval would save every frame.
    const double step = std::max(interval, 1.0);
    if (nextSave < 0.0) nextSave = now + step;
    if (now < nextSave) return;
    nextSave = now + step;
    ++savesRun;
    engine::Debug::Log(fmt::format("Timed save at {:.1f} s", now));
    GameLink::SaveEverything();
    // The regions follow on the saving thread; this is what the frame paid.
    engine::Debug::Log(fmt::format("Timed save took {:.0f} ms on the main thread",
                                   (engine::Time::realtimeSinceStartup() - now) * 1000.0));
}

}  // namespace Kestrovan
