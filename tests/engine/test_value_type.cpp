#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Mathf;

namespace {

TEST(AnimationCurveTest, HermiteSegmentsHoldTheirEndsAndHonourTangents) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve step{Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)};
    // Keys given out of order are sorted.
    const AnimationCurve three{Keyframe(2, 0), Keyframe(0, 0), Keyframe(1, 4)};
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&linear, -1.0f, 0.0f}, {&linear, 0.5f, 2.5f},    {&linear, 1.0f, 5.0f}, {&linear, 3.0f, 10.0f},
        {&ease, 0.5f, 0.5f},    {&ease, 0.25f, 0.15625f}, {&step, 0.99f, 1.0f},  {&step, 1.0f, 5.0f},
        {&three, 1.0f, 4.0f},   {&three, 0.5f, 2.0f},     {&three, 1.5f, 2.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;

    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(1, 7)}.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.7f), 3.0f);
    AnimationCurve editable;
    EXPECT_EQ(editable.AddKey(1, 1), 0);
    EXPECT_EQ(editable.AddKey(0, 0), 0);
    EXPECT_EQ(editable.AddKey(1, 9), -1);  // a key already sits there
}

TEST(MathfTest, RoundingAndConversionsMatchTheEngine) {
    struct Case {
        float value;
        int rounded;
        int floored;
    };
    const Case cases[] = {{2.5f, 2, 2},   {3.5f, 4, 3},    {-2.5f, -2, -3},
                          {-0.5f, 0, -1}, {1.4999f, 1, 1}, {-1.6f, -2, -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floored) << c.value;
    }
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
}

TEST(ColorTest, PackingClampsAndRounds) {
    const engine::Color32 packed(engine::Color(1.2f, 0.5f, -1.0f, 0.2f));
    EXPECT_EQ(packed, engine::Color32(255, 128, 0, 51));
    const engine::Color back(engine::Color32(255, 0, 51, 255));
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_EQ(engine::Color::Lerp(engine::Color::black, engine::Color::white, 2.0f), engine::Color::white);
}

TEST(RandomTest, ASeedGivesThePinnedSequenceEverywhere) {
    // Pinned: worlds made from a seed must not change when the code or the platform does.
    engine::Random random(42);
    const std::uint32_t expected[] = {3270867926u, 1795671209u, 1924641435u, 1143034755u, 4121910957u};
    for (std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
    engine::Random ints(-7);
    EXPECT_EQ(ints.NextInt(100), 41);
    EXPECT_EQ(ints.NextInt(-5, 5), -4);
    EXPECT_DOUBLE_EQ(ints.NextDouble(), 0.64985627718594818);

    engine::Random a(123);
    engine::Random b(123);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextInt(), b.NextInt());
}

TEST(RandomTest, BoundsAreRespectedAndBadBoundsAreReported) {
    engine::Random random(9);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.NextInt(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float f = random.Range(2.0f, 1.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(seen.size(), 7u);
    // The widest range must not overflow inside the generator.
    EXPECT_LT(random.NextInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
    engine::LogCapture capture;
    EXPECT_EQ(random.NextInt(-1), 0);
    EXPECT_EQ(random.NextInt(5, 2), 5);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(random.NextInt(0), 0);
}

TEST(LayerMaskTest, NamesMapToFixedNumbers) {
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
    const int world = engine::LayerMask::NameToLayer("World");
    ASSERT_GT(world, 0);
    EXPECT_EQ(engine::LayerMask::LayerToName(world), "World");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(engine::LayerMask::LayerToName(31), "");
    const std::uint32_t mask = engine::LayerMask::GetMask({"World", "Animals", "Nope"});
    EXPECT_EQ(mask, (1u << world) | (1u << engine::LayerMask::NameToLayer("Animals")));
    EXPECT_TRUE(engine::LayerMask(mask).Contains(world));
    EXPECT_FALSE(engine::LayerMask(mask).Contains(0));
}

}  // namespace
