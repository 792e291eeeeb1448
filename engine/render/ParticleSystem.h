#pragma once
// Simple CPU particles in world space: emitted from the object's position into a cone around
// its forward (or all directions), moved by speed and gravity, drawn as camera-facing quads.
// Simulated in LateUpdate with the scaled frame time.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color = Color::white;
    float size = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
    // Degrees a camera-facing square is turned about the view axis (streaks follow their motion).
    float rotation = 0.0f;
};

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    float rateOverTime = 10.0f;  // particles per second while playing
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    Color startColor = Color::white;
    // Multiplies (0, -9.81, 0).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    // Drawn stretched along the motion, size + speed x lengthScale long (rain streaks); 0 draws
    // camera-facing squares.
    float lengthScale = 0.0f;
    // Half-angle of the emission cone around forward, degrees; 180 emits all around.
    float coneAngle = 25.0f;
    // Half-size, on the world axes, of the box around the object's position that particles
    // start in; zero emits from the position itself.
    Vector3 emitBoxExtents{0.0f};
    bool playOnAwake = true;
    bool loop = true;
    // Seconds of emission for a system that does not loop.
    float duration = 5.0f;
    std::shared_ptr<Material> material;
    std::int64_t randomSeed = 0;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    void Play();
    // Stops emitting; live particles run out their lifetime (or vanish with clear).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Moves the system on by dt seconds (the component does this each frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_; }
    // Live particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // Copies the live particles into out, as many as fit; how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // The live particles become the given ones (at most maxParticles).
    void SetParticles(std::span<const Particle> in);

    // The four corners of a particle's quad for a view with the given right and up axes:
    // a square of its size turned by its rotation, or a streak along its motion when
    // lengthScale is above 0. Order: bottom left, top left, top right, bottom right.
    static std::array<Vector3, 4> QuadCorners(const Particle& p, float lengthScale, const Vector3& right,
                                              const Vector3& up, const Vector3& viewPosition);

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<ParticleSystem*>& All();

private:
    Vector3 EmitDirection();
    std::vector<Particle> particles_;
    Random random_;
    float emitDebt_ = 0.0f;
    float playTime_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
