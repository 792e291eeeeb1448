#pragma once
// Joining rails into straight, curved and sloped track when one is placed. Positions are local to
// the chunk given and may lie one step outside it: every write goes to the chunk that really
// holds the cell, and each other chunk touched is rebuilt once when the placement ends.
// Main thread only.
#include <vector>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"

namespace Kestrovan {

class Block;
class Chunk;

class RailPlacement {
public:
    // Lays a rail of railType at p (facing direction when it joins nothing) and re-aligns the rails
    // beside it, each keeping its own type. recursing is the re-alignment pass of a neighbour.
    static void PlaceRail(Chunk& chunk, BlockPosition p, BlockType railType, FaceDirection direction,
                          bool recursing);

    // Stored directions, and positions, of the rails on the four sides of position (Right, Left,
    // Front, Back).
    static void FindRailDirections(Chunk& chunk, const BlockPosition& position,
                                   std::vector<FaceDirection>& out);
    static void FindRailNeighbours(Chunk& chunk, const BlockPosition& position,
                                   std::vector<BlockPosition>& out);
    // Whether a rail at position bends, given its rail neighbours.
    static bool ShouldCurve(Chunk& chunk, const std::vector<FaceDirection>& directions,
                            const std::vector<BlockPosition>& positions, const BlockPosition& position);
    // Facing of a curved rail joining the two sides (either order); Last for any other pair.
    static FaceDirection CornerDirection(FaceDirection a, FaceDirection b);
    // Notes the chunk holding position for the closing rebuild when it is not the placement's own.
    static void RebuildChunkIfOutside(Chunk& chunk, const BlockPosition& position);

    static bool IsRail(const Block& definition);

    // Chunks other than the placement's own rebuilt by the last placement, in order.
    static std::vector<Chunk*> chunksUpdatedThisFrame;
};

}  // namespace Kestrovan
