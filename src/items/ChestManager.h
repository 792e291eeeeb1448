#pragma once
// Every placed chest and its slots. A chest is identified by its block index, chunk index and
// region index together; the list position is its storage number, kept consecutive when a chest
// goes. Slot changes are stored at once. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/BlockPosition.h"
#include "blocks/BlockType.h"
#include "items/ItemData.h"
#include "world/BlockRef.h"

namespace Kestrovan {

class Chunk;
class Saving;

struct ChestData {
    BlockPosition blockIndex;
    BlockPosition chunkIndex;
    BlockPosition regionIndex;
    std::vector<ItemStack> slotStacks;
};

class ChestManager {
public:
    static inline ChestManager* Instance = nullptr;
    // Above this a stored capacity is damage, not a chest.
    static constexpr std::int32_t MaxCapacity = 1024;

    std::vector<BlockType> chestCapacityBlockTypes;
    std::vector<std::int32_t> chestCapacities;
    std::vector<ChestData> chests;
    std::int32_t currentChestIndex = 0;
    Saving* store = nullptr;
    // Set by LoadData: before it nothing is written.
    bool loaded = false;
    // The loaded chunk at (region, chunk index), or none; the chunk manager's by default.
    std::function<Chunk*(const BlockPosition&, const BlockPosition&)> findChunk;

    ChestManager();
    ~ChestManager();
    ChestManager(const ChestManager&) = delete;
    ChestManager& operator=(const ChestManager&) = delete;

    // An empty chest of the block type's capacity, stored at once; a chest already recorded at
    // the block (its chunk was generated again) starts over in its own place.
    void RegisterChest(BlockRef block);
    std::int32_t GetChestCapacity(BlockType type) const;
    // False when the block has no chest record (nothing is opened).
    bool OpenChest(BlockRef block);
    void CloseChest();
    void ItemChanged(std::int32_t slot, const ItemStack& stack);
    void MoveItem(const ItemData& stack, std::int32_t fromSlot, std::int32_t toSlot);
    ChestData* GetContents(BlockRef block);
    void DeleteChest(BlockRef block);
    // The block is destroyed: each non-empty slot drops as one scattered pick-up, then the
    // chest goes.
    void DropContentsAndDelete(BlockRef block);

    ChestData* CurrentChest();
    ItemStack CurrentSlot(std::int32_t slot);
    void SetCurrentSlot(std::int32_t slot, const ItemStack& stack);

    void SaveData(std::int32_t index);
    void SaveCurrentChest();
    void SaveAll();
    void LoadData();
    void ClearData();
    std::vector<std::int32_t> GetContentArray(std::int32_t index, std::int32_t field) const;
    void DeleteChestData(std::int32_t index);

private:
    Saving& Store() const;
    bool Identifies(const ChestData& chest, const BlockRef& block) const;
    std::int32_t IndexOf(const BlockRef& block) const;
    void RemoveRecord(std::int32_t index);
};

}  // namespace Kestrovan
