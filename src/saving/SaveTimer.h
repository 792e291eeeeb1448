#pragma once
// Runs the game data's save-everything step at a fixed interval of real time, so that a kill or
// a power cut loses at most that interval (and the time the save takes to reach the disk). The final save at
// the quit stays as it is.
#include "engine/core/Component.h"

namespace Kestrovan {

class SaveTimer : public engine::Component {
public:
    // Two minutes: often enough that a crash costs little, rare enough that the writes do not
    // show in play.
    static constexpr double DefaultInterval = 120.0;

    // Seconds between saves; set where the scene is built.
    double interval = DefaultInterval;

    void Update() override;

    // Timed saves run since the start.
    int savesRun = 0;

private:
    double nextSave = -1.0;
};

}  // namespace Kestrovan
