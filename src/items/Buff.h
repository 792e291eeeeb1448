#pragma once
// One authored buff kind; the record in force is the table's own, its currentTime the countdown.
#include <string>

#include "items/ItemEnums.h"

namespace Kestrovan {

class Buff {
public:
    BuffGroup group = BuffGroup::None;
    BuffType buffType = BuffType::None;
    std::string description;
    float buffValue = 1.0f;
    float duration = 0.0f;
    float alchemyStrength = 0.0f;
    float currentTime = 0.0f;
};

}  // namespace Kestrovan
