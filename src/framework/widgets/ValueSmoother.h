#pragma once
// Per-key linear easing: a value moves from where it stood to its target in `duration` seconds,
// restarting from the point reached whenever the target changes. States live for the run.
#include <cstdint>
#include <unordered_map>

namespace OrvendaFramework {

struct SmoothState {
    float startValue = 0.0f;
    float targetValue = 0.0f;
    float progress = 0.0f;
    bool fixedStepWhenPaused = false;
    // One frame's step towards target.
    float Step(float target, float duration);
};

class ValueSmoother {
public:
    static inline std::unordered_map<std::int64_t, SmoothState> states;
    static float SmoothTowards(float current, float target, float duration, std::int64_t key) {
        return SmoothTowards(current, target, duration, false, key);
    }
    static float SmoothTowards(float current, float target, float duration, bool fixedStepWhenPaused,
                               std::int64_t key);
};

}  // namespace OrvendaFramework
