#pragma once
// What trees, ores and ground decorations write into: the cells of one chunk in its local
// coordinates, which may step outside it. The real canvas (DecorationWriter) carries writes into
// neighbours in an order-independent way; tests use a plain grid.
#include <cstdint>

#include "base/FaceDirection.h"
#include "blocks/BlockType.h"

namespace Kestrovan::Generators {

class DecorationCanvas {
public:
    virtual ~DecorationCanvas() = default;
    // Inside the chunk being decorated.
    virtual bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const = 0;
    // The block of a cell of this chunk; Uncalculated outside it.
    virtual BlockType Get(std::int32_t x, std::int32_t y, std::int32_t z) const = 0;
    // overwrite false writes only into an empty cell (Uncalculated or Air). The facing goes with
    // the block, so a cell's facing always belongs to the block that won it.
    virtual void Set(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type, bool overwrite,
                     FaceDirection facing = FaceDirection::Top) = 0;
};

}  // namespace Kestrovan::Generators
