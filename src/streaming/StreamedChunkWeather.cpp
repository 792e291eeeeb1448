// A chunk's snow caps and weather effect, and the manager's walks that pass a shower's start,
// its caps and its end to every loaded chunk.
#include <mutex>

#include <algorithm>
#include <array>
#include <atomic>

#include "blocks/Block.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "generation/Biome.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "streaming/WeatherEffects.h"
#include "world/HeightMap.h"
#include "world/PlayerLink.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// Columns this cold or colder carry snow.
constexpr std::int32_t MaxSnowTemperature = 9;
// A chunk whose mean column temperature is below this snows instead of raining.
constexpr std::int32_t MinRainTemperature = 11;

std::int32_t GroundLayer() {
    return WorldSettings::Instance != nullptr ? WorldSettings::Instance->groundLevelChunkY : 0;
}

}  // namespace

std::int32_t StreamedChunk::AddCaps(const Chunk* playerChunk, bool avoidPlayer) {
    if (chunk.chunkIndex.y() != GroundLayer()) return 0;
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const auto columns = static_cast<std::size_t>(ChunkRegistry::squaredWidth);
    if (chunk.temperatureData.size() < columns) return 0;

    bool spare = false;
    BlockPosition spared;
    float playerHeight = 0.0f;
    const PlayerLink* player = PlayerLink::Current;
    if (avoidPlayer && playerChunk == &chunk && player != nullptr && player->PlayerTransform() != nullptr) {
        const glm::vec3 position = player->PlayerTransform()->position();
        spared = chunk.PositionToBlockIndex(position);
        playerHeight = position.y;
        spare = true;
    }

    ChunkRegistry* registry = ChunkRegistry::Instance;
    HeightMap* heights =
        registry != nullptr ? &registry->GetHeightMap(chunk.regionIndex, chunk.chunkIndex) : nullptr;
    // Main thread: the cells may be read straight from the array between writes.
    const auto* cells = chunk.blocks.Data();
    // Whether a type's definition is a decoration, looked up once per type met.
    std::array<std::int8_t, 256> decoration;
    decoration.fill(-1);
    const std::int32_t layer = ChunkRegistry::squaredWidth;
    std::int32_t capped = 0;
    for (std::int32_t z = 0; z < width; ++z) {
        for (std::int32_t x = 0; x < width; ++x) {
            const auto column = static_cast<std::size_t>(x + z * width);
            if (chunk.temperatureData[column] > MaxSnowTemperature) continue;
            std::int32_t ground = heights != nullptr ? heights->heights.Get(column) : 0;
            if (ground <= 0)
                ground = heights != nullptr ? chunk.GetGroundPosition(*heights, x, z)
                                            : chunk.GetGroundPosition(x, z);
            if (ground < 0) continue;
            if (spare && x == spared.x() && z == spared.z() && playerHeight >= static_cast<float>(ground))
                continue;
            const std::int32_t c = ground + 1 - chunk.indexY;
            // The cell above the ground belongs to another chunk; that chunk caps its own cells.
            if (c < 0 || c > ChunkRegistry::ChunkHeightMinus1) continue;
            const std::int32_t index = x + c * layer + z * width;
            const auto stored = cells[index].load(std::memory_order_relaxed);
            const auto type = static_cast<BlockType>(stored);
            if (type == BlockType::SnowCap) continue;
            std::int8_t& isDecoration = decoration[stored];
            if (isDecoration < 0) isDecoration = chunk.GetBlockSimple(index).isDecoration ? 1 : 0;
            if (isDecoration != 0) {
                chunk.SetBlockState(x, c, z, -static_cast<std::int32_t>(BlockType::SnowCap));
                ++capped;
            } else if (Block::IsEmptyType(type)) {
                chunk.SetBlockSimple(index, BlockType::SnowCap, false);
                // The first write gives the array storage of its own.
                cells = chunk.blocks.Data();
                ++capped;
            }
            // Anything else above the ground search (a tree top) keeps its block.
        }
    }
    return capped;
}

void StreamedChunk::CalculateWeather() {
    if (chunk.chunkIndex.y() != GroundLayer()) {
        chunk.weatherType = WeatherKind::None;
        return;
    }
    std::int64_t sum = 0;
    for (std::int32_t t : chunk.temperatureData) sum += t;
    const auto count = static_cast<std::int64_t>(chunk.temperatureData.size());
    const bool snow = sum < 1 || count == 0 || sum / count < MinRainTemperature;
    chunk.weatherType = snow ? WeatherKind::Snowing : WeatherKind::Raining;

    float intensity = 0.0f;
    for (const Biomes::Biome* biome : chunk.biomeData)
        intensity += biome != nullptr ? biome->weatherIntensity : 0.0f;
    chunk.weatherIntensity =
        chunk.biomeData.empty() ? 0.0f : intensity / static_cast<float>(chunk.biomeData.size());
}

void StreamedChunk::StartRaining() {
    if (chunk.chunkIndex.y() != GroundLayer() || chunk.weatherType == WeatherKind::None) {
        StopRaining();
        return;
    }
    WeatherEffects* weather = WeatherEffects::Current;
    if (weather == nullptr) return;
    if (weatherEffect != nullptr && weatherEffectKind != chunk.weatherType) {
        // Rain must not keep falling on a chunk that now snows.
        weather->ReleaseWeatherEffect(*weatherEffect);
        weatherEffect = nullptr;
    }
    if (weatherEffect == nullptr) {
        engine::Transform* parent = chunk.GetComponent<Chunk>() == &chunk ? &chunk.transform() : nullptr;
        weatherEffect = weather->SpawnWeatherEffect(chunk.weatherType, parent);
        if (weatherEffect == nullptr) return;
        weatherEffectKind = chunk.weatherType;
        baseEmissionRate = weatherEffect->rateOverTime;
        hasWeatherEffect = true;
    }
    weather->PlaceOverChunk(*weatherEffect, chunk);
    weatherEffect->rateOverTime = chunk.weatherIntensity * weather->CurrentIntensity() * baseEmissionRate;
    weatherEffect->Play();
}

void StreamedChunk::StopRaining() {
    if (weatherEffect != nullptr) weatherEffect->Stop();
}

void ChunkManager::StartRaining() {
    for (Chunk* chunk : RegisteredChunks()) {
        // A chunk still generating starts when it is first built.
        if (chunk->needsRemoved || chunk->terrainNeedsGenerated) continue;
        Streamed(*chunk).StartRaining();
    }
}

void ChunkManager::StopRaining() {
    for (Chunk* chunk : RegisteredChunks()) {
        if (!chunk->needsRemoved) Streamed(*chunk).StopRaining();
    }
}

}  // namespace Kestrovan
