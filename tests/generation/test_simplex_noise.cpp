#include "generation/SimplexNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Kestrovan {
namespace {

TEST(SimplexNoise, PermutationIsReferenceTableTwice) {
    const auto& p = SimplexNoise::Permutation();
    std::array<bool, 256> seen{};
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(p[k], p[k + 256]);
        seen[p[k]] = true;
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
    EXPECT_EQ(p[0], 151);
    EXPECT_EQ(p[255], 180);
}

// Values from an independent reimplementation of the algorithm.
TEST(SimplexNoise, PinnedValues) {
    EXPECT_NEAR(SimplexNoise::Noise2(0, 0), 0.0, 1e-12);
    struct Case {
        double x, y, expected;
    };
    for (const Case c :
         {Case{0.5, 0.25, -0.5841216355488134}, Case{-3.7, 12.1, 0.5108633730689703},
          Case{100.3, -57.9, -0.6412496680750097}, Case{1000.25, 2000.75, 0.028411212527905155}}) {
        EXPECT_DOUBLE_EQ(SimplexNoise::Noise2(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    EXPECT_DOUBLE_EQ(SimplexNoise(12345).FractalNoise2(10.0, -20.0, 0.01, 1.0, 0.5, 4), 0.9503058097925313);
    EXPECT_DOUBLE_EQ(SimplexNoise(-7).FractalNoise2(300.5, 41.0, 0.005, 2.0, 0.4, 6), -0.6398056011822605);
}

TEST(SimplexNoise, OctavesAndSample) {
    const SimplexNoise noise(42);
    EXPECT_EQ(noise.FractalNoise2(3, 4, 0.1, 1, 0.5, 0), 0.0);
    EXPECT_EQ(noise.FractalNoise2(3, 4, 0.1, 1, 0.5, -2), 0.0);
    NoiseData flat{0.1, 1.0, 0.5, 0, 2.5f, 0.75f};
    EXPECT_DOUBLE_EQ(noise.Sample(3, 4, flat), 2.5 * 0.75);
    // One octave ignores persistence.
    const double one = 3.0 * SimplexNoise::Noise2((42 + 3.0) * 0.1, (42 + 4.0) * 0.1);
    EXPECT_DOUBLE_EQ(noise.FractalNoise2(3, 4, 0.1, 3.0, 0.5, 1), one);
    EXPECT_DOUBLE_EQ(noise.FractalNoise2(3, 4, 0.1, 3.0, 9.0, 1), one);
    EXPECT_DOUBLE_EQ(SimplexNoise(42).FractalNoise2(7.5, -1.5, 0.02, 1, 0.5, 5),
                     noise.FractalNoise2(7.5, -1.5, 0.02, 1, 0.5, 5));
}

TEST(SimplexNoise, CellsRepeatEvery256AndStayBounded) {
    // Moving both inputs by d with d * (1 + 2 F2) = 256 moves the skewed cell by 256 in both axes
    // and leaves the offsets inside it (up to the rounded constants), so the hashes repeat.
    const double d = 256.0 / (1.0 + 2.0 * 0.366025403);
    for (double x : {0.3, 17.8, -40.2}) {
        EXPECT_NEAR(SimplexNoise::Noise2(x, 2.6), SimplexNoise::Noise2(x + d, 2.6 + d), 1e-5) << x;
    }
    for (int k = -500; k < 500; ++k) {
        const double v = SimplexNoise::Noise2(k * 0.37, k * -0.73 + 11);
        ASSERT_LE(std::abs(v), 1.0);
    }
    // Huge coordinates (large seeds times high octave frequencies) stay defined and bounded.
    EXPECT_LE(std::abs(SimplexNoise(2147483000).FractalNoise2(5, 5, 4.0, 1.0, 0.5, 8)), 2.0);
}

}  // namespace
}  // namespace Kestrovan
