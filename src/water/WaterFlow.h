#pragma once
// One step of a water expansion: the block's water flows into its four sides, its four
// diagonals and the block below, placing water blocks and arming the next steps. Water thread.
#include <cstdint>
#include <vector>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "water/WaterManager.h"

namespace Kestrovan {

class Chunk;

class WaterFlow {
public:
    static constexpr double FlowLoss = 0.333333;
    static constexpr double Trickle = 0.01;
    // Water below this height spreads no further.
    static constexpr double SpreadsAbove = 0.015;
    // A step whose chunks are busy or still generating tries again this much later.
    static constexpr double RetryDelay = 0.05;

    WaterFlow(WaterManager& manager, WaterManager::Expansion& task) : manager(manager), task(task) {}
    void Step();

    // Water stands on it: a solid block, not water, not a decoration.
    static bool IsFloor(BlockType type);
    // The height a flow of height h leaves in the next block, computed in single precision.
    static double NextHeight(double height);

private:
    void FlowTo(FaceDirection first, FaceDirection second, double height, bool diagonal);
    void FlowInto(const BlockPosition& target, Chunk& chunk, double height, bool diagonal);
    bool Place(const BlockPosition& target, Chunk& chunk, bool overDecoration);
    void Continue(const BlockPosition& target, Chunk& chunk);
    void MarkAffected(const BlockPosition& target, Chunk& chunk);
    void Set(const BlockPosition& target, double height, bool keepExisting, bool& changed);

    WaterManager& manager;
    WaterManager::Expansion& task;
    std::vector<Chunk*> affectedChunks;
    bool retry = false;
};

}  // namespace Kestrovan
