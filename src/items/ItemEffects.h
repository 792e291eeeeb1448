#pragma once
// The authored effects of item kinds: tool strengths and wear, armour pieces, food.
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
};

class Food {
public:
    ItemGroup type = ItemGroup::None;
    float hungerGain = 1.0f;
    float feelingFullTime = 0.0f;
    std::vector<BuffType> buffTypes;
};

}  // namespace Kestrovan
