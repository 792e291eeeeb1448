#pragma once
// Integer helpers of the chunk address maths. Coordinates come from world positions, save data
// and network peers, so none of these may overflow (UB) whatever the input.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kestrovan::ChunkMaths {

// Rounds toward minus infinity; s > 0. The quotient of a 32-bit value never overflows for s > 0.
constexpr std::int32_t FloorDiv(std::int32_t v, std::int32_t s) {
    std::int32_t q = v / s;
    if (v % s != 0 && v < 0) --q;
    return q;
}

// v - FloorDiv(v, s) * s, always in 0..s-1.
constexpr std::int32_t FloorMod(std::int32_t v, std::int32_t s) {
    const std::int32_t r = v % s;
    return r < 0 ? r + s : r;
}

// Chunk and region indices wrap like the stored 32-bit values instead of overflowing.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrappingMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A rounded float outside the 32-bit range (or NaN) would be undefined to convert; clamp it.
inline std::int32_t SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// Halves to the even integer (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int32_t RoundHalfToEven(float value) {
    const double v = static_cast<double>(value);
    double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0.0) r -= std::copysign(1.0, v);
    return SaturatingToInt(r);
}

}  // namespace Kestrovan::ChunkMaths
