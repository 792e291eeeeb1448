#pragma once
// What the streamed chunks need of the weather: the effect each ground chunk carries and whether a
// shower runs. The weather above registers itself as Current; with none, chunks show no weather.
// Main thread only.
#include <nlohmann/json_fwd.hpp>

#include "world/WeatherKind.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Chunk;

class WeatherEffects {
public:
    static inline WeatherEffects* Current = nullptr;

    virtual bool IsRaining() const = 0;
    // Strength of the running shower; multiplies every chunk's emission.
    virtual float CurrentIntensity() const = 0;
    // A free effect of that kind (or a new one) under parent, stopped; null for a kind without
    // particles.
    virtual engine::ParticleSystem* SpawnWeatherEffect(WeatherKind kind, engine::Transform* parent) = 0;
    virtual void ReleaseWeatherEffect(engine::ParticleSystem& effect) = 0;
    // Puts the effect over the middle of the chunk, above the top of the terrain.
    virtual void PlaceOverChunk(engine::ParticleSystem& effect, const Chunk& chunk) const = 0;
    // The shower's own figures for the run report's "weather" section.
    virtual void WriteShowerReport(nlohmann::json& weather) const = 0;

protected:
    WeatherEffects() = default;
    ~WeatherEffects() = default;
};

}  // namespace Kestrovan
