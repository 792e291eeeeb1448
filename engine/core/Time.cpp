/*
 * Supplies the computed parts of the frame clock: real time, taken from the engine if there is one
 * and otherwise from a steady clock that starts at the first such call, and a smoothed frame time.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

double Time::realtimeSinceStartup() {
    if (const Engine* engine = Engine::Current()) return engine->Realtime();
    static const auto processStart = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

namespace {
float smoothedUnscaled = -1.0f;  // below 0: no frame yet
}

void Time::SmoothFrame(float cappedUnscaled, float scale) {
    constexpr float kWeight = 0.2f;
    if (smoothedUnscaled < 0.0f || cappedUnscaled == smoothedUnscaled)
        smoothedUnscaled = cappedUnscaled;
    else
        smoothedUnscaled += (cappedUnscaled - smoothedUnscaled) * kWeight;
    // The mean is kept unscaled, so a new scale acts at once: a mean of 0.010 meeting a frame of
    // 0.020 becomes 0.012, and at scale 0.5 this gives 0.006.
    smoothDeltaTime = smoothedUnscaled * scale;
}

void Time::Reset() {
    deltaTime = 0.0f;
    smoothDeltaTime = 0.0f;
    smoothedUnscaled = -1.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    timeScale = 1.0f;
    time = 0.0;
    unscaledTime = 0.0;
    fixedTime = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
