#pragma once
// Every placed furnace. The furnace opened last is current and runs each frame; the others
// catch up when opened and when everything is saved, advancing smelting and burning in time
// order so that no item smelts past the fuel. Time is real time since start. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "items/crafting/FurnaceData.h"
#include "world/BlockRef.h"

namespace Kestrovan {

class Saving;

class FurnaceManager {
public:
    static inline FurnaceManager* Instance = nullptr;

    std::vector<HeatSourceData> heatSourceData;
    std::vector<SmeltingData> smeltingData;
    std::vector<FurnaceData> furnaces;
    std::int32_t currentFurnaceIndex = -1;
    Saving* store = nullptr;
    // Set by LoadData: before it nothing is written.
    bool loaded = false;
    std::function<double()> clock;
    // Shows a furnace's block (Furnace or FurnaceLit); through the chunk manager's stray blocks
    // by default.
    std::function<void(const FurnaceData&, BlockType)> showBlock;

    FurnaceManager(std::vector<HeatSourceData> fuels, std::vector<SmeltingData> inputs);
    ~FurnaceManager();
    FurnaceManager(const FurnaceManager&) = delete;
    FurnaceManager& operator=(const FurnaceManager&) = delete;

    FurnaceData* CurrentForge();
    // An empty furnace, stored at once; one already recorded at the block (its chunk was
    // generated again) starts over in its own place.
    void RegisterFurnace(BlockRef block, bool placed);
    // False (logged) when the block has no furnace record.
    bool OpenFurnace(BlockRef block);
    // Drops the three stacks as scattered pick-ups at the block and forgets the furnace.
    void DeleteFurnace(BlockRef block);
    void ItemDropped(FurnaceSlot slot, const ItemStack& stack);
    // A stack moved into the current furnace's input or fuel slot: taken when the slot is free
    // or holds the same content with room. False changes nothing.
    bool AcceptStack(InventorySlotKind kind, const ItemStack& stack);
    void OnDraggedAway(FurnaceSlot slot);
    void OnDragStarted();
    void CheckIfCanSmelt();
    bool IsValidHeatSource(FurnaceData& record, const ItemData* stack) const;
    bool IsValidInput(FurnaceData& record, const ItemData* stack) const;
    bool CanProduceMoreOutput(const FurnaceData& record) const;
    bool ConsumeFuel();
    void CloseGUI();

    // The current furnace's stack of a furnace slot kind; and its replacement.
    ItemStack CurrentStack(InventorySlotKind kind);
    void SetCurrentStack(InventorySlotKind kind, const ItemStack& stack);
    void ClearSlot(InventorySlotKind kind);

    // Brings a record up to now.
    void Advance(FurnaceData& record);
    void SetSmelting(FurnaceData& record, bool on);
    // One frame: the current furnace advances.
    void Update();

    void SaveData();
    void SaveData(std::int32_t index);
    void SaveCurrentData();
    void LoadData();
    // The furnaces' clock: real time since start unless `clock` is set.
    double Now() const;

private:
    Saving& Store() const;
    // The record of the block, or -1.
    std::int32_t IndexOf(const BlockRef& block) const;
    bool StartSmelting(FurnaceData& record);
    void CreateOutput(FurnaceData& record);
    void UpdateFurnaceBlock(FurnaceData& record);
    void DeleteKeys(std::int32_t index);
    static FurnaceSlot SlotOf(InventorySlotKind kind);
};

}  // namespace Kestrovan
