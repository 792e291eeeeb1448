#pragma once
// Food per item kind and the hunger rates. Every rate is a positive amount that the player
// subtracts.
#include <optional>
#include <vector>

#include "items/ItemData.h"
#include "items/ItemEffects.h"

namespace Kestrovan {

class FoodManager {
public:
    static inline FoodManager* Instance = nullptr;

    std::vector<Food> foodBaseValues;
    float maxHunger = 100.0f;
    float toolSwingingDecrease = 0.01f;
    float swimmingDecrease = 0.01f;
    float jumpingDecrease = 0.05f;

    FoodManager() = default;
    ~FoodManager();
    FoodManager(const FoodManager&) = delete;
    FoodManager& operator=(const FoodManager&) = delete;

    const Food* GetFood(const ItemData* stack) const;
    // Eats one item of a food stack: its buffs apply and the stack loses exactly one. The food
    // eaten (for the player's hunger and full time), or none for a stack that is no food.
    std::optional<Food> EatFrom(const ItemStack& stack);
};

}  // namespace Kestrovan
