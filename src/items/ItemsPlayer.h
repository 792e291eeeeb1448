#pragma once
// What the item managers need of the player, who lives in a layer above them: where it stands,
// the tool it holds, its armour total and its multipliers. The player registers itself as
// Current; tests install a fake. Main thread only.
#include <glm/vec3.hpp>

#include "items/ItemData.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

class ItemsPlayer {
public:
    static inline ItemsPlayer* Current = nullptr;

    virtual ~ItemsPlayer() = default;

    virtual glm::vec3 Position() const = 0;
    virtual glm::vec3 Forward() const = 0;
    // The kind of the held tool (ToolType of its definition); None for the empty hand.
    virtual ToolType CurrentToolType() const = 0;
    // Makes the stack the held one; none for the empty hand.
    virtual void SetCurrentTool(const ItemStack& stack) = 0;
    virtual void SetMaxArmour(float value) = 0;
    // Strength, underwater breathing, jump and speed multipliers; 1 is neutral.
    virtual float Multiplier(BuffGroup group) const = 0;
    virtual void SetMultiplier(BuffGroup group, float value) = 0;
    virtual float BaseUnderwaterBreathTime() const = 0;
    // The oxygen bar's maximum, in seconds of breath.
    virtual void SetOxygenMaximum(float seconds) = 0;
    virtual void AddExperience(float amount) = 0;
};

}  // namespace Kestrovan
