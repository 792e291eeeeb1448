/*
 * Runs a CPU particle simulation, one step per LateUpdate. Simulate moves and ages the living
 * particles, removes the expired ones, and then emits new ones while playing. Emission draws its
 * numbers from a seeded generator, so the same seed and the same steps give the same particles.
 * Enabled systems are listed in a static registry, and QuadCorners works out the four corners to
 * draw for one particle.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
}  // namespace

// Copies the settings only: the clone starts without particles, is not playing, and begins its
// random sequence from the seed.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable<ParticleSystem>(o),
      rateOverTime(o.rateOverTime),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      lengthScale(o.lengthScale),
      coneAngle(o.coneAngle),
      emitBoxExtents(o.emitBoxExtents),
      playOnAwake(o.playOnAwake),
      loop(o.loop),
      duration(o.duration),
      material(o.material),
      randomSeed(o.randomSeed),
      random_(o.randomSeed) {}

void ParticleSystem::Awake() {
    // Seeding again lets a randomSeed changed since construction take effect.
    random_.SetSeed(randomSeed);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play while already playing does not restart the duration.
    if (!playing_) playTime_ = 0.0f;
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Drops the fraction of a particle still owed, so a later Play starts from zero. Without
    // clear, living particles keep moving until they expire.
    emitDebt_ = 0.0f;
    if (clear) particles_.clear();
}

Vector3 ParticleSystem::EmitDirection() {
    // Uniform over the spherical cap of half-angle coneAngle around +z, then into world space.
    float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Equal steps in z cover equal areas of a sphere, so a uniform z gives an even spread. Angle 0
    // gives z = 1, straight ahead; 90 gives z from 0 to 1, a half sphere; 180 the whole sphere.
    float z = 1.0f - random_.NextFloat() * (1.0f - cosMax);
    float phi = random_.NextFloat() * 6.2831853f;
    // Rounding can push 1 - z * z just below zero, and the root would then be NaN.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 local(r * std::cos(phi), r * std::sin(phi), z);
    return transform().rotation() * local;
}

void ParticleSystem::Emit(int count) {
    // With 95 of 100 particles alive, Emit(20) adds 5. A negative count adds none.
    int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        if (emitBoxExtents != Vector3(0.0f)) {
            const Vector3 t(random_.NextFloat(), random_.NextFloat(), random_.NextFloat());
            // Maps 0..1 to -1..1 on each axis. The offset follows the world axes; the object's
            // rotation turns only the direction.
            p.position += (t * 2.0f - 1.0f) * emitBoxExtents;
        }
        p.velocity = EmitDirection() * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = std::max(1e-3f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so places freed in this step can be filled in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    if (!loop && playTime_ > duration) {
        playing_ = false;
        return;
    }
    // Carries fractions over: rate 10 with steps of 0.25 owes 2.5, emits 2 and keeps 0.5, then
    // owes 3 and emits 3. Particles refused for lack of room are not owed later.
    emitDebt_ += std::max(0.0f, rateOverTime) * dt;
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::OnEnable() {
    Registry().push_back(this);
}

void ParticleSystem::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Registry();
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    // A negative maxParticles counts as zero; surplus input is cut from the end.
    const std::size_t n = std::min(in.size(), static_cast<std::size_t>(std::max(maxParticles, 0)));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

std::array<Vector3, 4> ParticleSystem::QuadCorners(const Particle& p, float lengthScale, const Vector3& right,
                                                   const Vector3& up, const Vector3& viewPosition) {
    Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    const float speed = glm::length(p.velocity);
    bool streak = false;
    if (lengthScale > 0.0f && speed > 1e-4f) {
        // Long along the motion, p.size wide across it as the camera sees it.
        const Vector3 along = p.velocity / speed;
        // Perpendicular to both the motion and the line of sight. It shrinks to nothing when the
        // particle flies straight at or away from the camera, and the plain quad is used then.
        const Vector3 across = glm::cross(along, p.position - viewPosition);
        const float acrossLength = glm::length(across);
        if (acrossLength > 1e-4f) {
            // Size 0.1 at speed 10 with lengthScale 0.05 gives a streak 0.6 long, 0.3 to either
            // side.
            u = along * ((p.size + speed * lengthScale) * 0.5f);
            r = across * (p.size * 0.5f / acrossLength);
            streak = true;
        }
    }
    if (!streak && p.rotation != 0.0f) {
        // Clockwise as the camera sees it, as a positive turn about the view axis.
        const float radians = glm::radians(p.rotation);
        const float c = std::cos(radians), s = std::sin(radians);
        // Held apart because the next line still needs the old r. At 90 degrees up becomes right
        // and right becomes down.
        const Vector3 turnedRight = r * c - u * s;
        u = r * s + u * c;
        r = turnedRight;
    }
    return {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
}

}  // namespace engine
