#pragma once
// The frame loop. Each frame, in order:
//   clock tick and Time; backend PollEvents; systems EarlyUpdate; wake and Start new components;
//   fixed steps for the accumulated scaled time (FixedUpdate, then systems FixedStep each);
//   Update; routines; LateUpdate; systems PostLateUpdate; backend BeginFrame and Render; OnGUI;
//   backend EndFrame; end-of-frame routines; backend Present; deferred destroys and scene loads;
//   on a quit request: OnApplicationQuit to every component, preferences saved, the loop stops.
// Run and RunFrames then wait out the frame's period when Application::targetFrameRate is set.
// There is one Engine at a time; destroying it destroys every scene object.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FramePacer.h"

namespace engine {

// The window, drawing and event pump. The render layer implements it; the null backend does
// nothing, for headless runs and tests.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    // Window and input events; may call Application::NotifyFocusChanged/NotifyPauseChanged/Quit.
    virtual void PollEvents() {}
    virtual void BeginFrame() {}
    // Draws the scene (after LateUpdate).
    virtual void Render() {}
    // After OnGUI (immediate-mode text is drawn by then).
    virtual void EndFrame() {}
    // After the end-of-frame routines (screenshots are taken there).
    virtual void Present() {}
};

class NullBackend final : public PlatformBackend {};

// Engine services that run at fixed points of the frame (input, physics, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After events are pumped, before any component hook of the frame.
    virtual void EarlyUpdate() {}
    // After each FixedUpdate pass, with the fixed step length.
    virtual void FixedStep(float /*step*/) {}
    // After LateUpdate, before drawing.
    virtual void PostLateUpdate() {}
};

// Seconds from an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() const override;
};

// Moves only when told to. Worker threads may read it (realtimeSinceStartup) while a test
// advances it, hence the atomic.
class FakeClock final : public Clock {
public:
    double Now() const override { return now.load(std::memory_order_relaxed); }
    void Advance(double seconds) {
        now.store(now.load(std::memory_order_relaxed) + seconds, std::memory_order_relaxed);
    }

private:
    std::atomic<double> now{0.0};
};

struct EngineOptions {
    // Tests: time moves only by Step(dt), or by fakeFrameTime per frame in RunFrames.
    bool fakeClock = false;
    double fakeFrameTime = 1.0 / 60.0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or null.
    static Engine* Current();

    // Not owned; null restores the null backend.
    void SetBackend(PlatformBackend* backend);
    // Not owned; run in the order added.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // Runs up to n frames, fewer if the application quits; returns the number run.
    std::int64_t RunFrames(std::int64_t n);
    // Runs until the application quits.
    void Run();
    // One frame after moving the fake clock by dt seconds (with a real clock, dt is ignored).
    void Step(double dt);

    bool stopped() const { return hasStopped; }
    bool insideFrame() const { return inFrame; }
    const Clock& clock() const { return *activeClock; }
    // Null with a real clock.
    FakeClock* fakeClock() { return fake.get(); }
    // Seconds on the loop's clock since the engine was made.
    double Realtime() const { return activeClock->Now() - startTime; }

    // Every component whose Awake ran gets the call (Application forwards here).
    void DispatchFocus(bool hasFocus);
    void DispatchPause(bool paused);

private:
    void Frame();
    // Waits out the rest of the frame's period under Application::targetFrameRate (real clock).
    void Pace();
    void FinishQuit();

    EngineOptions options;
    std::unique_ptr<FakeClock> fake;
    std::unique_ptr<SteadyClock> steady;
    const Clock* activeClock = nullptr;
    FramePacer pacer;
    NullBackend nullBackend;
    PlatformBackend* backend = &nullBackend;
    std::vector<EngineSystem*> systems;
    double startTime = 0.0;
    double lastFrameTime = 0.0;
    double fixedAccumulator = 0.0;
    bool firstFrame = true;
    bool inFrame = false;
    bool hasStopped = false;
};

}  // namespace engine
