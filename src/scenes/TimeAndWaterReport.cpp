/*
 * Copies the state of the lighting and water managers into the run report when the application
 * quits.
 */
#include "scenes/TimeAndWaterReport.h"

#include "lighting/LightingManager.h"
#include "scenes/RunReport.h"
#include "water/WaterManager.h"

namespace Kestrovan {

void TimeAndWaterReport::OnApplicationQuit() {
    Write();
}

// Each section is written only if its manager still exists, so a scene without water leaves out
// the "water" key. Writing again replaces the earlier values, because RunReport::Set overwrites a
// key.
void TimeAndWaterReport::Write() {
    if (const LightingManager* lighting = LightingManager::Instance) {
        RunReport::Set("time", {{"timeOfDay", lighting->startingTime},
                                {"isDayTime", lighting->isDayTime},
                                {"intensity", lighting->intensity},
                                {"nightsStarted", lighting->nightsStarted},
                                {"daysEnded", lighting->daysEnded}});
    }
    if (const WaterManager* water = WaterManager::Instance) {
        RunReport::Set("water", {{"sources", water->SourceCount()},
                                 {"records", water->RecordCount()},
                                 {"activeTasks", water->ActiveTasks()},
                                 {"stepMedianUs", water->StepMedianMicroseconds()}});
    }
}

}  // namespace Kestrovan
