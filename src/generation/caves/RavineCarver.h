#pragma once
// Walks ravines: tall, narrow cuts that follow a level path and widen at random heights. Marks
// cells through the pass's marker and draws from the pass's generator, like CaveCarver.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "generation/caves/CaveMarker.h"
#include "generation/caves/CaveSettings.h"

namespace Kestrovan {

class RavineCarver {
public:
    RavineCarver(const CaveSettings& settings, const CaveWorldShape& shape, engine::Random& random,
                 CaveMarker& marker);

    // One ravine from the chunk column whose lowest corner is (x, z).
    void StartRavine(std::int32_t x, std::int32_t z);
    void CarveRavine(double x, double y, double z, float width, float yaw);

    // Widening factor per world height, refilled by every ravine.
    std::vector<float> heightProfile;

private:
    // Marks the cells of one step's ellipse that fall into the target and returns how many the
    // step cuts; 0 or 1 for a step outside the target, which the walk only asks whether it cut.
    std::int32_t CarveStep(double x, double y, double z, double radius, double verticalRadius);

    const CaveSettings& settings;
    const CaveWorldShape& shape;
    engine::Random& random;
    CaveMarker& marker;
};

}  // namespace Kestrovan
