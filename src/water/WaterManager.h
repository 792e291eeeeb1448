#pragma once
// Water levels of player-placed water, keyed by world block position. The flow simulation
// comes with the water issue; for now the service holds records, answers the mesh builder and
// writes the water file of the slot's sources.
//
// Threads: the terrain worker writes records while the main thread and the mesh workers read
// them, so the table sits behind a reader-writer lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "base/BlockPosition.h"

namespace Kestrovan {

class BlockRef;

class WaterManager : public engine::Component {
public:
    inline static WaterManager* Instance = nullptr;

    struct WaterRecord {
        std::int64_t source = 0;
        std::vector<double> levels;
    };

    WaterManager();
    ~WaterManager() override;
    void Awake() override { Instance = this; }

    // 0 without a record, otherwise the record's largest level (0 when it has none).
    double GetWaterHeight(const BlockPosition& worldBlock) const;
    // Creates a record (created true) or, unless keepExisting, gives the record this level.
    void SetWaterHeight(std::int64_t source, const BlockPosition& worldBlock, double height, bool keepExisting,
                        bool& created);
    // The cell becomes a water source of its own at full height. Main thread.
    void AddSourceBlock(const BlockRef& block);
    // Asks the flow simulation to spread the water of the block with this world-position key.
    // The simulation installs expandWater; until then the request is only counted.
    void ExpandWater(std::int64_t worldKey);
    std::function<void(std::int64_t)> expandWater;
    std::atomic<std::int64_t> expandRequests{0};
    static constexpr double SourceHeight = 1.0;

    void Clear();
    // Rewrites the slot's water file (WaterFileName in the region data's world folder): the
    // world x, y and z of every source record (a record fed by its own position), four bytes
    // each, least significant first, in position order. Main thread.
    void SaveData();

    static constexpr const char* WaterFileName = "WaterData.lcd";

private:
    mutable std::shared_mutex lock;
    std::unordered_map<BlockPosition, WaterRecord> records;  // guarded by lock
};

}  // namespace Kestrovan
