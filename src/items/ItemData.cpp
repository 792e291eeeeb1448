/*
 * Keeps a stack's content consistent as it is built from a definition, copied, emptied, and
 * written to or read from the store. Each stored field has its own key made of a tag and the slot
 * number, with one set of tags for the quick bar and one for the main inventory. SaveData,
 * LoadData and DeleteKeys must agree on those tags, so a new stored field has to be added to all
 * three. Loading checks the raw numbers first and fills the stack only if they can be used.
 */
#include "items/ItemData.h"

#include <charconv>

#include <fmt/format.h>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "items/ItemDatabase.h"
#include "saving/Saving.h"

namespace Kestrovan {

std::string SlotKey(std::string_view tag, std::int32_t index) {
    return fmt::format("{}{}", tag, index);
}

const ItemData& ItemData::Empty() {
    static const ItemData empty;
    return empty;
}

// Blocks take their limit from the block definition each time, whatever the maxStackCount field
// says.
std::int32_t ItemData::MaxStackCount() const {
    if (type == ItemType::Block) return BlockDatabase::Definition(blockType).maxStackCount;
    return maxStackCount;
}

bool ItemData::IsInvalid() const {
    return type == ItemType::None || (type == ItemType::Block && blockType == BlockType::Uncalculated) ||
           count < 1;
}

ItemCategory ItemData::superGroup() const {
    if (group == ItemGroup::None) return ItemCategory::None;
    const ItemDatabase* database = ItemDatabase::Instance;
    if (database == nullptr) return ItemCategory::None;
    return database->SuperGroupOf(group);
}

// Sets what a definition decides and leaves buffs, durability, gridIndex and visuals alone;
// LoadData relies on that, having filled buffs and durability before calling.
void ItemData::CopyDefinition(const ItemData& definition, BlockType block, std::int32_t n) {
    type = definition.type;
    blockType = block;
    // One item type covers all blocks, so group and limit come from the block's own definition.
    if (type == ItemType::Block) {
        const Block& blockDefinition = BlockDatabase::Definition(block);
        group = blockDefinition.groupType;
        maxStackCount = blockDefinition.maxStackCount;
    } else {
        group = definition.group;
        maxStackCount = definition.MaxStackCount();
    }
    count = n;
    tooltip = definition.tooltip;
}

// gridIndex is not copied, so the clone starts without cells. visuals is, so both stacks name the
// same view until the caller gives the clone another, as the furnace and chest moves do.
std::shared_ptr<ItemData> ItemData::Clone() const {
    auto copy = std::make_shared<ItemData>();
    copy->count = count;
    copy->type = type;
    copy->blockType = blockType;
    copy->maxStackCount = MaxStackCount();
    copy->group = group;
    copy->visuals = visuals;
    copy->tooltip = tooltip;
    copy->buffs = buffs;
    copy->durability = durability;
    copy->isEquipedArmour = isEquipedArmour;
    return copy;
}

// Overwrites the content in place, so every holder of this shared stack sees it; the stack keeps
// its own gridIndex and worn flag.
void ItemData::CopyFrom(const ItemData& other) {
    type = other.type;
    blockType = other.blockType;
    count = other.count;
    visuals = other.visuals;
    maxStackCount = other.MaxStackCount();
    group = other.group;
    tooltip = other.tooltip;
    // Replaced, never kept: a refilled slot must not carry the old content's buffs.
    buffs = other.buffs;
    durability = other.durability;
}

// visuals, gridIndex, group and tooltip stay as they were, which is why UpdateCount drops the view
// itself.
void ItemData::Clear() {
    count = 0;
    type = ItemType::None;
    blockType = BlockType::Uncalculated;
    buffs.clear();
    durability = FullDurability;
    isEquipedArmour = false;
}

// Casts without checking; run ValidBuffs first, as LoadData does.
void ItemData::SetBuffTypes(const std::vector<std::int32_t>& values) {
    buffs.clear();
    for (const std::int32_t v : values) buffs.push_back(static_cast<BuffType>(v));
}

std::vector<std::int32_t> ItemData::GetBuffTypes() const {
    std::vector<std::int32_t> values;
    values.reserve(buffs.size());
    for (const BuffType b : buffs) values.push_back(static_cast<std::int32_t>(b));
    return values;
}

bool ItemData::ValidType(std::int32_t value) {
    return value > 0 && value < static_cast<std::int32_t>(ItemType::Last);
}

bool ItemData::ValidBlockType(std::int32_t value) {
    return value >= 0 && value < BlockTypeCount;
}

bool ItemData::ValidBuffs(const std::vector<std::int32_t>& values) {
    for (const std::int32_t v : values)
        if (v < 0 || v >= static_cast<std::int32_t>(BuffType::Last)) return false;
    return true;
}

std::string ItemData::JoinGridIndex(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// Gives one value more than there are commas, so positions hold: 2,x,5 gives 2, -1, 5, and an
// empty text gives a single -1.
std::vector<std::int32_t> ItemData::SplitGridIndex(std::string_view text) {
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start);
        std::int32_t value = -1;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The whole piece must be a number: 4a and a value too large for 32 bits both become -1.
        if (error != std::errc{} || end != piece.data() + piece.size()) value = -1;
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

// Every kind but QuickBar writes the main keys: slot 4 gives count4 there and quickbarcount4 for
// the quick bar. Callers must keep other containers away, or they overwrite the main slot of that
// number.
void ItemData::SaveData(Saving& store, std::int32_t index, InventorySlotKind kind) const {
    const bool quick = kind == InventorySlotKind::QuickBar;
    store.SetInt(SlotKey(quick ? QuickBarCountTag : CountTag, index), count);
    store.SetInt(SlotKey(quick ? QuickBarTypeTag : TypeTag, index), static_cast<std::int32_t>(type));
    store.SetInt(SlotKey(quick ? QuickBarSubTypeTag : SubTypeTag, index),
                 static_cast<std::int32_t>(blockType));
    const std::string buffKey = SlotKey(quick ? QuickBarBuffTypesTag : BuffTypesTag, index);
    if (!buffs.empty()) {
        const auto values = GetBuffTypes();
        store.SetIntArray(buffKey, values);
    } else {
        // An absent key stands for no buffs, so the old one must go; otherwise the slot's former
        // content would lend its buffs to this stack on loading.
        store.DeleteKey(buffKey);
    }
    const std::string wearKey = SlotKey(quick ? QuickBarDurabilityTag : DurabilityTag, index);
    if (durability != FullDurability)
        store.SetInt(wearKey, durability);
    else
        store.DeleteKey(wearKey);
    if (!quick) {
        store.SetString(SlotKey(GridIndexTag, index), JoinGridIndex(gridIndex));
        if (isEquipedArmour)
            store.SetInt(SlotKey(EquippedTag, index), 1);
        else
            store.DeleteKey(SlotKey(EquippedTag, index));
    }
}

// Reads and checks count, type, block type and buffs before setting any field. The first unusable
// value is logged with its key, the stack is cleared and false is returned.
bool ItemData::LoadData(Saving& store, std::int32_t index, InventorySlotKind kind) {
    const bool quick = kind == InventorySlotKind::QuickBar;
    const std::string countKey = SlotKey(quick ? QuickBarCountTag : CountTag, index);
    const std::string typeKey = SlotKey(quick ? QuickBarTypeTag : TypeTag, index);
    const std::string subKey = SlotKey(quick ? QuickBarSubTypeTag : SubTypeTag, index);
    const std::string buffKey = SlotKey(quick ? QuickBarBuffTypesTag : BuffTypesTag, index);
    const std::int32_t storedCount = store.GetInt(countKey);
    const std::int32_t storedType = store.GetInt(typeKey);
    const std::int32_t storedBlock = store.GetInt(subKey);
    const std::vector<std::int32_t> storedBuffs = store.GetIntArray(buffKey);
    const auto refuse = [&](std::string_view key, std::int32_t value) {
        engine::Debug::LogWarning(fmt::format(
            "Item slot {}: stored {} = {} is not usable; the slot loads empty", index, key, value));
        Clear();
        return false;
    };
    if (storedCount < 1) return refuse(countKey, storedCount);
    if (!ValidType(storedType)) return refuse(typeKey, storedType);
    if (!ValidBlockType(storedBlock) || (storedType == static_cast<std::int32_t>(ItemType::Block) &&
                                         Block::IsEmptyType(static_cast<BlockType>(storedBlock))))
        return refuse(subKey, storedBlock);
    if (!ValidBuffs(storedBuffs)) return refuse(buffKey, static_cast<std::int32_t>(storedBuffs.size()));
    SetBuffTypes(storedBuffs);
    const std::string wearKey = SlotKey(quick ? QuickBarDurabilityTag : DurabilityTag, index);
    // A missing key means an unused piece, so HasKey decides before the number is read.
    durability = store.HasKey(wearKey) ? store.GetInt(wearKey) : FullDurability;
    if (!quick) {
        gridIndex = SplitGridIndex(store.GetString(SlotKey(GridIndexTag, index)));
        isEquipedArmour = store.GetInt(SlotKey(EquippedTag, index)) == 1;
    }
    const ItemDatabase* database = ItemDatabase::Instance;
    const ItemType loadedType = static_cast<ItemType>(storedType);
    if (database != nullptr) {
        CopyDefinition(database->Definition(loadedType), static_cast<BlockType>(storedBlock), storedCount);
    } else {
        // Without a database the stack still loads, but group, limit and tooltip keep what they
        // held.
        type = loadedType;
        blockType = static_cast<BlockType>(storedBlock);
        count = storedCount;
    }
    return true;
}

// Cells and the worn flag are stored for main slots alone, so the quick bar has fewer keys to
// remove.
void ItemData::DeleteKeys(Saving& store, std::int32_t index, InventorySlotKind kind) {
    if (kind == InventorySlotKind::QuickBar) {
        for (const auto tag : {QuickBarCountTag, QuickBarTypeTag, QuickBarSubTypeTag, QuickBarBuffTypesTag,
                               QuickBarDurabilityTag})
            store.DeleteKey(SlotKey(tag, index));
        return;
    }
    for (const auto tag :
         {CountTag, TypeTag, SubTypeTag, BuffTypesTag, GridIndexTag, DurabilityTag, EquippedTag})
        store.DeleteKey(SlotKey(tag, index));
}

}  // namespace Kestrovan
