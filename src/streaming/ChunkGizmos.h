#pragma once
// Debug labels on the blocks or columns of a chunk, one value each (light, spawn safety, water
// level, biome, climate, state, positions, type, key, facing), placed through the debug-label
// service. Labels are keyed by world block position, so the labels of two chunks never replace
// each other. Main thread; nothing in the game calls these, they are for a debugging session.
#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"

namespace Kestrovan {

class Chunk;

class ChunkGizmos {
public:
    // The first face neighbour, in the order Top, Back, Front, Left, Right, Bottom, whose type is
    // type: offset 0.1 toward it and true. Otherwise a zero offset and false.
    static bool CheckForBlockType(const Chunk& chunk, const BlockPosition& position, BlockType type,
                                  glm::vec3& offset);

    static void CreateLightGizmos(Chunk& chunk);
    static void CreateEnemyGizmos(Chunk& chunk);
    static void CreateWaterHeightGizmos(Chunk& chunk);
    static void CreateBiomeGizmos(Chunk& chunk);
    static void CreateTemperatureGizmos(Chunk& chunk);
    static void CreateRainfallGizmos(Chunk& chunk);
    static void CreateBlockStateGizmos(Chunk& chunk);
    static void CreateLocalPositionGizmos(Chunk& chunk);
    static void CreateWorldPositionGizmos(Chunk& chunk);
    static void CreateBlockTypeGizmos(Chunk& chunk);
    static void CreateWorldHashIndexGizmos(Chunk& chunk);
    static void CreateDirectionGizmos(Chunk& chunk);
    // Rebuild the chunk at once, then show the player job's vertex light or corner labels of the
    // faces pointing that way.
    static void CreateMeshLightIntensityGizmos(Chunk& chunk, FaceDirection direction);
    static void CreateMeshFaceDirectionsGizmos(Chunk& chunk, FaceDirection direction);
};

}  // namespace Kestrovan
