/*
 * Turns a drop table into pick-ups by walking its entries in order, passing over those whose tool
 * or chance roll fails, and asking ItemDatabase for a count taken from a second roll.
 */
#include "items/ItemSpawner.h"

#include <algorithm>
#include <cmath>

#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"
#include "saving/GameData.h"

namespace Kestrovan {

ItemSpawner ItemSpawner::FromBlock(BlockType type) {
    ItemSpawner spawner;
    Entry entry;
    entry.item = ItemType::Block;
    entry.blockType = type;
    spawner.entries.push_back(entry);
    return spawner;
}

void ItemSpawner::SpawnItems(glm::vec3 position) const {
    ItemDatabase* database = ItemDatabase::Instance;
    if (database == nullptr) return;
    // With no current player the held tool counts as None, so entries bound to a tool drop
    // nothing.
    const ToolType held =
        ItemsPlayer::Current != nullptr ? ItemsPlayer::Current->CurrentToolType() : ToolType::None;
    bool scatter = entries.size() > 1;
    for (const Entry& e : entries) {
        if (e.toolType != ToolType::None && e.toolType != held) continue;
        const float roll = GameData::mainThreadRandom.NextFloat();
        if (roll > e.spawnChance) continue;
        // The curve reshapes the roll before it picks the count. With min 1 and max 4, a fraction
        // of 0.5 gives 2.5, which truncates to 2, and a count of 4 needs a fraction of 1.
        const float fraction =
            std::clamp(e.spawnRatio.Evaluate(GameData::mainThreadRandom.NextFloat()), 0.0f, 1.0f);
        const auto count = static_cast<std::int32_t>(
            std::trunc(static_cast<float>(e.minSpawnCount) + (e.maxSpawnCount - e.minSpawnCount) * fraction));
        // Once one entry scatters, every later one does too.
        scatter = scatter || (count >= 2 && !e.singlePickUp);
        if (count <= 0) continue;
        if (e.singlePickUp) {
            database->SpawnPickUp(e.item, e.blockType, count, position, scatter, false);
        } else {
            for (std::int32_t k = 0; k < count; ++k)
                database->SpawnPickUp(e.item, e.blockType, 1, position, scatter, false);
        }
    }
}

}  // namespace Kestrovan
