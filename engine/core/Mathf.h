/*
 * Gathers stateless scalar math as static members. Short helpers are defined in place, many of
 * them constexpr, and the longer ones in Mathf.cpp. The conversions to int round in floating point
 * first and then go through ToInt, which checks the range before it casts. Angle helpers such as
 * DeltaAngle take degrees, while Sin, Cos and Atan2 work in radians.
 */
#pragma once
// Scalar helpers with the engine's semantics (clamped lerps, banker's rounding, saturating
// float-to-int conversions).
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // Smallest positive float, as the engine defines it (a denormal).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static constexpr float Clamp(float v, float min, float max) {
        // NaN fails both comparisons and comes back unchanged.
        return v < min ? min : (v > max ? max : v);
    }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // At t = 1 the result is a + (b - a), which rounding can keep from being exactly b: from 1e8
    // to 1 it gives 0.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) {
        // The range may run downwards: InverseLerp(10, 0, 4) is -6 / -10 = 0.6. The test for equal
        // ends avoids a division by zero.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float LerpAngle(float a, float b, float t);
    static float DeltaAngle(float current, float target);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // currentVelocity is read and written, so the caller must pass the same variable on each step
    // of one motion.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);

    // Half-way values round to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float v) { return std::nearbyint(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Saturating: out-of-range values give the nearest int limit, NaN gives INT_MIN.
    static int FloorToInt(float v) { return ToInt(std::floor(v)); }
    static int CeilToInt(float v) { return ToInt(std::ceil(v)); }
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour.
    static int RoundToInt(float v) { return ToInt(std::nearbyint(v)); }
    // The double overloads keep digits a float would lose: 16777217.0 would become 16777216 on the
    // way through float.
    static int FloorToInt(double v) { return ToInt(std::floor(v)); }
    static int RoundToInt(double v) { return ToInt(std::nearbyint(v)); }

    static constexpr float Abs(float v) { return v < 0 ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    // With a NaN argument the comparison is false and b is returned, so Min(NaN, 1) is 1 but
    // Min(1, NaN) is NaN. Max behaves the same way.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Equal within a relative 1e-6 or a few epsilons near zero.
    static bool Approximately(float a, float b);

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Takes a double because it holds both int limits exactly, while the largest int would round
    // up to 2147483648 as a float.
    static int ToInt(double v) {
        // NaN has to be handled first: it would fail both range tests and reach the cast, whose
        // result is then undefined.
        if (std::isnan(v)) return std::numeric_limits<int>::min();
        if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        // The cast drops the fraction towards zero, so callers round beforehand.
        return static_cast<int>(v);
    }
};

}  // namespace engine
