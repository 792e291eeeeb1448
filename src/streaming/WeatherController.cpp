/*
 * Alternates dry spells and showers on one timer and lends pooled particle effects to chunks while
 * it rains or snows. Advance drives the cycle: a shower's start, its snow caps and its end each go
 * to ChunkManager, which passes them on to the loaded chunks. A chunk then spawns an effect here,
 * has it placed above itself, scales its rate and plays it.
 */
#include "streaming/WeatherController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

bool HasParticles(WeatherKind kind) {
    return kind == WeatherKind::Raining || kind == WeatherKind::Snowing;
}

const char* KindName(WeatherKind kind) {
    return kind == WeatherKind::Raining ? "Rain" : "Snow";
}

}  // namespace

void WeatherController::Awake() {
    Instance = this;
    table = WeatherTable::LoadDefault();
    for (auto& pool : effectsPool) {
        // The first callback quiets an effect as it goes back to the pool, the second wakes it
        // when it is lent again.
        pool.Initialise(EffectPoolCapacity,
                        [](WeatherEffect& effect) {
                            if (effect.particles != nullptr) effect.particles->Stop(true);
                            PoolableObject::DeactivateWhenFree(effect);
                        },
                        [](WeatherEffect& effect) { PoolableObject::ActivateWhenReused(effect); });
    }
}

void WeatherController::Update() {
    Advance(engine::Time::deltaTime);
}

void WeatherController::OnDestroy() {
    // A controller that woke later keeps its place as Instance.
    if (Instance == this) Instance = nullptr;
}

void WeatherController::Advance(float dt) {
    if (dt <= 0.0f) return;
    if (!IsRaining()) {
        nextRainingTime -= dt;
        if (IsRaining()) BeginShower();
        return;
    }
    showerTime += dt;
    // Tested before the end of the shower, so one long step that passes both times still places
    // the caps. With a delay of 20 and a length of 15, short steps end the shower with no caps.
    if (!capsPlaced && showerTime >= snowCapDelay) {
        capsPlaced = true;
        if (ChunkManager::Instance != nullptr) ChunkManager::Instance->PlaceSnowCaps();
    }
    if (showerTime >= showerLength) EndShower();
}

void WeatherController::BeginShower() {
    nextRainingTime = 0.0f;
    showerTime = 0.0f;
    capsPlaced = false;
    // The inner max guards against reversed limits: 60 and 30 draw from 60 to 60.
    showerLength = random.Range(minShowerLength, std::max(minShowerLength, maxShowerLength));
    currentIntensity = random.Range(minIntensity, std::max(minIntensity, maxIntensity));
    // Last, because chunks read the current intensity while they start their effects.
    if (ChunkManager::Instance != nullptr) ChunkManager::Instance->StartRaining();
}

void WeatherController::EndShower() {
    // Never exactly 0: that would read as still raining.
    nextRainingTime = std::max(0.001f, random.Range(minDryLength, std::max(minDryLength, maxDryLength)));
    // Chunks only stop their effects and keep hold of them, so the next shower can play the same
    // ones.
    if (ChunkManager::Instance != nullptr) ChunkManager::Instance->StopRaining();
}

ObjectPool<WeatherEffect>* WeatherController::PoolFor(WeatherKind kind) {
    // The kind is the pool's index, so kinds without particles must be turned away before the
    // cast.
    return HasParticles(kind) ? &effectsPool[static_cast<std::size_t>(kind)] : nullptr;
}

WeatherEffect* WeatherController::CreateEffect(WeatherKind kind) {
    auto& object = engine::GameObject::Create(fmt::format("{} Effect", KindName(kind)));
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    // Stays silent until the chunk has placed it and set its rate.
    particles.playOnAwake = false;
    particles.Stop(true);
    auto& effect = object.AddComponent<WeatherEffect>();
    effect.kind = kind;
    effect.particles = &particles;
    return &effect;
}

void WeatherController::ApplyLook(engine::ParticleSystem& particles, WeatherKind kind) const {
    const WeatherParticles& look = table.For(kind);
    // The chunk reads this back as its base rate and multiplies it by the intensities. Without the
    // reset, a rate of 100 halved to 50 would be halved again to 25 on reuse.
    particles.rateOverTime = look.rateOverTime;
    particles.startLifetime = look.startLifetime;
    particles.startSpeed = look.startSpeed;
    particles.startSize = look.startSize;
    particles.startColor = look.colour;
    particles.gravityModifier = look.gravityModifier;
    particles.maxParticles = look.maxParticles;
    particles.coneAngle = look.coneAngle;
    particles.emitBoxExtents = engine::Vector3(look.spread, 0.0f, look.spread);
    particles.loop = true;
}

engine::ParticleSystem* WeatherController::SpawnWeatherEffect(WeatherKind kind, engine::Transform* parent) {
    ObjectPool<WeatherEffect>* pool = PoolFor(kind);
    if (pool == nullptr) return nullptr;
    WeatherEffect* effect = pool->Get([this, kind] { return CreateEffect(kind); });
    if (effect == nullptr || effect->particles == nullptr) return nullptr;
    effect->transform().SetParent(parent);
    // Emission points straight down.
    effect->transform().SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    // A reused effect may carry another chunk's rate: every chunk starts from the authored look.
    ApplyLook(*effect->particles, kind);
    effect->particles->Stop(true);
    return effect->particles;
}

void WeatherController::ReleaseWeatherEffect(engine::ParticleSystem& particles) {
    WeatherEffect* effect = particles.GetComponent<WeatherEffect>();
    // Particles without a WeatherEffect belong to no pool here and are left alone.
    if (effect == nullptr) return;
    if (ObjectPool<WeatherEffect>* pool = PoolFor(effect->kind)) pool->Release(*effect);
}

void WeatherController::PlaceOverChunk(engine::ParticleSystem& particles, const Chunk& chunk) const {
    WeatherKind kind = WeatherKind::Raining;
    if (const WeatherEffect* effect = particles.GetComponent<WeatherEffect>()) kind = effect->kind;
    const WorldSettings* settings = WorldSettings::Instance;
    const float terrainTop =
        settings != nullptr ? static_cast<float>(settings->seaLevel + settings->maxTerrainHeight) : 98.0f;
    const float half = static_cast<float>(ChunkRegistry::chunkWidth) * 0.5f;
    // Centred on the chunk and raised above the highest terrain: with indexX 32 and a width of 16,
    // x is 40.
    particles.transform().SetPosition(
        engine::Vector3(static_cast<float>(chunk.indexX) + half, terrainTop + table.For(kind).height,
                        static_cast<float>(chunk.indexZ) + half));
}

std::int32_t WeatherController::EffectsInUse(WeatherKind kind) const {
    return HasParticles(kind) ? effectsPool[static_cast<std::size_t>(kind)].CountInUse() : 0;
}

}  // namespace Kestrovan
