// What is left of the chunk manager beside its registry: becoming the chunk owner, the spawn test and
// the light queries at world points.
#include "streaming/ChunkManager.h"

#include "lighting/LightingManager.h"
#include "saving/GameData.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

constexpr float OutsideWorldIntensity = 0.5f;

}  // namespace

ChunkManager::ChunkManager() {
    streamsChunks = true;
    ChunkOwner::Current = this;
    ChunkPipelineLink::Current = this;
}

ChunkManager::~ChunkManager() {
    // Half torn down, the object is no manager for anyone any more.
    streamsChunks = false;
    if (ChunkOwner::Current == this) ChunkOwner::Current = nullptr;
    if (ChunkPipelineLink::Current == this) ChunkPipelineLink::Current = nullptr;
}

bool ChunkManager::CanSpawnIntoWorld() const {
    const GameData* gameData = GameData::Instance;
    if (gameData == nullptr) return false;
    bool notFound = true;
    const Chunk* start = gameData->GetPlayersStartingChunk(notFound);
    if (notFound || start == nullptr) return false;
    if (start->meshNeedsBuilt.load() || !start->lightingCalculated.load() ||
        start->terrainNeedsGenerated.load()) {
        return false;
    }
    return chunksSpawned >= startingAreaSize * startingAreaSize;
}

std::int32_t ChunkManager::GetRawLightAtPosition(const glm::vec3& point) const {
    std::int32_t value = 0;
    return TryGetLightValue(point, value) ? value : LightingManager::MaxLight / 2;
}

glm::vec2 ChunkManager::GetLightAtPosition(const glm::vec3& point) const {
    std::int32_t value = 0;
    if (!TryGetLightValue(point, value)) return {OutsideWorldIntensity, OutsideWorldIntensity};
    const float intensity = LightingManager::LightValueToIntensity(static_cast<float>(value));
    return {intensity, intensity};
}

}  // namespace Kestrovan
