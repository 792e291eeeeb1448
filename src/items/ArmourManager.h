#pragma once
// The pieces the player wears, their total armour and their wear. A worn stack stays in the
// inventory (marked isEquipedArmour); its wear lives on the stack so it is saved with it.
#include <array>
#include <vector>

#include "items/ItemData.h"
#include "items/ItemEffects.h"

namespace Kestrovan {

class ArmourManager {
public:
    static inline ArmourManager* Instance = nullptr;

    // Index = ItemType: the piece each armour item gives.
    std::vector<Armour> armourValues;

    explicit ArmourManager(std::vector<Armour> values) : armourValues(std::move(values)) {}
    ~ArmourManager();
    ArmourManager(const ArmourManager&) = delete;
    ArmourManager& operator=(const ArmourManager&) = delete;

    void EquipArmour(const Armour& piece);
    void UnequipArmour(ArmourType type);
    // Wears the stack in its slot, continuing its stored wear.
    void EquipStack(const ItemStack& stack, ArmourType slot);
    // The stack left the inventory (dropped, moved away): it stops being worn.
    void StackLeft(const ItemData& stack);
    // After the inventory loaded: every stack marked worn is worn again.
    void EquipStoredPieces();
    // One damaging hit: every worn piece loses 1; a piece at 0 breaks and leaves the inventory.
    void ReduceArmourDurability();

    float GetTotalArmour() const;
    float GetTotalCurrentDurability() const;
    // Current over maximum durability of the worn pieces; 0 when nothing is worn.
    float GetTotalDurabilityValue() const;
    const Armour& Worn(ArmourType type) const { return currentArmours[Slot(type)]; }
    ItemStack WornStack(ArmourType type) const {
        return type == ArmourType::None ? nullptr : wornStacks[Slot(type)];
    }
    const Armour& PieceOf(ItemType item) const;

    static ArmourType InventoryToArmourType(InventorySlotKind kind);
    // The item group an armour slot accepts.
    static ItemGroup SlotGroup(InventorySlotKind kind);

private:
    static std::size_t Slot(ArmourType type) { return static_cast<std::size_t>(type); }
    void Publish() const;

    std::array<Armour, static_cast<std::size_t>(ArmourType::Last)> currentArmours{};
    std::array<ItemStack, static_cast<std::size_t>(ArmourType::Last)> wornStacks{};
};

}  // namespace Kestrovan
