#include "world/WorldSettings.h"

#include "engine/core/Debug.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

WorldSettings::~WorldSettings() {
    if (Instance == this) Instance = nullptr;
}

void WorldSettings::Awake() {
    // Early, so that components starting before this one can already read the settings.
    Instance = this;
}

void WorldSettings::Start() {
    Instance = this;
    totalWorldHeight = seaLevel + maxTerrainHeight;
    carriedItemLayer = engine::LayerMask::NameToLayer("CarriedItem");
    animalLayer = engine::LayerMask::NameToLayer("Animals");
    worldLayer = engine::LayerMask::NameToLayer("World");
    hiddenLayer = engine::LayerMask::NameToLayer("HiddenMeshes");
    Invoke([this] { SpawnWaitingPlayer(); }, maxWorldLoadingTime);
}

void WorldSettings::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WorldSettings::SpawnWaitingPlayer() {
    if (loadingTimedOut) loadingTimedOut();
}

void WorldSettings::Initialise() {
    const std::int32_t chunkHeight = ChunkRegistry::chunkHeight;
    // Truncating division: 86 / 16 is layer 5, the layer holding the sea surface.
    groundLevelChunkY = chunkHeight > 0 ? seaLevel / chunkHeight : 0;
}

bool WorldSettings::IsChunkGroundLevel(std::int32_t y) const {
    return static_cast<std::int64_t>(y) > static_cast<std::int64_t>(seaLevel) - ChunkRegistry::chunkHeight;
}

}  // namespace Kestrovan
