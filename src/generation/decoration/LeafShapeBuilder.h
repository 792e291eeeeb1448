#pragma once
// The five crown shapes of a tree, written into a decoration canvas around chunk-local cells.
#include <cstdint>
#include <span>

#include "blocks/BlockType.h"
#include "generation/decoration/DecorationCanvas.h"

namespace Kestrovan {
class GameRandom;
}

namespace Kestrovan::Generators {

class LeafShapeBuilder {
public:
    // Cells with i² + j² + k² below (int)(r²), for i, j, k from (int)-r while below r.
    static void FillSphere(std::int32_t x, std::int32_t y, std::int32_t z, float radius,
                           DecorationCanvas& canvas, BlockType leaf, bool overwrite);
    // A cube of side 2h from -h to h - 1 on each axis; nothing for h <= 0.
    static void FillCube(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t half,
                         DecorationCanvas& canvas, BlockType leaf, bool overwrite);
    // Layers of growing size downward from y; with cut, the corners (and the one-block tip) go.
    static void FillPyramid(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t size, bool cut,
                            DecorationCanvas& canvas, BlockType leaf, bool overwrite);
    static void FillThinPyramid(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t layers,
                                std::int32_t maxWidth, bool cut, DecorationCanvas& canvas, BlockType leaf,
                                bool overwrite);
    // Row i (a width) at height y - i; a width-1 row is one cell that never replaces anything.
    static void FillCustomShape(std::int32_t x, std::int32_t y, std::int32_t z, std::span<const int> rows,
                                bool cut, DecorationCanvas& canvas, BlockType leaf, BlockType alternate,
                                float chance, bool overwrite, GameRandom& random);
};

}  // namespace Kestrovan::Generators
