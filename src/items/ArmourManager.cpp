/*
 * Keeps two arrays indexed by ArmourType in step: the worn pieces, which supply the numbers, and
 * the inventory stacks they came from. Equipping goes from EquipStack through EquipArmour, which
 * first clears the slot through UnequipArmour; both republish the total to the current player.
 * Hits lower a piece's durability and copy it to its stack, and a piece that breaks takes the same
 * unequip path. A piece equipped directly through EquipArmour has no stack behind it.
 */
#include "items/ArmourManager.h"

#include "engine/core/Debug.h"
#include "items/BuffManager.h"
#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"

namespace Kestrovan {

ArmourManager::~ArmourManager() {
    if (Instance == this) Instance = nullptr;
}

void ArmourManager::Publish() const {
    if (ItemsPlayer::Current != nullptr) ItemsPlayer::Current->SetMaxArmour(GetTotalArmour());
}

// The piece passed in must not be the record worn in the same slot, since UnequipArmour clears
// that before the copy. Buffs start here; unequipping leaves them to their own countdown.
void ArmourManager::EquipArmour(const Armour& piece) {
    if (piece.armourType == ArmourType::None || piece.armourType == ArmourType::Last) return;
    UnequipArmour(piece.armourType);
    currentArmours[Slot(piece.armourType)].CopyFrom(piece);
    Publish();
    if (BuffManager::Instance != nullptr)
        for (const BuffType b : piece.buffs) BuffManager::Instance->ApplyBuff(b);
}

void ArmourManager::UnequipArmour(ArmourType type) {
    if (type == ArmourType::None || type == ArmourType::Last) return;
    currentArmours[Slot(type)].Clear();
    if (ItemStack& stack = wornStacks[Slot(type)]) {
        stack->isEquipedArmour = false;
        stack = nullptr;
    }
    Publish();
}

void ArmourManager::EquipStack(const ItemStack& stack, ArmourType slot) {
    if (stack == nullptr || slot == ArmourType::None) return;
    // A copy, so the stored wear is written to this piece and not to the armourValues table.
    Armour piece = PieceOf(stack->type);
    if (piece.armourType != slot) return;
    if (stack->durability != ItemData::FullDurability) piece.currentDurability = stack->durability;
    EquipArmour(piece);
    // Set after EquipArmour, whose UnequipArmour call empties this entry and clears the old
    // stack's mark.
    wornStacks[Slot(slot)] = stack;
    stack->isEquipedArmour = true;
}

void ArmourManager::StackLeft(const ItemData& stack) {
    // Compares addresses, so an identical second helmet leaving the inventory does not take off
    // the worn one.
    for (std::size_t t = 1; t < wornStacks.size(); ++t)
        if (wornStacks[t].get() == &stack) UnequipArmour(static_cast<ArmourType>(t));
}

void ArmourManager::EquipStoredPieces() {
    ItemDatabase* database = ItemDatabase::Instance;
    if (database == nullptr) return;
    for (const ItemStack& stack : database->inventory) {
        if (stack == nullptr || !stack->isEquipedArmour) continue;
        const ArmourType slot = PieceOf(stack->type).armourType;
        // Two stored pieces for one slot: the first is worn, the other is an ordinary stack.
        if (slot == ArmourType::None || wornStacks[Slot(slot)] != nullptr) {
            stack->isEquipedArmour = false;
            continue;
        }
        EquipStack(stack, slot);
    }
}

void ArmourManager::ReduceArmourDurability() {
    for (std::size_t t = static_cast<std::size_t>(ArmourType::Helmet);
         t <= static_cast<std::size_t>(ArmourType::Gloves); ++t) {
        Armour& piece = currentArmours[t];
        if (piece.Empty()) continue;
        piece.currentDurability -= 1;
        // Holds its own reference, because UnequipArmour empties the wornStacks entry and the
        // broken stack is still needed afterwards. With 2 left, a hit stores 1 on the stack; the
        // next one reaches 0 and removes it.
        const ItemStack stack = wornStacks[t];
        if (piece.currentDurability > 0) {
            if (stack != nullptr) {
                stack->durability = piece.currentDurability;
                if (stack->visuals != nullptr) stack->visuals->ShowWear(piece.WearLeft());
            }
            continue;
        }
        // Broken: it leaves the slot and the inventory.
        UnequipArmour(static_cast<ArmourType>(t));
        if (stack == nullptr) continue;
        if (stack->visuals != nullptr) stack->visuals->ShowUnequipped();
        if (ItemDatabase::Instance != nullptr) {
            stack->durability = ItemData::FullDurability;
            InventoryModel::ChangeStackCount(stack, -stack->count);
        }
    }
}

float ArmourManager::GetTotalArmour() const {
    float total = 0.0f;
    for (const Armour& a : currentArmours) total += static_cast<float>(a.armourValue);
    return total;
}

float ArmourManager::GetTotalCurrentDurability() const {
    float total = 0.0f;
    for (const Armour& a : currentArmours) total += static_cast<float>(a.currentDurability);
    return total;
}

// Pools the sums rather than averaging ratios: 10 of 100 and 50 of 50 give 60 / 150 = 0.4.
float ArmourManager::GetTotalDurabilityValue() const {
    float current = 0.0f;
    float maximum = 0.0f;
    for (const Armour& a : currentArmours) {
        if (a.Empty()) continue;
        current += static_cast<float>(a.currentDurability);
        maximum += static_cast<float>(a.maxDurability);
    }
    return maximum > 0.0f ? current / maximum : 0.0f;
}

// An item beyond the table gets a shared default piece, so callers have a reference to read in
// either case.
const Armour& ArmourManager::PieceOf(ItemType item) const {
    static const Armour none;
    const auto i = static_cast<std::size_t>(item);
    return i < armourValues.size() ? armourValues[i] : none;
}

ArmourType ArmourManager::InventoryToArmourType(InventorySlotKind kind) {
    switch (kind) {
        case InventorySlotKind::Boots:
            return ArmourType::Boots;
        case InventorySlotKind::Helmet:
            return ArmourType::Helmet;
        case InventorySlotKind::Legs:
            return ArmourType::Legs;
        case InventorySlotKind::ChestPiece:
            return ArmourType::ChestPiece;
        case InventorySlotKind::Hands:
            return ArmourType::Gloves;
        // EquipStack and UnequipArmour ignore None, so a wrong slot kind changes nothing there.
        default:
            engine::Debug::LogError("Tried to convert a non-armour inventory type");
            return ArmourType::None;
    }
}

ItemGroup ArmourManager::SlotGroup(InventorySlotKind kind) {
    switch (kind) {
        case InventorySlotKind::Boots:
            return ItemGroup::Boots;
        case InventorySlotKind::Helmet:
            return ItemGroup::Helmets;
        case InventorySlotKind::Legs:
            return ItemGroup::Legs;
        case InventorySlotKind::ChestPiece:
            return ItemGroup::ChestPieces;
        case InventorySlotKind::Hands:
            return ItemGroup::Gloves;
        default:
            return ItemGroup::Last;
    }
}

}  // namespace Kestrovan
