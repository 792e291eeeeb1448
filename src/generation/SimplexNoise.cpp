/*
 * Gives a repeatable height for a point by summing octaves of simplex noise. Sample hands its
 * settings to FractalNoise2, which calls Noise2 once per octave and adds up the weighted results.
 * Noise2 finds the triangle around the point, hashes its three corners through kPermutation and
 * adds a fading gradient from each. The table is the same for every seed; the seed just moves the
 * coordinates, so two seeds show different places of one field.
 */
#include "generation/SimplexNoise.h"

namespace Kestrovan {

namespace {

// Ken Perlin's reference permutation (improved noise, 2002).
constexpr std::array<std::uint8_t, 256> kReference = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Doubling saves a second mask in Noise2: the largest index there is 255 + 1 + 255 = 511.
constexpr std::array<std::uint8_t, 512> MakeDoubled() {
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[static_cast<std::size_t>(i)] = kReference[static_cast<std::size_t>(i & 255)];
    return table;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakeDoubled();

// Written as the decimal constants the stored worlds were generated with, not exact roots.
constexpr double F2 = 0.366025403;
constexpr double G2 = 0.211324865;
// Twice G2, because the far corner lies one cell away along both axes.
constexpr double C2 = 0.42264973;

// Non-positive whole numbers map one lower; the result stays continuous. 64-bit so that large
// seeds times high octave frequencies still give a defined cell instead of an int overflow.
inline std::int64_t FastFloor(double v) {
    const auto t = static_cast<std::int64_t>(v);
    return v > 0 ? t : t - 1;
}

// The low three bits pick one of eight gradients. For h = 5, u is y and v is x, so the result is
// -y + 2x.
inline double Grad2(int h, double x, double y) {
    const int b = h & 7;
    const double u = b < 4 ? x : y;
    const double v = b < 4 ? y : x;
    return ((h & 1) != 0 ? -u : u) + ((h & 2) != 0 ? -2.0 * v : 2.0 * v);
}

inline double Corner(int h, double x, double y) {
    double t = 0.5 - x * x - y * y;
    // Without this cut a negative t would turn positive when squared, and distant corners would
    // add to the sum.
    if (t < 0) return 0.0;
    t *= t;
    return t * t * Grad2(h, x, y);
}

}  // namespace

const std::array<std::uint8_t, 512>& SimplexNoise::Permutation() {
    return kPermutation;
}

double SimplexNoise::Noise2(double x, double y) {
    // Skewing turns the triangle grid into unit squares, so two floors find the cell; t below
    // undoes the skew.
    const double s = (x + y) * F2;
    const std::int64_t i = FastFloor(x + s);
    const std::int64_t j = FastFloor(y + s);
    const double t = static_cast<double>(i + j) * G2;
    const double x0 = x - (static_cast<double>(i) - t);
    const double y0 = y - (static_cast<double>(j) - t);
    // Each square holds two triangles. Offsets 0.5 and 0.2 take the middle corner (1, 0); a tie
    // takes (0, 1).
    const int i1 = x0 > y0 ? 1 : 0;
    const int j1 = x0 > y0 ? 0 : 1;
    const double x1 = x0 - i1 + G2;
    const double y1 = y0 - j1 + G2;
    const double x2 = x0 - 1.0 + C2;
    const double y2 = y0 - 1.0 + C2;
    // The mask also wraps negative cells, -1 to 255, so the hash repeats every 256 cells along
    // each skewed axis.
    const int ii = static_cast<int>(i & 255);
    const int jj = static_cast<int>(j & 255);
    const auto& p = kPermutation;
    const int h0 = p[static_cast<std::size_t>(ii + p[static_cast<std::size_t>(jj)])];
    const int h1 = p[static_cast<std::size_t>(ii + i1 + p[static_cast<std::size_t>(jj + j1)])];
    const int h2 = p[static_cast<std::size_t>(ii + 1 + p[static_cast<std::size_t>(jj + 1)])];
    // The fourth powers are small, at most 0.5^4 = 0.0625 before the gradient; 40 lifts the sum to
    // its working range.
    return 40.0 * (Corner(h0, x0, y0) + Corner(h1, x1, y1) + Corner(h2, x2, y2));
}

double SimplexNoise::FractalNoise2(double x, double z, double frequency, double amplitude, double persistence,
                                   int octaves) const {
    double sum = 0.0;
    double f = frequency;
    double a = amplitude;
    const double sd = static_cast<double>(seed);
    for (int o = 0; o < octaves; ++o) {
        // The seed is scaled by f as well: seed 1000 at frequency 0.01 shifts the first octave by
        // 10 and the second by 20. With octaves at 0 or below the sum stays 0.
        sum += a * Noise2((sd + x) * f, (sd + z) * f);
        a *= persistence;
        f *= 2.0;
    }
    return sum;
}

double SimplexNoise::Sample(double x, double z, const NoiseData& settings) const {
    // givenMax is added before scaling and so is scaled too: sum 0.5, givenMax 1 and scale 20 give
    // 30.
    return static_cast<double>(settings.scale) * (static_cast<double>(settings.givenMax) +
                                                  FractalNoise2(x, z, settings.frequency, settings.amplitude,
                                                                settings.persistence, settings.octaves));
}

}  // namespace Kestrovan
