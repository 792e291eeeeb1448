#pragma once
// One placed furnace: its block (kept as indices, never as a chunk pointer, since chunks are
// pooled and reused), its three stacks, the matched table rows and its two timers.
#include "base/BlockPosition.h"
#include "items/ItemData.h"
#include "items/crafting/SmeltingTables.h"

namespace Kestrovan {

struct FurnaceData {
    BlockPosition chunkIndex;
    BlockPosition regionIndex;
    BlockPosition blockIndex;
    ItemStack outputStack;
    ItemStack inputStack;
    ItemStack fuelStack;
    HeatSourceData heatSource;
    SmeltingData smelting;
    double smeltingStartTime = 0.0;
    double burningStartTime = 0.0;
    bool isSmelting = false;
    bool isBurning = false;
    // The block last shown: Furnace or FurnaceLit; Uncalculated before the first.
    BlockType shownBlock = BlockType::Uncalculated;

    double SmeltTime() const { return smelting.smeltingTime / heatSource.smeltingEfficiency; }
    double BurnTime() const { return heatSource.burningTime; }
    ItemStack& Slot(FurnaceSlot slot) {
        return slot == FurnaceSlot::Input ? inputStack : slot == FurnaceSlot::Fuel ? fuelStack : outputStack;
    }
};

}  // namespace Kestrovan
