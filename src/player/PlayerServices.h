#pragma once
// What the player asks of what is built above it or beside it (the HUD, the camera ray, the held
// item's model): each is a call the scene hooks on, and unset it does nothing. The item managers
// and sounds below it the player calls itself. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "blocks/ItemCategory.h"
#include "blocks/ItemGroup.h"
#include "blocks/ItemType.h"
#include "engine/core/Math.h"

namespace Kestrovan {

// The tool in hand as far as the player reads it.
enum class ToolKind : std::int32_t {
    None = 0,
    Block = 1,
    Pickaxe = 2,
    Shovel = 3,
    Axe = 4,
    Sword = 5,
    Hoe = 6
};

struct HeldTool {
    ToolKind type = ToolKind::None;
    float shovellingStrength = 1.0f;
    float miningStrength = 1.0f;
    float choppingStrength = 1.0f;
    float attackingStrength = 1.0f;
    float knockBackPower = 0.0f;
};

// The item in the HUD's current slot.
struct HeldItem {
    ItemCategory category = ItemCategory::None;
    ItemType type = ItemType::None;
    // What feeds an animal is a group of items.
    ItemGroup group = ItemGroup::None;
    // For food: what eating it gives.
    float hungerGain = 0.0f;
    float feelingFullTime = 0.0f;
};

enum class HudBar { Health, Armour, Hunger, Oxygen };

// An animal under the crosshair, as the creatures give it to the player.
class AnimalTarget {
public:
    virtual void TakeDamage(float strength, const engine::Vector3& push) = 0;
    // Fed with the item in hand; true when the animal took it (one is used up).
    virtual bool StartLookingForMate(const std::optional<HeldItem>& item) = 0;

protected:
    ~AnimalTarget() = default;
};

struct PlayerServices {
    // The HUD's bars: the value shown as a fraction of the bar. Without a HUD nothing is drawn.
    std::function<void(HudBar, float)> setBar;
    // The category of the block the camera ray hit last; none when it hit nothing.
    std::function<std::optional<ItemCategory>()> lastBlockHitCategory;
    // Puts a minecart on the selected rails; true when one was placed.
    std::function<bool()> spawnMinecart;
    // Shows the tool in hand (its model, or the held block); none hides both.
    std::function<void(const HeldTool*)> showTool;
    // The player has entered the world: the mini-map starts drawing.
    std::function<void()> enteredWorld;
    // The food manager's ceiling of hunger.
    float maxHunger = 20.0f;
};

}  // namespace Kestrovan
