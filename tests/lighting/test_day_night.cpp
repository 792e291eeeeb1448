// The time of day: phase changes with their overshoot, the brightness they push out, the jumps,
// and what a stored time may do at start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "fixtures/ScopedInstance.h"
#include "lighting/LightingManager.h"
#include "saving/GameData.h"
#include "saving/Saving.h"

namespace Kestrovan {
namespace {

// Short phases keep the sums easy: 10 s of day, 4 s of night and a floor of 0.25. Daytime
// brightness is 0.25 + 0.75 times the curve, so the curve's 0.4 at dusk gives 0.55.
class DayNight : public ::testing::Test {
protected:
    DayNight() {
        store.loaded = true;
        game.worldSaveData = &store;
        lighting.mainDirectionalLight = &sun;
        sun.type = engine::LightType::Directional;
        lighting.dayTimeDuration = 10.0f;
        lighting.nightTimeDuration = 4.0f;
        lighting.minimumLight = 0.25f;
        // Dark at dawn, bright at noon, half bright at dusk.
        lighting.dayTimeIntensityCurve = engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.4f}};
        // Render settings are static and outlive a test. They are reset here and in the
        // destructor, so fog switched on by one test cannot reach the next.
        engine::RenderSettings::Reset();
    }
    ~DayNight() override { engine::RenderSettings::Reset(); }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    Saving store;
    GameData game;
    KestrovanTest::ScopedInstance<GameData> gameInstance{&game};
    engine::Light& sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    LightingManager lighting;
};

TEST_F(DayNight, ThePhaseChangingFrameKeepsTheOldPhasesBrightnessAndCarriesTheOvershoot) {
    lighting.Start();
    // Set after Start, which would otherwise replace it. startingTime is the running time within
    // the phase: 9.99 + 0.02 = 10.01, which is 0.01 past the end of the day.
    lighting.startingTime = 9.99f;
    lighting.AdvanceTime(0.02f);
    EXPECT_FALSE(lighting.isDayTime);
    EXPECT_NEAR(lighting.startingTime, 0.01f, 1e-4f);
    EXPECT_EQ(lighting.nightsStarted, 1);
    EXPECT_EQ(lighting.daysEnded, 1);
    // The day's value at its very end, not the night's floor.
    EXPECT_NEAR(lighting.intensity, 0.25f + 0.75f * 0.4f, 0.01f);

    lighting.AdvanceTime(1.0f);
    // One frame later the night's floor applies, and the same value must reach the shader global
    // and the sun.
    EXPECT_FLOAT_EQ(lighting.intensity, 0.25f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_TimeOfDay"), 0.25f);
    EXPECT_FLOAT_EQ(sun.intensity, 0.25f);

    // 1.01 + 3.5 = 4.51 passes the 4 s night by 0.51, which carries into the day. A dawn does not
    // count as another night.
    lighting.AdvanceTime(3.5f);
    EXPECT_TRUE(lighting.isDayTime);
    EXPECT_NEAR(lighting.startingTime, 0.51f, 1e-4f);
    EXPECT_EQ(lighting.nightsStarted, 1);
}

TEST_F(DayNight, JumpsEnterTheMiddleOfAPhaseAtOnce) {
    lighting.Start();
    lighting.JumpToDayTime();
    EXPECT_TRUE(lighting.isDayTime);
    EXPECT_FLOAT_EQ(lighting.startingTime, 5.0f);
    EXPECT_FLOAT_EQ(lighting.intensity, 0.5f) << "0.5 whatever the curve gives";
    // A step of zero leaves the time at 5 s but works out the brightness again: the curve gives 1
    // at noon, so 0.25 + 0.75 = 1 replaces the jump's 0.5.
    lighting.AdvanceTime(0.0f);
    EXPECT_FLOAT_EQ(lighting.intensity, 1.0f);

    // Half of the 4 s night. A jump counts as a nightfall, just as running into the night does.
    lighting.JumpToNightTime();
    EXPECT_FALSE(lighting.isDayTime);
    EXPECT_FLOAT_EQ(lighting.startingTime, 2.0f);
    EXPECT_EQ(lighting.nightsStarted, 1);
    EXPECT_FLOAT_EQ(lighting.intensity, 0.25f);
}

TEST_F(DayNight, FogAndAmbientFollowOnlyWhenFogIsOn) {
    lighting.Start();
    const engine::Color ambient = engine::RenderSettings::ambientLight;
    const float fogEnd = engine::RenderSettings::fogEndDistance;
    // Fog is still off after the reset, so neither ambient light nor fog distance may move.
    lighting.ApplyTimeOfDay(0.25f);
    EXPECT_EQ(engine::RenderSettings::ambientLight.r, ambient.r);
    EXPECT_EQ(engine::RenderSettings::fogEndDistance, fogEnd);

    engine::RenderSettings::fog = true;
    lighting.dayTimeFogDistance = 1.0f;
    lighting.nightTimeFogDistance = 0.5f;
    lighting.dayTimeFogDepth = 40.0f;
    lighting.nightTimeFogDepth = 20.0f;
    lighting.ApplyTimeOfDay(1.0f);
    // At t = 1 the fog stands minimumLight of the way from day to night.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, (1.0f - 0.5f * 0.25f) * 1000.0f);
    // The depth is blended like the distance: a quarter of the way from 40 to 20 is 35, so the fog
    // runs from 840 to 875.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance, engine::RenderSettings::fogEndDistance - 35.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientLight.r, 1.0f);
}

TEST_F(DayNight, StoredTimeIsRestoredClampedIntoItsPhase) {
    struct Case {
        float stored;
        bool day;
        float expected;
        int nights;
    };
    // The clamp uses the length of the stored phase, so 99 at night becomes 4. NaN needs a case of
    // its own because it compares false with everything and would slip through a plain clamp. The
    // restored 4.0 also shows that a phase ends only once its length is exceeded, not when it is
    // reached.
    const Case cases[] = {
        {3.0f, false, 3.0f, 1},  // a restored night starts its spawning
        {7.0f, true, 7.0f, 0},   {-5.0f, true, 0.0f, 0},
        {99.0f, false, 4.0f, 1}, {std::numeric_limits<float>::quiet_NaN(), true, 0.0f, 0},
    };
    for (const Case& c : cases) {
        LightingManager fresh;
        fresh.dayTimeDuration = 10.0f;
        fresh.nightTimeDuration = 4.0f;
        // Stored before Start, the call that reads both keys.
        store.SetFloat("TimeOfDay", c.stored);
        store.SetBool("IsDayTime", c.day);
        fresh.Start();
        EXPECT_EQ(fresh.isDayTime, c.day) << c.stored;
        EXPECT_FLOAT_EQ(fresh.startingTime, c.expected) << c.stored;
        EXPECT_EQ(fresh.nightsStarted, c.nights) << c.stored;
        // A time inside its phase never flips it on the next frame.
        fresh.AdvanceTime(0.0f);
        EXPECT_EQ(fresh.isDayTime, c.day) << c.stored;
    }
}

TEST_F(DayNight, NightfallAndTheNightsEndReachTheirHooks) {
    std::string calls;
    const auto wire = [&calls](LightingManager& l) {
        l.nightStarted = [&calls] { calls += 'S'; };
        l.nightEnded = [&calls] { calls += 'E'; };
    };
    wire(lighting);
    lighting.Start();
    // 10.5 s leaves the night at 0.5 s (S), 4 s more leaves the day at 0.5 s (E), and the jump
    // into night adds the last S. The jump back to day adds nothing.
    lighting.AdvanceTime(10.5f);  // dusk
    lighting.AdvanceTime(4.0f);   // dawn
    lighting.JumpToNightTime();
    lighting.JumpToDayTime();  // a jumped-over night has no end
    lighting.AdvanceTime(1.0f);
    EXPECT_EQ(calls, "SES");

    calls.clear();
    LightingManager restored;
    // The hooks must be wired before Start, because restoring a night calls nightStarted from
    // within it.
    wire(restored);
    store.SetFloat("TimeOfDay", 1.0f);
    store.SetBool("IsDayTime", false);
    restored.Start();
    EXPECT_EQ(calls, "S") << "a restored night starts its spawning";
}

TEST_F(DayNight, ZeroDurationsFallBackToOneSecondWithAnError) {
    lighting.dayTimeDuration = 0.0f;
    lighting.nightTimeDuration = -3.0f;
    // The capture has to exist before Start, which checks the durations and logs the errors.
    engine::LogCapture capture;
    lighting.Start();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "dayTimeDuration is 0"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "nightTimeDuration is -3"));
    // Brightness depends on the time as a share of the phase, so a length of zero would divide by
    // zero without the fallback.
    lighting.AdvanceTime(0.5f);
    EXPECT_TRUE(std::isfinite(lighting.intensity));
}

TEST_F(DayNight, SaveWritesTheTimeAndPhase) {
    lighting.Start();
    lighting.JumpToNightTime();
    lighting.SaveData();
    // Half of the 4 s night, under the same two keys that Start restores from.
    EXPECT_FLOAT_EQ(store.GetFloat("TimeOfDay"), 2.0f);
    EXPECT_FALSE(store.GetBool("IsDayTime"));
}

}  // namespace
}  // namespace Kestrovan
