#pragma once
// The player as the item managers see it, and the player's calls into them: the
// held quick-bar stack becomes the player's tool (with its kind's strengths), buffs reach the
// player's and the motor's multipliers, worn armour sets its ceiling, and digging, eating and
// hits wear the held stack and the worn pieces. It sits on the player's object; the player
// attaches it when it becomes the local player, and it is ItemsPlayer::Current until it goes.
// Main thread only.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "items/ItemData.h"
#include "items/ItemEffects.h"
#include "items/ItemsPlayer.h"
#include "player/PlayerServices.h"

namespace Kestrovan {

class BlockRef;
class Player;

class PlayerItems : public engine::Cloneable<PlayerItems>, public ItemsPlayer {
public:
    Player* player = nullptr;
    // The selected quick-bar cell; cell 0 until something selects another.
    std::int32_t selectedSlot = 0;

    PlayerItems() = default;
    PlayerItems(const PlayerItems& other);
    ~PlayerItems() override;

    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Becomes ItemsPlayer::Current and the owner's items, and takes the current armour total,
    // hunger ceiling and hunger costs from the item managers.
    void Attach(Player& owner);
    void Detach();
    bool IsAttached() const { return attached; }

    // The stack in the selected cell; none for an empty cell.
    ItemStack HeldStack() const;
    // The player's tool from the selected cell (the HUD's check after a change of cell or stack).
    void CheckForTools();
    const HeldTool& CurrentHeldTool() const { return heldTool; }
    // The held stack as the player reads it; none for an empty cell.
    std::optional<HeldItem> CurrentItem() const;
    // Takes count off the held stack (one of a food is eaten through the food manager).
    void UseItems(std::int32_t count);
    // Wears the held tool by some uses.
    void WearTool(std::int32_t uses);
    // One dig on a block with a whole-number strength; the block's cracks show.
    void HitBlock(const BlockRef& block, std::int32_t strength);
    // Wears the worn armour after a hit it softened.
    void WearArmour();

    // --- ItemsPlayer. ---
    glm::vec3 Position() const override;
    glm::vec3 Forward() const override;
    ToolType CurrentToolType() const override { return heldToolType; }
    void SetCurrentTool(const ItemStack& stack) override;
    void SetMaxArmour(float value) override;
    float Multiplier(BuffGroup group) const override;
    void SetMultiplier(BuffGroup group, float value) override;
    float BaseUnderwaterBreathTime() const override;
    void SetOxygenMaximum(float seconds) override;
    void AddExperience(float amount) override;

    static ToolKind KindOf(ToolType type);
    static HeldTool ToHeldTool(const Tools& tool);

private:
    HeldTool heldTool;
    ToolType heldToolType = ToolType::None;
    // What the player holds now, to see when the selected cell changes under it.
    ItemStack heldStack;
    ItemType heldType = ItemType::None;
    bool attached = false;
};

}  // namespace Kestrovan
