/*
 * Drives the game frame by frame and keeps the global Time and Application state in step with it.
 * Run, RunFrames and Step share Frame, which reads the clock, reaches components through Lifecycle
 * and calls systems and the backend directly, then handles destroys, scene loads and quitting. A
 * fake clock is advanced before the frame; with a real one Pace sleeps after it, except in Step.
 * Once FinishQuit sets hasStopped, none of the three runs another frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::atomic<Engine*> current{nullptr};
// Fixed steps are counted with a little slack so that 0.1 s of 0.02 s steps is 5 steps, not 4
// and a remainder.
constexpr double FixedStepSlack = 1e-9;
}  // namespace

double SteadyClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Engine::Engine(EngineOptions engineOptions) : options(engineOptions) {
    if (current.load()) Debug::LogWarning("Engine: a second engine replaces the first as the current one");
    if (options.fakeClock) {
        fake = std::make_unique<FakeClock>();
        activeClock = fake.get();
    } else {
        steady = std::make_unique<SteadyClock>();
        activeClock = steady.get();
    }
    startTime = activeClock->Now();
    lastFrameTime = startTime;
    Time::Reset();
    Application::playing = true;
    Application::quitting = false;
    Application::focused = true;
    Application::targetFrameRate = -1;
    current = this;
}

Engine::~Engine() {
    // Scene objects go first, before playing and the current pointer are reset, so code that runs
    // during their destruction still finds both.
    SceneManager::UnloadAll();
    Application::playing = false;
    Engine* self = this;
    // Clears the pointer only if it still names this engine; one that was replaced must not wipe
    // out its successor.
    current.compare_exchange_strong(self, nullptr);
}

Engine* Engine::Current() {
    return current.load();
}

void Engine::SetBackend(PlatformBackend* platform) {
    backend = platform ? platform : &nullBackend;
}

void Engine::AddSystem(EngineSystem& system) {
    // A system listed twice would run twice per frame, so a repeat is ignored and keeps its first
    // place in the order.
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) systems.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems, &system);
}

std::int64_t Engine::RunFrames(std::int64_t n) {
    std::int64_t ran = 0;
    while (ran < n && !hasStopped) {
        if (fake) fake->Advance(options.fakeFrameTime);
        Frame();
        Pace();
        ++ran;
    }
    return ran;
}

void Engine::Run() {
    while (!hasStopped) {
        if (fake) fake->Advance(options.fakeFrameTime);
        Frame();
        Pace();
    }
}

void Engine::Step(double dt) {
    if (hasStopped) return;
    // A negative dt counts as zero, so the fake clock does not run backwards.
    if (fake) fake->Advance(std::max(0.0, dt));
    Frame();
}

void Engine::Frame() {
    inFrame = true;
    const double now = activeClock->Now();
    const auto unscaled = static_cast<float>(std::max(0.0, now - lastFrameTime));
    lastFrameTime = now;
    const float scale = std::max(0.0f, Time::timeScale);
    Time::unscaledDeltaTime = unscaled;
    Time::unscaledTime += unscaled;
    // The cap comes before the scale: with a maximum of 0.1, a 0.5 s hitch at scale 2 gives 0.2,
    // while unscaledDeltaTime keeps the full 0.5.
    Time::deltaTime = std::min(unscaled, Time::maximumDeltaTime) * scale;
    Time::SmoothFrame(std::min(unscaled, Time::maximumDeltaTime), scale);
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    backend->PollEvents();
    for (EngineSystem* system : systems) system->EarlyUpdate();
    Lifecycle::RunStarts();

    // The floor lets the loop below end even when fixedDeltaTime is zero or negative.
    const double step = std::max(1e-4, static_cast<double>(Time::fixedDeltaTime));
    fixedAccumulator += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // Starting from an empty accumulator, a 0.05 s frame with 0.02 s steps runs two steps and
    // carries 0.01 over to the next frame.
    while (fixedAccumulator + FixedStepSlack >= step) {
        fixedAccumulator -= step;
        Time::inFixedTimeStep = true;
        Time::fixedTime += step;
        // Code that reads deltaTime in a fixed step sees the step length; the frame's value is put
        // back after the loop.
        Time::deltaTime = static_cast<float>(step);
        Lifecycle::ForEachRunning("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        for (EngineSystem* system : systems) system->FixedStep(static_cast<float>(step));
        Time::inFixedTimeStep = false;
    }
    // The slack can let the last step take slightly more than was there, which leaves a tiny
    // negative remainder.
    fixedAccumulator = std::max(0.0, fixedAccumulator);
    Time::deltaTime = frameDelta;

    Lifecycle::ForEachRunning("Update", [](Component& c) { c.Update(); });
    Lifecycle::AdvanceRoutines(detail::RoutinePhase::Update);
    Lifecycle::ForEachRunning("LateUpdate", [](Component& c) { c.LateUpdate(); });
    for (EngineSystem* system : systems) system->PostLateUpdate();

    backend->BeginFrame();
    backend->Render();
    Lifecycle::ForEachRunning("OnGUI", [](Component& c) { c.OnGUI(); });
    backend->EndFrame();
    Lifecycle::AdvanceRoutines(detail::RoutinePhase::EndOfFrame);
    backend->Present();

    Lifecycle::ProcessDestroys(Time::time);
    // The pending load comes after the frame's hooks, drawing and destroys, with insideFrame()
    // already false.
    inFrame = false;
    SceneManager::RunPendingLoad();
    Lifecycle::Compact();

    // Checked only here, so a quit requested mid-frame lets the rest of that frame run, and
    // RunFrames counts it.
    if (Application::quitting) FinishQuit();
}

void Engine::Pace() {
    // A fake clock moves only when told: there is nothing to wait for.
    if (fake || hasStopped) return;
    const double wait = pacer.Next(activeClock->Now(), Application::targetFrameRate.load());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void Engine::FinishQuit() {
    // The hooks run before Save, so preferences they change are included, and while playing is
    // still true.
    Lifecycle::ForEachAwake("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    PlayerPrefs::Save();
    Application::playing = false;
    hasStopped = true;
}

void Engine::DispatchFocus(bool hasFocus) {
    Lifecycle::ForEachAwake("OnApplicationFocus",
                            [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::DispatchPause(bool paused) {
    Lifecycle::ForEachAwake("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
