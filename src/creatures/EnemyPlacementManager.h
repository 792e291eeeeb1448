#pragma once
// Where a night enemy may appear near the player: a spot two blocks tall that is free (Air or
// Uncalculated), that no light source reaches (no containsLight) and whose upper block is free,
// at a given distance. A few random directions are tried; in each, the column's ground surface
// first, else the nearest space above or below the candidate's height. Main thread: it reads the
// loaded chunks through the registry and caches ground heights.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace Kestrovan {

class Chunk;

struct SpawnPlacement {
    // The spot's world position; when found is false, the last point tried (not to be used).
    glm::vec3 position{0.0f};
    bool found = false;
};

class EnemyPlacementManager : public engine::Component {
public:
    inline static EnemyPlacementManager* Instance = nullptr;

    // Own generator: placement draws never disturb anyone else's sequence.
    engine::Random random{engine::Random::Global().NextInt()};
    // For the run report and the benchmarks: searches asked for, those that found nothing, and
    // the directions tried.
    std::int32_t searches = 0;
    std::int32_t failures = 0;
    std::int64_t attempts = 0;

    void Awake() override;
    void OnDestroy() override;

    // Around the local player; nothing is found without one.
    SpawnPlacement GetSpawnPositionNearPlayer(float distance);
    // Around any world point, at its height.
    SpawnPlacement GetSpawnPositionNear(const glm::vec3& origin, float distance);

    // Column scans on a flat block index; on success the index names the usable block. An index
    // outside the chunk's blocks fails.
    static bool ScanDownForSpace(const Chunk& chunk, std::int32_t& index);
    static bool ScanUpForSpace(const Chunk& chunk, std::int32_t& index, std::int32_t limit);

    // Whether a creature standing at this world block has room and darkness: the block free and
    // dark, the one above free or a decoration (grass does not block a body), neither solid.
    // For the report's check of every placement.
    static bool IsDarkStandingSpot(const glm::vec3& worldBlock);

private:
    enum class Attempt { Found, Failed, LitSurface };
    Attempt Try(const glm::vec3& point, glm::vec3& spot);
};

}  // namespace Kestrovan
