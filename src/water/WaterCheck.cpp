// Which water, if any, would flow into a block: read beside the water levels the water
// service keeps.
#include "water/WaterManager.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

bool IsWater(BlockType type) {
    return type == BlockType::Water || type == BlockType::PlayerPlacedWater;
}

}  // namespace

BlockType WaterManager::CheckForWater(const Chunk& chunk, const BlockPosition& position,
                                      FaceDirection& direction) {
    BlockType result = BlockType::Uncalculated;
    direction = FaceDirection::Last;
    double best = 0.0;
    const WaterManager* water = WaterManager::Instance;
    auto level = [&](const BlockPosition& at) {
        return water != nullptr ? water->GetWaterHeight(BlockPosition(
                                      chunk.indexX + at.x(), chunk.indexY + at.y(), chunk.indexZ + at.z()))
                                : 0.0;
    };
    // The back side counts at any level, the others only above the best level so far.
    for (FaceDirection face :
         {FaceDirection::Back, FaceDirection::Front, FaceDirection::Left, FaceDirection::Right}) {
        const BlockPosition at = BlockPosition::GetAdjacent(position, face);
        const BlockType type = chunk.GetBlockType(at);
        if (!IsWater(type)) continue;
        const double height = level(at);
        if (face == FaceDirection::Back || height > best) {
            result = type;
            direction = face;
            best = height;
        }
    }
    const BlockType above = chunk.GetBlockType(BlockPosition::GetAdjacent(position, FaceDirection::Top));
    if (IsWater(above)) {
        result = above;
        direction = FaceDirection::Top;
    }
    return result;
}

}  // namespace Kestrovan
