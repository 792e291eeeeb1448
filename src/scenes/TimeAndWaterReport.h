#pragma once
// Puts the time of day and the water figures into the run report when the game quits, while
// the services still exist.
#include "engine/core/Component.h"

namespace Kestrovan {

class TimeAndWaterReport : public engine::Component {
public:
    void OnApplicationQuit() override;
    // Writes both fields now.
    static void Write();
};

}  // namespace Kestrovan
