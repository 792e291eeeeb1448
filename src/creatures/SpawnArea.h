#pragma once
// An authored place where creatures may appear: its object's sphere or box collider gives the
// shape (switched off at start so it never collides), drawn in or on. Used through a
// PlacementManager; the game's own enemy spawners do not use areas. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class Collider;
}

namespace SpawningFramework {

enum class SpawnAreaShape : std::int32_t {
    WithinArea = 0,
    OnEdges = 1,
    WithinFlatSphere = 2,
    OnFlatEdges = 3
};
enum class PlacementMode : std::int32_t {
    SpawnRandomlyPerObject = 0,
    SpawnRandomlyPerWave = 1,
    SpawnSequentiallyPerObject = 2,
    SpawnSequentiallyPerWave = 3,
};

class SpawnArea : public engine::Component {
public:
    // None: the collider of this object, found at start.
    engine::Collider* collider = nullptr;
    SpawnAreaShape type = SpawnAreaShape::WithinArea;
    float noRepeatInterval = 0.0f;
    // Real-time clock since start-up when last chosen or used; 0 = never.
    float lastTimeRan = 0.0f;
    // Shared by every area; tests seed it.
    inline static engine::Random random{engine::Random::Global().NextInt()};

    void Start() override;
    bool ReadyToSpawn() const;
    // A point in or on the shape; marks the area used.
    engine::Vector3 GetPosition();
};

// The areas that serve one wave group.
class SpawnGroup : public engine::Component {
public:
    PlacementMode type = PlacementMode::SpawnRandomlyPerObject;
    std::vector<SpawnArea*> spawnAreas;
};

}  // namespace SpawningFramework
