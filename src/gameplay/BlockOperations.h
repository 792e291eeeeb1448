#pragma once
// Gameplay-level block changes: placing a held block (facing, gravity, decorations), removing a
// block (water flowing in, the column above falling, what it holds, drops), replacing a block,
// and turning a column of gravity blocks into one falling object. Every write goes through the
// chunk's SetBlock. Main thread only.
#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "world/BlockRef.h"

namespace Kestrovan {

class Block;
class Chunk;
class FallingBlocks;

// What BlockOperations::PlaceBlock asks beyond writing the block; every field defaults to false.
struct PlaceOptions {
    // Refuse occupied cells other than water and decorations.
    bool onlyIntoFree = false;
    // Rebuild the chunk's mesh at once.
    bool rebuildNow = false;
    // Skip the place handler.
    bool silent = false;
};

class BlockOperations {
public:
    // True when a block was placed.
    static bool PlaceBlock(BlockRef target, BlockType type, PlaceOptions options = {});
    // Removes the block (definition is the one being removed). Water flows in only when the
    // replacement is Air.
    static void RemoveBlock(const Block& definition, BlockRef target, BlockType replacement, bool instant,
                            bool spawnDrops);
    static void RemoveBlock(const Block& definition, BlockRef target);
    static void ReplaceBlock(BlockRef target, BlockType type, bool overwrite);
    // Turns the gravity blocks standing on position (which may lie outside the chunk) into one
    // falling column and fills their cells with replacement. The column found, or none.
    static FallingBlocks* DropBlocksAbove(Chunk& chunk, BlockPosition position, BlockType replacement);
    // A removed cell beside natural water takes water (lower neighbour) or stays Air.
    static void CheckWaterNeighbours(BlockRef target);

    // The stored facing of a torch placed against a face: -1 for the underside of a block.
    static FaceDirection TorchFacing(FaceDirection hitFace);
};

}  // namespace Kestrovan
