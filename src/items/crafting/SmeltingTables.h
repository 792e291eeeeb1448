/*
 * Plain data rows that FurnaceManager's constructor takes as its fuel and input lists; a row
 * carries a group, an item type and a block type, which start out as None or Uncalculated.
 */
#pragma once
// Rows of the authored fuel and smelting tables, in match order.
#include <cstdint>

#include "blocks/BlockType.h"
#include "blocks/ItemGroup.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

struct HeatSourceData {
    ItemGroup groupType = ItemGroup::None;
    ItemType itemType = ItemType::None;
    BlockType blockType = BlockType::Uncalculated;
    float smeltingEfficiency = 1.0f;
    float burningTime = 1.0f;
};

struct SmeltingData {
    ItemGroup groupType = ItemGroup::None;
    ItemType itemType = ItemType::None;
    ItemType outputType = ItemType::None;
    BlockType blockType = BlockType::Uncalculated;
    BlockType outputBlockType = BlockType::Uncalculated;
    float smeltingTime = 1.0f;
    // A row that does not set this holds 4, not 1.
    std::int32_t outputCount = 4;
};

}  // namespace Kestrovan
