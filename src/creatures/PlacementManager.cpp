/*
 * Chooses the spawn area for the next creature and turns it into a position. The group is looked
 * up afresh from the spawning manager's current group index each time, so areaIndex and the areas'
 * own last-used times are what carries over between calls. In the per-wave modes the wave events
 * move areaIndex and GetSpawnPosition only reads it; in the per-object modes GetSpawnPosition
 * moves it itself.
 */
#include "creatures/PlacementManager.h"

#include <fmt/format.h>

#include "creatures/SpawningManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace SpawningFramework {
namespace {

bool PerWave(PlacementMode mode) {
    return mode == PlacementMode::SpawnRandomlyPerWave || mode == PlacementMode::SpawnSequentiallyPerWave;
}

std::int32_t AreaCount(const SpawnGroup& group) {
    return static_cast<std::int32_t>(group.spawnAreas.size());
}

}  // namespace

void PlacementManager::Start() {
    Instance = this;
    if (spawnManager != nullptr) {
        spawnManager->waveFinished.AddListener([this] { WaveFinished(); });
        spawnManager->waveGroupFinished.AddListener([this] { WaveGroupFinished(); });
    }
    Reset();
}

void PlacementManager::OnDestroy() {
    // A manager started later may have taken over Instance, and its pointer must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

// Null without a manager, for an index outside the list, for a null entry and for a group without
// areas. Callers rely on the last case: they take remainders by AreaCount, which must not be zero.
SpawnGroup* PlacementManager::CurrentGroup() const {
    if (spawnManager == nullptr) return nullptr;
    const std::int32_t g = spawnManager->currentGroupIndex;
    if (g < 0 || g >= static_cast<std::int32_t>(spawnGroups.size())) return nullptr;
    SpawnGroup* group = spawnGroups[static_cast<std::size_t>(g)];
    return group != nullptr && !group->spawnAreas.empty() ? group : nullptr;
}

SpawnArea* PlacementManager::AreaAt(std::int32_t index) const {
    const SpawnGroup* group = CurrentGroup();
    if (group == nullptr || index < 0 || index >= AreaCount(*group)) return nullptr;
    return group->spawnAreas[static_cast<std::size_t>(index)];
}

// A per-wave group draws its first area here, since GetSpawnPosition would otherwise meet index -1
// and fall back to the manager's own position.
void PlacementManager::Reset() {
    areaIndex = -1;
    const SpawnGroup* group = CurrentGroup();
    if (group != nullptr && PerWave(group->type)) WaveFinished();
}

void PlacementManager::WaveGroupFinished() {
    areaIndex = -1;
}

void PlacementManager::WaveFinished() {
    const SpawnGroup* group = CurrentGroup();
    if (group == nullptr) return;
    if (group->type == PlacementMode::SpawnSequentiallyPerWave) {
        // From -1 the first step gives 0; with three areas, 2 wraps to 0. Readiness is not checked
        // in this mode.
        areaIndex = (areaIndex + 1) % AreaCount(*group);
    } else if (group->type == PlacementMode::SpawnRandomlyPerWave) {
        areaIndex = SelectRandomIndex();
        if (SpawnArea* area = AreaAt(areaIndex)) area->lastTimeRan = SpawningManager::Now();
    }
}

std::int32_t PlacementManager::SelectRandomIndex() {
    const SpawnGroup* group = CurrentGroup();
    if (group == nullptr) return 0;
    // Holds indices of ready areas, each equally likely. If areas 0 and 2 are ready, a draw of 1
    // returns area 2.
    std::vector<std::int32_t> candidates;
    for (std::int32_t a = 0; a < AreaCount(*group); ++a) {
        const SpawnArea* area = group->spawnAreas[static_cast<std::size_t>(a)];
        if (area != nullptr && area->ReadyToSpawn()) candidates.push_back(a);
    }
    if (candidates.empty()) {
        engine::Debug::LogError(
            fmt::format("No possible values could be selected! Try lowering your no repeat intervals on: {}"
                        "\nSpawning the first group as a fallback",
                        group->gameObject().name));
        // Area 0 is returned even while its interval still runs, and without a new time stamp.
        return 0;
    }
    const std::int32_t chosen =
        candidates[static_cast<std::size_t>(random.NextInt(static_cast<std::int32_t>(candidates.size())))];
    group->spawnAreas[static_cast<std::size_t>(chosen)]->lastTimeRan = SpawningManager::Now();
    return chosen;
}

engine::Vector3 PlacementManager::GetSpawnPosition() {
    const SpawnGroup* group = CurrentGroup();
    if (group == nullptr) {
        engine::Debug::LogError(
            fmt::format("{}: no spawn group with areas for wave group {}: using its own position",
                        gameObject().name, spawnManager != nullptr ? spawnManager->currentGroupIndex : -1));
        return transform().position();
    }
    if (group->type == PlacementMode::SpawnRandomlyPerObject) {
        areaIndex = SelectRandomIndex();
    } else if (group->type == PlacementMode::SpawnSequentiallyPerObject) {
        const std::int32_t count = AreaCount(*group);
        // One full round at most: from index 1 of three areas it tries 2, 0, 1. If none is ready,
        // the index is back where it began and that area is used below despite its interval.
        for (std::int32_t tries = 0; tries < count; ++tries) {
            // An index left by a larger group starts over at the first area.
            areaIndex = areaIndex >= -1 && areaIndex < count ? (areaIndex + 1) % count : 0;
            SpawnArea* area = AreaAt(areaIndex);
            if (area != nullptr && area->ReadyToSpawn()) return area->GetPosition();
        }
        engine::Debug::LogError(
            fmt::format("No valid spawn area found! Check your NoRepeatIntervals are not too high: {}",
                        gameObject().name));
    }
    // Null for index -1, an index past this group's end, or an empty entry in the list.
    SpawnArea* area = AreaAt(areaIndex);
    if (area == nullptr) {
        engine::Debug::LogError(
            fmt::format("{}: spawn area {} of group {} does not exist: using its own position",
                        gameObject().name, areaIndex, group->gameObject().name));
        return transform().position();
    }
    return area->GetPosition();
}

}  // namespace SpawningFramework
