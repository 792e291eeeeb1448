#pragma once
// Buffs in force: at most one per group, each a timed change of one player multiplier.
#include <cstddef>
#include <vector>

#include "items/Buff.h"

namespace Kestrovan {

class BuffManager {
public:
    static inline BuffManager* Instance = nullptr;

    // Index = BuffType.
    std::vector<Buff> buffBaseValues;
    // Records of buffBaseValues in force.
    std::vector<Buff*> activeBuffs;

    explicit BuffManager(std::vector<Buff> values) : buffBaseValues(std::move(values)) {}
    ~BuffManager();
    BuffManager(const BuffManager&) = delete;
    BuffManager& operator=(const BuffManager&) = delete;

    void ApplyBuff(BuffType type);
    BuffType GetBuffFromGroup(BuffGroup group, float strength) const;
    void RemoveBuff(BuffGroup group, std::size_t index);
    // Counts every buff down by dt seconds of scaled time.
    void Update(float dt);
};

}  // namespace Kestrovan
