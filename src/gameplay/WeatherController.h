#pragma once
// The weather service: showers come and go on a timer; while one lasts the loaded ground
// chunks show their rain or snow, and a while after it starts the cold ground gets its snow
// caps. Owns the pooled effect objects (one pool per kind) the chunks play, made with the look
// of assets/weather.json. Main thread only; reached through Instance.
#include <array>
#include <cstdint>

#include "base/ObjectPool.h"
#include "base/PoolableObject.h"
#include "blocks/SoundKind.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Random.h"
#include "gameplay/WeatherTable.h"
#include "streaming/WeatherEffects.h"
#include "world/WeatherKind.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Chunk;

// One pooled effect object: its kind and its particles.
class WeatherEffect : public PoolableObject {
public:
    WeatherKind kind = WeatherKind::None;
    engine::ParticleSystem* particles = nullptr;
};

class WeatherController : public engine::Component, public WeatherEffects {
public:
    static inline WeatherController* Instance = nullptr;
    static constexpr std::int32_t EffectPoolCapacity = 32;

    // Seconds of dry time left (scaled by the rainfall factor); at most 0 while it rains.
    float nextRainingTime = 5.0f;
    // Strength of the running shower; multiplies every chunk's emission.
    float currentIntensity = 1.0f;
    // Authored shower rhythm (seconds) and strength; each drawn as min + (max - min) x curve(u).
    float minShowerLength = 60.0f;
    float maxShowerLength = 180.0f;
    float minDryLength = 120.0f;
    float maxDryLength = 480.0f;
    float minIntensity = 0.5f;
    float maxIntensity = 1.0f;
    engine::AnimationCurve rainingDurationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve timeBetweenShowersCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve intensityCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Seconds into a shower at which the snow caps are placed.
    float snowCapDelay = 10.0f;
    SoundKind rainingIndoorSound = SoundKind::RainingInside;
    SoundKind rainingOutdoorSound = SoundKind::RainingOutside;

    // Rainfall under the player / 40: dry time runs this much faster, showers this much slower.
    float rainingTimeModifier = 1.0f;
    // Shower seconds left, seconds until the caps, and the rain sound now playing.
    float rainTimeLeft = 0.0f;
    float snowCapTimer = 0.0f;
    SoundKind currentRainSound = SoundKind::None;

    WeatherTable table;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsRaining() const override { return nextRainingTime <= 0.0f; }
    float CurrentIntensity() const override { return currentIntensity; }
    // The next frame starts a shower (unless the rainfall factor is 0).
    void StartRaining() { nextRainingTime = 0.00001f; }
    // Moves the shower clock on by dt seconds: starts, caps and ends showers through the chunk
    // manager. Update does it with the frame time once the player has spawned.
    void Advance(float dt);
    void BeginShower();
    void EndShower();
    // The rainfall factor of the player's column, when the player's chunk has its rainfall.
    void UpdateRainfallFactor();
    // None outside raining chunks; indoors when the column's ground is above the player.
    SoundKind ChooseRainSound() const;

    // A free effect of that kind (or a new one) under parent, stopped, with its kind's authored
    // look; null for a kind without particles.
    engine::ParticleSystem* SpawnWeatherEffect(WeatherKind kind, engine::Transform* parent) override;
    // Gives an effect back to its pool (stopped, hidden).
    void ReleaseWeatherEffect(engine::ParticleSystem& effect) override;
    // Puts the effect over the middle of the chunk, above the top of the terrain.
    void PlaceOverChunk(engine::ParticleSystem& effect, const Chunk& chunk) const override;
    void WriteShowerReport(nlohmann::json& weather) const override;
    std::int32_t EffectsInUse(WeatherKind kind) const;

private:
    WeatherEffect* CreateEffect(WeatherKind kind);
    void ApplyLook(engine::ParticleSystem& particles, WeatherKind kind) const;
    ObjectPool<WeatherEffect>* PoolFor(WeatherKind kind);

    std::array<ObjectPool<WeatherEffect>, WeatherTable::KindCount> effectsPool;
    engine::Random random{0x5eed};
    float Draw(float min, float max, const engine::AnimationCurve& curve);
    void PlayRainSound(SoundKind sound);
};

}  // namespace Kestrovan
