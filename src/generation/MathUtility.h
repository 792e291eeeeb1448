#pragma once
// Small numeric and random helpers shared across the game. Every function is stateless.
// The random helpers draw from the caller's seeded generator, never the engine's shared one, so
// generation stays a function of the seed; they run on whichever thread owns that generator.
#include <concepts>
#include <ranges>

#include "engine/core/Random.h"

namespace Kestrovan {

// Anything that carries a choice weight in `percentage` (OrvendaFramework::LinkedPercentage).
template <class T>
concept WeightedChoice = requires(const T& c) {
    { c.percentage } -> std::convertible_to<float>;
};

// A seeded generator of the game (GameData's generators, engine::Random).
template <class G>
concept DoubleSource = requires(G& g) {
    { g.NextDouble() } -> std::convertible_to<double>;
};

class MathUtility {
public:
    // a mod n in 0..n-1 for n > 0.
    static int PositiveModulo(int a, int n);
    // x minus x truncated toward zero; keeps the sign of x.
    static float FractionalPart(float x);
    // Mathematical floor of x as an int.
    static int FloorToInt(double x);
    // One draw each from the caller's generator.
    static bool CoinFlip(engine::Random& random);
    static float RandomAround(float centre, float spread, engine::Random& random);
    // from + (to - from) * fraction, not limited to the range between them.
    static float MoveByFraction(float from, float to, float fraction);
    static float Divide(float a, float b) { return a / b; }
    static bool IsPrime(int n);
    // Smallest prime greater than n.
    static int NextPrime(int n);

    // Index of a choice drawn by weight; exactly one draw from the caller's generator.
    // Accepts values or pointers to values carrying `percentage`.
    template <std::ranges::random_access_range Choices, DoubleSource Generator>
    static int WeightedPick(const Choices& choices, Generator& random) {
        float total = 0.0f;
        for (const auto& c : choices) total += Weight(c);
        float r = total * static_cast<float>(random.NextDouble());
        for (int j = 0; j < static_cast<int>(std::ranges::size(choices)); ++j) {
            const float w = Weight(std::ranges::begin(choices)[j]);
            if (r < w) return j;
            r -= w;
        }
        return 0;  // rounding left r at or past the last weight
    }

private:
    template <WeightedChoice T>
    static float Weight(const T& c) {
        return static_cast<float>(c.percentage) * 100.0f;
    }
    template <WeightedChoice T>
    static float Weight(const T* c) {
        return c == nullptr ? 0.0f : static_cast<float>(c->percentage) * 100.0f;
    }
};

}  // namespace Kestrovan
