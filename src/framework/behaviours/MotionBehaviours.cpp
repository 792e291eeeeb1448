/*
 * Advances motions, timers and effects, mostly by adding the frame's time step to counters kept in
 * each behaviour. A missing target, body, renderer or particle system is passed over without a
 * message. EnableAtTime works differently: it checks its lists first and then leaves the waiting
 * to a coroutine.
 */
#include "framework/behaviours/MotionBehaviours.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace OrvendaFramework {

void Shake::Start() {
    if (engine::Random::Global().NextFloat() < 0.5f) direction = -direction;
}

void Shake::Update() {
    if (!(elapsed < totalRunTime || totalRunTime < 0.0f)) return;
    const float dt = engine::Time::smoothDeltaTime;
    elapsed += dt;
    phaseTime += dt;
    // The time beyond the limit is dropped, so a leg lasts a whole number of frames: with time 0.1
    // and steps of 0.04 s the turn comes at 0.12 s. The flip happens before the move, so this
    // frame already goes the new way.
    if (phaseTime > time) {
        direction = -direction;
        phaseTime = 0.0f;
    }
    transform().SetPosition(transform().position() + axis * direction * speed * dt);
}

void ConstantShake::Update() {
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(
            {pushLeft ? -engine::Time::smoothDeltaTime : engine::Time::smoothDeltaTime, 0.0f, 0.0f});
    pushLeft = !pushLeft;
}

void ContinousMovement::Update() {
    if (!isRotation) return;
    const float dt = engine::Time::deltaTime;
    // No ramp time means full speed from the start, not an infinite first step.
    if (accelerationTime <= 0.0f)
        ramp = 1.0f;
    else if (ramp < 1.0f)
        ramp += dt / accelerationTime;
    else
        ramp = 1.0f;
    // The last step can overshoot 1. With accelerationTime 2 and frames of 0.5 s, ramp grows by
    // 0.25 and reaches full speed on the fourth frame.
    ramp = std::min(ramp, 1.0f);
    transform().SetLocalEulerAngles(transform().localEulerAngles() + speed * ramp * dt);
}

void ContinousMovement::Reset() {
    transform().SetLocalEulerAngles(engine::Vector3(0.0f));
}

void FollowObject::Awake() {
    // The offset is measured here once. A target assigned later finds offset at its default of
    // zero, and the follower then moves onto the target itself.
    if (objectToFollow) offset = transform().position() - objectToFollow->position();
}

void FollowObject::Update() {
    if (!objectToFollow) return;
    engine::Vector3 p = transform().position();
    const engine::Vector3 f = objectToFollow->position();
    // followAxis holds switches, not weights: 0.5 follows as fully as 1. On an axis set to 0 the
    // object keeps its own coordinate.
    for (int axis = 0; axis < 3; ++axis)
        if (followAxis[axis] != 0.0f) p[axis] = f[axis] + offset[axis];
    transform().SetPosition(p);
}

void Acceleration::CalculateSpeed(float& speed, float target, float rate) {
    // The min and max below stop the change at the target: from 9 towards 10 with a step of 3 the
    // result is 10, not 12.
    const float step = rate * engine::Time::smoothDeltaTime;
    if (target > speed)
        speed = std::min(target, speed + step);
    else if (target < speed)
        speed = std::max(target, speed - step);
}

void EnableAtTime::Awake() {
    if (runOnAwake) StartRunning();
}

namespace {
// Waits add up: times of 1 and 2 switch the target at 1 s and 3 s. The loop checks its index
// against times alone, so it relies on StartRunning having refused lists of different lengths.
engine::Routine RunSteps(EnableAtTime& self) {
    while (self.currentStep < static_cast<int>(self.times.size())) {
        co_await engine::WaitForSeconds{self.times[static_cast<size_t>(self.currentStep)]};
        if (self.target) self.target->SetEnabled(self.enabling[static_cast<size_t>(self.currentStep)]);
        ++self.currentStep;
    }
}
}  // namespace

void EnableAtTime::StartRunning() {
    if (enabling.empty()) {
        engine::Debug::LogError("No data set for EnableAtTime on " + gameObject().name);
        return;
    }
    if (times.size() != enabling.size()) {
        engine::Debug::LogError("The number of times and enable/disable instructions do not match on " +
                                gameObject().name);
        return;
    }
    // A new start runs the whole sequence again, from its first step.
    StopAllCoroutines();
    // The coroutine reads its position from this field, so it must be reset before the start.
    currentStep = 0;
    StartCoroutine(RunSteps(*this));
}

void GlimmerHighlight::Update() {
    if (!glimmering) return;
    elapsed += engine::Time::smoothDeltaTime;
    // With totalTime 2, elapsed 1 gives 0.5 * 1.5 - 0.25 = 0.5, the middle of the sweep.
    if (auto* r = GetComponent<engine::MeshRenderer>())
        r->material().SetFloat("_AnimationTime", (elapsed / totalTime) * 1.5f - 0.25f);
    if (elapsed > totalTime) {
        glimmering = false;
        elapsed = 0.0f;
    }
}

void ParticleReadRotation::Update() {
    auto* system = GetComponent<engine::ParticleSystem>();
    if (system == nullptr) return;
    particleBuffer.resize(static_cast<std::size_t>(system->particleCount()));
    const int read = system->GetParticles(particleBuffer);
    const float heading = transform().eulerAngles().y;
    for (int i = 0; i < read; ++i) particleBuffer[static_cast<std::size_t>(i)].rotation = heading;
    // Only the entries GetParticles filled go back; the buffer may be longer than that.
    system->SetParticles(
        std::span<const engine::Particle>(particleBuffer.data(), static_cast<std::size_t>(read)));
}

float FloatRange::value() const {
    return engine::Random::Global().Range(min, max);
}

}  // namespace OrvendaFramework

void SetFramerate::Start() {
    engine::Application::targetFrameRate = FramesPerSecond;
}
