/*
 * Checks the number helpers used by generation: modulo and rounding of negative values, primes,
 * interpolation, weighted choice and seeded random values. The arithmetic cases sit at boundaries
 * where plain C++ operators would give another answer. The weighted pick takes its draws from any
 * object with NextDouble, so a scripted source can test exact values, while the random helpers are
 * checked with two generators of equal seed running in step.
 */
#include "generation/MathUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Kestrovan {
namespace {

TEST(MathUtility, PositiveModuloAndFloor) {
    struct Case {
        int a, n, expected;
    };
    // The % operator gives -1 for -25 and 24, where 23 is wanted, while -24 must give 0 and not
    // 24.
    for (const Case c :
         {Case{-1, 24, 23}, Case{24, 24, 0}, Case{-24, 24, 0}, Case{-25, 24, 23}, Case{5, 24, 5}}) {
        EXPECT_EQ(MathUtility::PositiveModulo(c.a, c.n), c.expected) << c.a << " mod " << c.n;
    }
    struct FloorCase {
        double x;
        int expected;
    };
    // A plain cast would turn -0.5 into 0, but the floor is -1. An exact -2.0 must not drop to -3.
    for (const FloorCase c : {FloorCase{-0.5, -1}, FloorCase{-2.0, -2}, FloorCase{2.9, 2}, FloorCase{0.0, 0},
                              FloorCase{-2.0001, -3}}) {
        EXPECT_EQ(MathUtility::FloorToInt(c.x), c.expected) << c.x;
    }
    // The sign is kept: -1.25 gives -0.25, not the 0.75 left above its floor.
    EXPECT_FLOAT_EQ(MathUtility::FractionalPart(-1.25f), -0.25f);
    EXPECT_FLOAT_EQ(MathUtility::FractionalPart(3.75f), 0.75f);
}

TEST(MathUtility, Primes) {
    struct Case {
        int n;
        bool prime;
    };
    // The squares 9, 25 and 49 catch a divisor search that stops just short of the square root.
    for (const Case c : {Case{2, true}, Case{3, true}, Case{9, false}, Case{25, false}, Case{1, false},
                         Case{0, false}, Case{-7, false}, Case{49, false}, Case{4049, true}}) {
        EXPECT_EQ(MathUtility::IsPrime(c.n), c.prime) << c.n;
    }
    // The result is strictly greater than the input, so the prime 13 yields 17.
    EXPECT_EQ(MathUtility::NextPrime(13), 17);
    EXPECT_EQ(MathUtility::NextPrime(576 * 7), 4049);
    EXPECT_EQ(MathUtility::NextPrime(1), 2);
}

TEST(MathUtility, MoveByFractionIsNotClamped) {
    EXPECT_FLOAT_EQ(MathUtility::MoveByFraction(10, 4, 0.5f), 7.0f);
    // A fraction above 1 runs past the target: 4 + 6 * 1.5 = 13.
    EXPECT_FLOAT_EQ(MathUtility::MoveByFraction(4, 10, 1.5f), 13.0f);
}

struct Weighted {
    float percentage;
};

// Replays fixed draws so the pick can be checked at its boundaries.
struct ScriptedDraws {
    std::vector<double> values;
    std::size_t next = 0;
    // Reading past the script throws through at(), so an unexpected extra draw fails the test.
    double NextDouble() { return values.at(next++); }
};

TEST(MathUtility, WeightedPickMakesOneDrawAndFollowsWeights) {
    std::array<Weighted, 2> choices{{{0.2f}, {0.8f}}};
    // The first choice covers draws up to 0.2, so 0.19 selects index 0 and 0.21 selects index 1.
    ScriptedDraws draws{{0.0, 0.19, 0.21, 0.99}};
    EXPECT_EQ(MathUtility::WeightedPick(std::span(choices), draws), 0);
    EXPECT_EQ(MathUtility::WeightedPick(std::span(choices), draws), 0);
    EXPECT_EQ(MathUtility::WeightedPick(std::span(choices), draws), 1);
    EXPECT_EQ(MathUtility::WeightedPick(std::span(choices), draws), 1);
    EXPECT_EQ(draws.next, 4u);

    std::array<Weighted, 3> zeros{{{0}, {0}, {0}}};
    ScriptedDraws one{{0.7}};
    // With a total weight of zero the pick falls back to index 0.
    EXPECT_EQ(MathUtility::WeightedPick(std::span(zeros), one), 0);

    // Pointers (components held by reference) pick the same way.
    std::array<const Weighted*, 2> pointers{&choices[0], &choices[1]};
    ScriptedDraws again{{0.5}};
    EXPECT_EQ(MathUtility::WeightedPick(std::span(pointers), again), 1);
}

// The draws follow the caller's seeded generator alone: the same seed repeats them exactly.
TEST(MathUtility, RandomHelpersDrawFromTheSeededGeneratorAndStayInRange) {
    engine::Random random(99);
    engine::Random again(99);
    int heads = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool flip = MathUtility::CoinFlip(random);
        // Both generators must make the same calls in the same order, or the later comparisons
        // drift apart.
        ASSERT_EQ(flip, MathUtility::CoinFlip(again));
        heads += flip ? 1 : 0;
        const float v = MathUtility::RandomAround(5.0f, 2.0f, random);
        ASSERT_EQ(v, MathUtility::RandomAround(5.0f, 2.0f, again));
        ASSERT_GE(v, 3.0f);
        ASSERT_LE(v, 7.0f);
    }
    EXPECT_GT(heads, 800);
    EXPECT_LT(heads, 1200);
}

}  // namespace
}  // namespace Kestrovan
