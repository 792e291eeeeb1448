#pragma once
// Two-dimensional simplex noise summed over octaves: the height field of the world.
// Immutable after construction, so any thread may sample one instance at any time.
#include <array>
#include <cstdint>

#include "generation/NoiseData.h"

namespace Kestrovan {

class SimplexNoise {
public:
    explicit SimplexNoise(int seed) : seed(seed) {}

    // Roughly in -1..1.
    static double Noise2(double x, double y);
    // Sum of octaves; the seed shifts both coordinates before scaling.
    double FractalNoise2(double x, double z, double frequency, double amplitude, double persistence,
                         int octaves) const;
    double Sample(double x, double z, const NoiseData& settings) const;

    // The reference permutation of 0..255 written twice, so index k and k + 256 agree.
    static const std::array<std::uint8_t, 512>& Permutation();

    int seed;
};

}  // namespace Kestrovan
