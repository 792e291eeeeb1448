#pragma once
// Small reusable behaviours a scene attaches to move objects, switch behaviours over time, drive
// a shader sweep or reset positions. Each reads only its own fields.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace OrvendaFramework {

// Moves back and forth along axis, reversing every `time` seconds, for totalRunTime seconds
// (negative: forever; 0: still until RunForTime). Half the shakers start the other way.
class Shake : public engine::Cloneable<Shake> {
public:
    engine::Vector3 axis{0.0f};
    float speed = 0.0f;
    float time = 0.0f;
    float totalRunTime = 0.0f;
    void Start() override;
    void Update() override;
    void RunForTime(float seconds) {
        totalRunTime = seconds;
        elapsed = 0.0f;
    }
    float direction = 1.0f;
    float phaseTime = 0.0f;
    float elapsed = 0.0f;
};

// Pushes the body on its object along x, alternating sides each frame (+x first).
class ConstantShake : public engine::Cloneable<ConstantShake> {
public:
    void Update() override;
    bool pushLeft = false;
};

// Turns the object by speed (degrees per second per axis), ramping up over accelerationTime
// (0: full speed at once). Only rotation: with isRotation cleared it does nothing.
class ContinousMovement : public engine::Cloneable<ContinousMovement> {
public:
    float accelerationTime = 0.0f;
    engine::Vector3 speed{0.0f};
    bool isRotation = false;
    void Update() override;
    void Reset();
    float ramp = 0.0f;
};

// Follows another transform on the axes set in followAxis, keeping the starting offset.
class FollowObject : public engine::Cloneable<FollowObject> {
public:
    engine::Transform* objectToFollow = nullptr;
    engine::Vector3 followAxis{1.0f};
    void Awake() override;
    void Update() override;
    engine::Vector3 offset{0.0f};
};

// A speed that moves towards a target by `acceleration` per second when its user asks.
class Acceleration : public engine::Cloneable<Acceleration> {
public:
    float acceleration = 0.0f;
    float maxSpeed = 0.0f;
    float speed = 0.0f;
    float targetSpeed = 0.0f;
    void Awake() override { targetSpeed = maxSpeed; }
    void SetNewTargetSpeed(float fraction) { targetSpeed = maxSpeed * fraction; }
    void CalculateSpeed() { CalculateSpeed(speed, targetSpeed, acceleration); }
    static void CalculateSpeed(float& speed, float target, float rate);
    void Reset() { speed = 0.0f; }
};

// Enables or disables `target` in steps: step k waits times[k] seconds after the step before,
// then sets enabled to enabling[k]. StartRunning starts over from the first step.
class EnableAtTime : public engine::Cloneable<EnableAtTime> {
public:
    bool runOnAwake = false;
    engine::Component* target = nullptr;
    std::vector<bool> enabling;
    std::vector<float> times;
    int currentStep = 0;
    void Awake() override;
    void StartRunning();
};

// One sweep of the renderer material's "_AnimationTime" from -0.25 to 1.25 over totalTime.
class GlimmerHighlight : public engine::Cloneable<GlimmerHighlight> {
public:
    float totalTime = 1.0f;
    float restartDelay = 0.0f;
    bool glimmering = false;
    float elapsed = 0.0f;
    void Glimmer() { glimmering = true; }
    void Update() override;
};

// Turns every live particle of the particle system on its object to the object's heading (its
// turn about the vertical axis, degrees), each frame.
class ParticleReadRotation : public engine::Cloneable<ParticleReadRotation> {
public:
    void Update() override;

private:
    std::vector<engine::Particle> particleBuffer;
};

class SetToZero : public engine::Cloneable<SetToZero> {
public:
    void Start() override { transform().SetLocalPosition(engine::Vector3(0.0f)); }
};

class SetToPosition : public engine::Cloneable<SetToPosition> {
public:
    engine::Vector3 position{0.0f};
    void Start() override { transform().SetLocalPosition(position); }
};

// A range whose value is a new uniform random number on every read.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    float value() const;
};

}  // namespace OrvendaFramework

// Asks the engine for 60 frames a second when it starts.
class SetFramerate : public engine::Cloneable<SetFramerate> {
public:
    static constexpr int FramesPerSecond = 60;
    void Start() override;
};
