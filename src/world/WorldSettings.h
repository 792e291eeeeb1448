#pragma once
// The fixed shape of the world (sea level, caves, terrain and bedrock limits, smoothing) and the
// engine layers used for hit tests.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"

namespace Kestrovan {

class WorldSettings : public engine::Component {
public:
    static inline WorldSettings* Instance = nullptr;

    std::int32_t groundLevelChunkY = 0;  // chunk layer at sea level, set by Initialise
    std::int32_t totalWorldHeight = 0;   // seaLevel + maxTerrainHeight, set at start
    std::int32_t seaLevel = 86;
    std::int32_t cavesLevel = 70;
    std::int32_t maxTerrainHeight = 12;
    std::int32_t maxBedrockLevel = 3;
    std::int32_t smoothingPasses = 1;
    // Border of terrain smoothing: the shaper's work grid is the chunk width plus twice this.
    std::int32_t smoothingSize = 1;
    engine::LayerMask worldLayerMask;
    std::int32_t carriedItemLayer = 0;
    std::int32_t animalLayer = 0;
    std::int32_t worldLayer = 0;
    std::int32_t hiddenLayer = 0;
    // Seconds after start at which a player still waiting for the world is spawned anyway.
    float maxWorldLoadingTime = 0.0f;
    // The player has control (its spawn delay is over). Main thread.
    bool worldLoaded = false;
    // Lets a player still waiting for the world in; the player layer provides it
    // (Player::ConnectToWorld).
    std::function<void()> loadingTimedOut;

    WorldSettings() = default;
    ~WorldSettings() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called by the chunk manager at its start: derives the ground chunk layer (the chunk
    // manager then lets the game data settle the player's starting chunk).
    void Initialise();
    // True when y lies within one chunk height below sea level or above.
    bool IsChunkGroundLevel(std::int32_t y) const;

private:
    void SpawnWaitingPlayer();
};

}  // namespace Kestrovan
