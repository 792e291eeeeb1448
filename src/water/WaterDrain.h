#pragma once
// One round of draining after a source was scooped: every block the source fed loses a third of
// its height, and the emptied region grows outward one block a round. The task ends after a
// round that drains nothing. Water thread.
#include <cstdint>
#include <vector>

#include "base/BlockPosition.h"
#include "water/WaterManager.h"

namespace Kestrovan {

class Chunk;

class WaterDrain {
public:
    WaterDrain(WaterManager& manager, WaterManager::Removal& task) : manager(manager), task(task) {}
    void Step();

private:
    // Drains the feed of the removed source at p, if p has one; false when it had none.
    bool DrainAt(const BlockPosition& p);
    void DrainNeighbourhood(const BlockPosition& p);
    void NoteChunk(const BlockPosition& p);
    // A cell left without water becomes Air again; false while its chunk is busy.
    bool ClearCell(const BlockPosition& p);

    WaterManager& manager;
    WaterManager::Removal& task;
    std::int64_t sourceKey = 0;
    bool drainedAny = false;
    std::vector<Chunk*> chunks;
};

}  // namespace Kestrovan
