#pragma once
// Walks cave tunnels and caverns from a chunk column and marks every cell inside the moving
// ellipsoid. Positions are doubles in the source region's local block units, heights are world
// heights, angles radians. Every draw comes from the generator of the region's pass, so the
// walk depends only on the world seed and the region index. One carver per pass: it holds no
// state of its own between calls.
#include <cstdint>

#include "engine/core/Random.h"
#include "generation/caves/CaveMarker.h"
#include "generation/caves/CaveSettings.h"

namespace Kestrovan {

class CaveCarver {
public:
    CaveCarver(const CaveSettings& settings, const CaveWorldShape& shape, engine::Random& random,
               CaveMarker& marker)
        : settings(settings), shape(shape), random(random), marker(marker) {}

    // One cave system from the chunk column whose lowest corner is (x, z).
    void StartCave(std::int32_t x, std::int32_t z);
    // Walks one tunnel; a tunnel wider than 1 splits once into two narrower branches.
    void CarveTunnel(double x, double y, double z, float width, float yaw, float pitch,
                     std::int32_t startStep, std::int32_t length, double heightRatio);
    // One wide blob: a single tunnel step.
    void CarveCavern(double x, double y, double z);

private:
    void CarveStep(double x, double y, double z, double radius, double verticalRadius);

    const CaveSettings& settings;
    const CaveWorldShape& shape;
    engine::Random& random;
    CaveMarker& marker;
};

}  // namespace Kestrovan
