/*
 * Runs one shower clock and the effects that go with it. Update feeds frame time to Advance, which
 * counts down nextRainingTime while dry and rainTimeLeft while wet, and calls BeginShower or
 * EndShower at the change. The sign of nextRainingTime is the whole wet or dry state, so code that
 * sets it also decides whether it rains. Both clocks are scaled by the rainfall under the player.
 * Separately, chunks borrow particle effects from a pool per kind, place them and hand them back.
 */
#include "gameplay/WeatherController.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "audio/AudioDatabase.h"
#include "base/ChunkMaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/SnowCaps.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// Guards the pool index and the names below: PoolFor and EffectsInUse must ask this first, and
// KindName calls everything but rain "Snow".
bool HasParticles(WeatherKind kind) {
    return kind == WeatherKind::Raining || kind == WeatherKind::Snowing;
}

const char* KindName(WeatherKind kind) {
    return kind == WeatherKind::Raining ? "Rain" : "Snow";
}

}  // namespace

void WeatherController::Awake() {
    Instance = this;
    Current = this;
    table = WeatherTable::LoadDefault();
    // The floor keeps the timer above 0, since IsRaining reads 0 as raining; the world therefore
    // starts dry.
    nextRainingTime = std::max(0.001f, Draw(minDryLength, maxDryLength, timeBetweenShowersCurve));
    for (auto& pool : effectsPool) {
        pool.Initialise(
            EffectPoolCapacity,
            [](WeatherEffect& effect) {
                // Particles are stopped before the object is deactivated, so a reused effect does
                // not come back with old drops.
                if (effect.particles != nullptr) effect.particles->Stop(true);
                PoolableObject::DeactivateWhenFree(effect);
            },
            [](WeatherEffect& effect) { PoolableObject::ActivateWhenReused(effect); });
    }
}

void WeatherController::Update() {
    // The clock stands still until the player has spawned.
    if (GameData::Instance == nullptr || !GameData::Instance->playerSpawned) return;
    Advance(engine::Time::deltaTime);
}

void WeatherController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Current == this) Current = nullptr;
}

// Maps a uniform draw through the curve onto min to max. With the default linear curve, a draw of
// 0.25 for the dry time gives 120 + 360 x 0.25 = 210 seconds. Clamping keeps the result in range
// even if a curve overshoots 0 or 1.
float WeatherController::Draw(float min, float max, const engine::AnimationCurve& curve) {
    return min + (max - min) * engine::Mathf::Clamp01(curve.Evaluate(random.Range(0.0f, 1.0f)));
}

// Each early return leaves the previous factor in place, so a chunk that is still generating does
// not disturb the clock.
void WeatherController::UpdateRainfallFactor() {
    const ChunkManager* manager = ChunkManager::Instance();
    const PlayerLink* player = PlayerLink::Current;
    if (manager == nullptr || player == nullptr || player->PlayerTransform() == nullptr) return;
    bool notFound = true;
    const Chunk* chunk = manager->GetPlayersChunk(notFound);
    const auto columns = static_cast<std::size_t>(ChunkRegistry::squaredWidth);
    if (notFound || chunk == nullptr || chunk->terrainNeedsGenerated || chunk->rainfallData.size() < columns)
        return;
    // The rounded block may lie just past the chunk's edge: wrap it into the chunk's columns.
    const BlockPosition local = chunk->PositionToBlockIndex(player->PlayerTransform()->position());
    const std::int32_t x = ChunkMaths::FloorMod(local.x(), ChunkRegistry::chunkWidth);
    const std::int32_t z = ChunkMaths::FloorMod(local.z(), ChunkRegistry::chunkWidth);
    // Columns are stored row by row along x. A rainfall of 80 gives 2, so dry time passes twice as
    // fast and a shower lasts twice as long; 0 halts the dry countdown.
    rainingTimeModifier =
        static_cast<float>(chunk->rainfallData[static_cast<std::size_t>(x + z * ChunkRegistry::chunkWidth)]) /
        40.0f;
}

SoundKind WeatherController::ChooseRainSound() const {
    const ChunkManager* manager = ChunkManager::Instance();
    const PlayerLink* player = PlayerLink::Current;
    if (manager == nullptr || player == nullptr || player->PlayerTransform() == nullptr)
        return SoundKind::None;
    bool notFound = true;
    Chunk* chunk = manager->GetPlayersChunk(notFound);
    if (notFound || chunk == nullptr || chunk->weatherType != WeatherKind::Raining) return SoundKind::None;
    const glm::vec3 position = player->PlayerTransform()->position();
    const BlockPosition local = chunk->PositionToBlockIndex(position);
    const std::int32_t ground =
        chunk->GetGroundPosition(ChunkMaths::FloorMod(local.x(), ChunkRegistry::chunkWidth),
                                 ChunkMaths::FloorMod(local.z(), ChunkRegistry::chunkWidth));
    return static_cast<float>(ground) > position.y ? rainingIndoorSound : rainingOutdoorSound;
}

// Stops the old clip before starting the looping new one. The choice is recorded even without an
// audio database, so Advance does not see a change again on each frame.
void WeatherController::PlayRainSound(SoundKind sound) {
    AudioDatabase* audio = AudioDatabase::Instance;
    const PlayerLink* player = PlayerLink::Current;
    if (audio != nullptr) {
        audio->StopClip(currentRainSound);
        if (sound != SoundKind::None && player != nullptr && player->PlayerTransform() != nullptr)
            audio->PlayClip(sound, player->PlayerTransform()->position(), true);
    }
    currentRainSound = sound;
}

// Makes at most one change between dry and wet per call; time left over at the change is dropped.
// The rainfall factor is refreshed first because both branches depend on it.
void WeatherController::Advance(float dt) {
    if (dt <= 0.0f) return;
    UpdateRainfallFactor();
    if (!IsRaining()) {
        nextRainingTime -= dt * rainingTimeModifier;
        // The subtraction may just have taken the timer to 0 or below, so the state is tested
        // again. With 0.01 left, a factor of 1 and dt 0.016, it reaches -0.006 and the shower
        // begins.
        if (IsRaining()) BeginShower();
        return;
    }
    // No rainfall at all: the shower is over (its time left would be divided by zero).
    if (rainingTimeModifier <= 0.0f) {
        EndShower();
        return;
    }
    // At a factor of 2, a frame of 0.02 seconds uses up only 0.01 of the shower.
    rainTimeLeft -= dt / rainingTimeModifier;
    if (rainTimeLeft < 0.0f) {
        EndShower();
        return;
    }
    const SoundKind sound = ChooseRainSound();
    // Switching only on a change lets the loop play on instead of restarting each frame.
    if (sound != currentRainSound) PlayRainSound(sound);
    // The rain keeps to the player.
    if (AudioDatabase* audio = AudioDatabase::Instance;
        audio != nullptr && currentRainSound != SoundKind::None && PlayerLink::Current != nullptr &&
        PlayerLink::Current->PlayerTransform() != nullptr)
        audio->UpdateClipPosition(currentRainSound, PlayerLink::Current->PlayerTransform()->position());
    // Counts plain seconds, not scaled by rainfall, and fires once per shower because the timer
    // then stays at or below 0. A shower that ends sooner places no caps: the dry branch never
    // gets here, and BeginShower sets the timer anew.
    if (snowCapTimer > 0.0f) {
        snowCapTimer -= dt;
        if (snowCapTimer <= 0.0f && ChunkManager::Instance() != nullptr)
            SnowCaps::PlaceSnowCaps(*ChunkManager::Instance());
    }
}

void WeatherController::BeginShower() {
    // Drops any negative overshoot; 0 still reads as raining.
    nextRainingTime = 0.0f;
    rainTimeLeft = Draw(minShowerLength, maxShowerLength, rainingDurationCurve);
    currentIntensity = Draw(minIntensity, maxIntensity, intensityCurve);
    // Length and strength are drawn before the manager is told, so CurrentIntensity already
    // answers for this shower. The sound comes afterwards because its choice reads the chunk's
    // weather type.
    if (ChunkManager::Instance() != nullptr) ChunkManager::Instance()->StartRaining();
    PlayRainSound(ChooseRainSound());
    // At least a frame later, so a shower always starts before its caps.
    snowCapTimer = std::max(snowCapDelay, 0.000001f);
}

// Leaves rainTimeLeft and snowCapTimer as they are; neither is counted while dry, and BeginShower
// overwrites both.
void WeatherController::EndShower() {
    // Never exactly 0: that would read as still raining.
    nextRainingTime = std::max(0.001f, Draw(minDryLength, maxDryLength, timeBetweenShowersCurve));
    if (ChunkManager::Instance() != nullptr) ChunkManager::Instance()->StopRaining();
    PlayRainSound(SoundKind::None);
}

ObjectPool<WeatherEffect>* WeatherController::PoolFor(WeatherKind kind) {
    return HasParticles(kind) ? &effectsPool[static_cast<std::size_t>(kind)] : nullptr;
}

WeatherEffect* WeatherController::CreateEffect(WeatherKind kind) {
    auto& object = engine::GameObject::Create(fmt::format("{} Effect", KindName(kind)));
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    // Together with the Stop below, keeps a new effect from emitting before its caller plays it.
    particles.playOnAwake = false;
    particles.Stop(true);
    auto& effect = object.AddComponent<WeatherEffect>();
    // The kind stored here is how ReleaseWeatherEffect finds the right pool and PlaceOverChunk the
    // right height.
    effect.kind = kind;
    effect.particles = &particles;
    return &effect;
}

// Copies everything but the height, which PlaceOverChunk applies. The box extents are half-sizes:
// a spread of 8 emits from a flat square 16 blocks wide.
void WeatherController::ApplyLook(engine::ParticleSystem& particles, WeatherKind kind) const {
    const WeatherParticles& look = table.For(kind);
    particles.rateOverTime = look.rateOverTime;
    particles.startLifetime = look.startLifetime;
    particles.startSpeed = look.startSpeed;
    particles.startSize = look.startSize;
    particles.startColor = look.colour;
    particles.gravityModifier = look.gravityModifier;
    particles.maxParticles = look.maxParticles;
    particles.coneAngle = look.coneAngle;
    particles.lengthScale = look.streak;
    particles.emitBoxExtents = engine::Vector3(look.spread, 0.0f, look.spread);
    particles.loop = true;
}

// The caller still has to position the effect and start it, and gives it back through
// ReleaseWeatherEffect.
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
    // Particles that carry no WeatherEffect did not come from these pools and are left alone.
    if (effect == nullptr) return;
    if (ObjectPool<WeatherEffect>* pool = PoolFor(effect->kind)) pool->Release(*effect);
}

void WeatherController::PlaceOverChunk(engine::ParticleSystem& particles, const Chunk& chunk) const {
    // Rain's height serves for particles without a WeatherEffect.
    WeatherKind kind = WeatherKind::Raining;
    if (const WeatherEffect* effect = particles.GetComponent<WeatherEffect>()) kind = effect->kind;
    const WorldSettings* settings = WorldSettings::Instance;
    // Without world settings the top is taken as 98, the same as sea level 86 plus 12 blocks of
    // terrain. A look height of 12 then puts the emitter at 110.
    const float terrainTop =
        settings != nullptr ? static_cast<float>(settings->seaLevel + settings->maxTerrainHeight) : 98.0f;
    const float half = static_cast<float>(ChunkRegistry::chunkWidth) * 0.5f;
    particles.transform().SetPosition(engine::Vector3(static_cast<float>(chunk.indexX) + half,
                                                      terrainTop + table.For(kind).height,
                                                      static_cast<float>(chunk.indexZ) + half));
}

std::int32_t WeatherController::EffectsInUse(WeatherKind kind) const {
    return HasParticles(kind) ? effectsPool[static_cast<std::size_t>(kind)].CountInUse() : 0;
}

// showerTimeLeft counts only while raining is true; in a dry spell it holds what the last shower
// left, slightly negative if that one ran out.
void WeatherController::WriteShowerReport(nlohmann::json& weather) const {
    weather["raining"] = IsRaining();
    weather["rainfallFactor"] = rainingTimeModifier;
    weather["showerTimeLeft"] = rainTimeLeft;
    weather["sound"] = std::string(SoundKindName(currentRainSound));
}

}  // namespace Kestrovan
