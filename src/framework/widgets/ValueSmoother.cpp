/*
 * Advances one stored SmoothState per key; current and fixed are read only when a key is first
 * seen.
 */
#include "framework/widgets/ValueSmoother.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace OrvendaFramework {

float SmoothState::Step(float target, float duration) {
    float a = engine::Time::deltaTime / duration;
    // With time stopped, a state that asks for it still moves by a sixtieth of a second.
    if (a < 0.001f && fixedStepWhenPaused) a = (1.0f / 60.0f) / duration;
    if (target != targetValue) {
        // Must run before targetValue changes: 40 percent of the way from 0 to 10, a new target
        // restarts from 4.
        startValue = startValue + (targetValue - startValue) * std::min(progress, 1.0f);
        progress = 0.0f;
        targetValue = target;
    }
    progress += a;
    return startValue + (targetValue - startValue) * std::min(progress, 1.0f);
}

float ValueSmoother::SmoothTowards(float current, float target, float duration, bool fixed,
                                   std::int64_t key) {
    auto it = states.find(key);
    if (it == states.end()) it = states.emplace(key, SmoothState{current, target, 0.0f, fixed}).first;
    return it->second.Step(target, duration);
}

}  // namespace OrvendaFramework
