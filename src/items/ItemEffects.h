#pragma once
// The authored effects of item kinds: tool strengths and wear, armour pieces, food.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "blocks/ItemGroup.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

class Tools {
public:
    ToolType type = ToolType::None;
    // 0 or less: never wears out.
    std::int32_t maxDurability = 0;
    float attackingStrength = 1.0f;
    float miningStrength = 1.0f;
    float choppingStrength = 1.0f;
    float shovellingStrength = 1.0f;
    float knockBackPower = 0.0f;

    // Wear left with `left` uses, 0..1; 1 for a tool that never wears out.
    float WearLeft(std::int32_t left) const {
        if (maxDurability <= 0) return 1.0f;
        return std::clamp(static_cast<float>(left) / static_cast<float>(maxDurability), 0.0f, 1.0f);
    }
};

class Armour {
public:
    ArmourType armourType = ArmourType::None;
    std::int32_t armourValue = 0;
    std::int32_t maxDurability = 0;
    std::int32_t currentDurability = 0;
    std::vector<BuffType> buffs;
    ItemType item = ItemType::None;

    void CopyFrom(const Armour& other) { *this = other; }
    void Clear() { *this = Armour{}; }
    bool Empty() const { return armourType == ArmourType::None; }
    // Wear left, current over maximum; 1 for a piece without a maximum.
    float WearLeft() const {
        return maxDurability > 0 ? static_cast<float>(currentDurability) / static_cast<float>(maxDurability)
                                 : 1.0f;
    }
};

class Food {
public:
    ItemGroup type = ItemGroup::None;
    float hungerGain = 1.0f;
    float feelingFullTime = 0.0f;
    std::vector<BuffType> buffTypes;
};

}  // namespace Kestrovan
