#include "saving/SaveTimer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "saving/GameLink.h"

namespace Kestrovan {

void SaveTimer::Update() {
    if (GameLink::SlotRefused() || !GameLink::PlayedSlot()) return;
    const double now = engine::Time::unscaledTime;
    // A zero or negative interval would save every frame.
    const double step = std::max(interval, 1.0);
    if (nextSave < 0.0) nextSave = now + step;
    if (now < nextSave) return;
    nextSave = now + step;
    ++savesRun;
    engine::Debug::Log(fmt::format("Timed save at {:.1f} s of play", now));
    const double began = engine::Time::realtimeSinceStartup();
    GameLink::SaveEverything();
    // The regions follow on the saving thread; this is what the frame paid.
    engine::Debug::Log(fmt::format("Timed save took {:.0f} ms on the main thread",
                                   (engine::Time::realtimeSinceStartup() - began) * 1000.0));
}

}  // namespace Kestrovan
