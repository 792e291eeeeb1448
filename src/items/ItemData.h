#pragma once
// One stack of items, also the form of an authored item definition. Containers hold stacks as
// shared pointers so that the crafting and alchemy cells can refer to a stack that stays in its
// inventory slot. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/BlockType.h"
#include "blocks/ItemCategory.h"
#include "blocks/ItemGroup.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

class Saving;
class StackView;

class ItemData {
public:
    static constexpr std::string_view QuickBarCountTag = "quickbarcount";
    static constexpr std::string_view CountTag = "count";
    static constexpr std::string_view ItemCountTag = "itemCount";
    static constexpr std::string_view QuickBarTypeTag = "quickbartype";
    static constexpr std::string_view QuickBarSubTypeTag = "quickbarsubType";
    static constexpr std::string_view TypeTag = "type";
    static constexpr std::string_view SubTypeTag = "subType";
    static constexpr std::string_view GridIndexTag = "gridIndex";
    static constexpr std::string_view BuffTypesTag = "buffTypes";
    static constexpr std::string_view QuickBarBuffTypesTag = "quickBarBuffTypes";
    // Per-stack wear and the worn flag; absent keys mean a new, unworn piece.
    static constexpr std::string_view DurabilityTag = "durability";
    static constexpr std::string_view QuickBarDurabilityTag = "quickbarDurability";
    static constexpr std::string_view EquippedTag = "equipped";
    // A stack's durability before its first use.
    static constexpr std::int32_t FullDurability = -1;

    ItemGroup group = ItemGroup::None;
    ItemType type = ItemType::None;
    BlockType blockType = BlockType::Uncalculated;
    std::vector<std::int32_t> gridIndex;
    std::int32_t maxStackCount = 0;
    std::int32_t count = 0;
    std::string tooltip;
    // What shows the stack on a screen, if anything.
    StackView* visuals = nullptr;
    bool isEquipedArmour = false;
    std::vector<BuffType> buffs;
    // Uses left of a tool or armour piece; FullDurability until it is first worn down.
    std::int32_t durability = FullDurability;

    ItemData() = default;
    explicit ItemData(std::int32_t count) : count(count) {}
    ItemData(const ItemData& definition, BlockType blockType, std::int32_t count) {
        CopyDefinition(definition, blockType, count);
    }

    // The shared empty record, handed out where a place has nothing; never written.
    static const ItemData& Empty();

    std::int32_t MaxStackCount() const;
    std::int32_t FreeSlots() const { return MaxStackCount() - count; }
    bool IsInvalid() const;
    ItemCategory superGroup() const;
    // Same kind and the same buffs: the stacks may merge.
    bool SameContent(const ItemData& other) const {
        return type == other.type && blockType == other.blockType && buffs == other.buffs;
    }
    bool SameContent(ItemType t, BlockType b, const std::vector<BuffType>& otherBuffs) const {
        return type == t && blockType == b && buffs == otherBuffs;
    }

    void CopyDefinition(const ItemData& definition, BlockType blockType, std::int32_t count);
    // Content copies: buffs and wear travel with the items.
    std::shared_ptr<ItemData> Clone() const;
    void CopyFrom(const ItemData& other);
    void Clear();
    void SetType(ItemType t) { type = t; }

    void SetBuffTypes(const std::vector<std::int32_t>& values);
    std::vector<std::int32_t> GetBuffTypes() const;

    // Writes the stack's keys for slot index of kind (QuickBar or the main keys).
    void SaveData(Saving& store, std::int32_t index, InventorySlotKind kind) const;
    // Reads the stack's keys; false (logged with the key) when the stored values cannot make a
    // stack, which then stays empty.
    bool LoadData(Saving& store, std::int32_t index, InventorySlotKind kind);
    // The stored keys of a slot, without touching any stack.
    static void DeleteKeys(Saving& store, std::int32_t index, InventorySlotKind kind);

    // "2,-1"; and back, an empty piece giving -1.
    static std::string JoinGridIndex(const std::vector<std::int32_t>& values);
    static std::vector<std::int32_t> SplitGridIndex(std::string_view text);
    // A stored item type or block type, or none when outside its enumeration.
    static bool ValidType(std::int32_t value);
    static bool ValidBlockType(std::int32_t value);
    static bool ValidBuffs(const std::vector<std::int32_t>& values);
};

using ItemStack = std::shared_ptr<ItemData>;

// "count" + 12 -> "count12".
std::string SlotKey(std::string_view tag, std::int32_t index);

}  // namespace Kestrovan
