#pragma once
// A drop table: parallel entries, each a possible drop with its tool condition, chance and count
// range. Blocks name theirs (drops.json) and creatures carry one.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "blocks/BlockType.h"
#include "engine/core/AnimationCurve.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

class ItemSpawner {
public:
    struct Entry {
        ItemType item = ItemType::None;
        ToolType toolType = ToolType::None;
        BlockType blockType = BlockType::Uncalculated;
        float spawnChance = 1.0f;
        std::int32_t minSpawnCount = 1;
        std::int32_t maxSpawnCount = 1;
        engine::AnimationCurve spawnRatio = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        bool singlePickUp = false;
    };

    std::string name;
    std::vector<Entry> entries;

    ItemSpawner() = default;
    // One block of that type, whatever the tool.
    static ItemSpawner FromBlock(BlockType type);

    // Rolls the table at a world position through the main-thread random source.
    void SpawnItems(glm::vec3 position) const;
};

}  // namespace Kestrovan
