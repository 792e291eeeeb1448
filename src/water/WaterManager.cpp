#include "water/WaterManager.h"

#include <algorithm>
#include <mutex>

namespace Kestrovan {

WaterManager::WaterManager() = default;

WaterManager::~WaterManager() {
    if (Instance == this) Instance = nullptr;
}

double WaterManager::GetWaterHeight(const BlockPosition& worldBlock) const {
    std::shared_lock guard(lock);
    const auto found = records.find(worldBlock);
    if (found == records.end() || found->second.levels.empty()) return 0.0;
    return *std::max_element(found->second.levels.begin(), found->second.levels.end());
}

void WaterManager::SetWaterHeight(std::int64_t source, const BlockPosition& worldBlock, double height,
                                  bool keepExisting, bool& created) {
    std::unique_lock guard(lock);
    auto [entry, inserted] = records.try_emplace(worldBlock);
    created = inserted;
    if (!inserted && keepExisting) return;
    entry->second.source = source;
    entry->second.levels.assign(1, height);
}

void WaterManager::Clear() {
    std::unique_lock guard(lock);
    records.clear();
}

}  // namespace Kestrovan
