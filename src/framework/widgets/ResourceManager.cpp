/*
 * Spends from and reads one shared list of counters; until Initialise fills it, SpendResource
 * refuses and Amount gives 0.
 */
#include "framework/widgets/ResourceManager.h"

namespace OrvendaFramework {

bool ResourceCounter::TrySpend(std::int32_t amount) {
    if (available < amount) return false;
    available -= amount;
    spent += amount;
    return true;
}

void ResourceManager::ResetCurrentTotals() {
    for (auto& r : resources) r.currentTotal = 0;
}

bool ResourceManager::SpendResource(int index, std::int32_t amount) {
    if (index < 0 || index >= static_cast<int>(resources.size())) return false;
    return resources[static_cast<size_t>(index)].TrySpend(amount);
}

std::int32_t ResourceManager::Amount(ResourceKind kind) {
    // A negative kind becomes a huge size_t, so the one upper-bound test turns it away as well.
    const auto i = static_cast<size_t>(kind);
    return i < resources.size() ? resources[i].available : 0;
}

}  // namespace OrvendaFramework
