#pragma once
// Frame timing, written by the frame loop (Engine) and read on the main thread. During
// FixedUpdate, deltaTime is the fixed step.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled, capped at maximumDeltaTime before scaling; equals fixedDeltaTime inside FixedUpdate.
    static inline float deltaTime = 0.0f;
    // deltaTime smoothed over the last frames (an exponential mean of the capped real frame
    // time, then scaled), so one slow frame does not jolt what eases by it. A steady frame rate
    // gives exactly deltaTime; a time scale of 0 gives 0 at once.
    static inline float smoothDeltaTime = 0.0f;
    // Real frame time, not scaled.
    static inline float unscaledDeltaTime = 0.0f;
    // Physics step length in seconds.
    static inline float fixedDeltaTime = 0.02f;
    // Longest frame the scaled clock and the fixed steps will account for (a stall does not turn
    // into a burst of fixed steps).
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    // 0 pauses scaled time and the fixed steps; values below 0 are treated as 0.
    static inline float timeScale = 1.0f;
    // Scaled seconds since the loop began (at the start of this frame).
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    // Scaled time of the current fixed step.
    static inline double fixedTime = 0.0;
    // Frames begun so far; the first frame sees 1.
    static inline std::int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Real seconds since the engine started, read from the loop's clock now (a fake clock in tests).
    static double realtimeSinceStartup();
    // Folds this frame's capped real time into smoothDeltaTime (the frame loop's job).
    static void SmoothFrame(float cappedUnscaled, float scale);

    // Back to the start values (a new Engine does this).
    static void Reset();
};

}  // namespace engine
