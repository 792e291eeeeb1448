#pragma once
// A decoration canvas over a live chunk for the main thread (sapling growth): every write goes
// through the chunk's block change, which forwards or parks what lies outside it.
#include "generation/decoration/DecorationCanvas.h"

namespace Kestrovan {
class Chunk;
}

namespace Kestrovan::Generators {

class ChunkCanvas : public DecorationCanvas {
public:
    explicit ChunkCanvas(Chunk& chunk) : chunk(chunk) {}
    bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const override;
    BlockType Get(std::int32_t x, std::int32_t y, std::int32_t z) const override;
    void Set(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type, bool overwrite,
             FaceDirection facing = FaceDirection::Top) override;

private:
    Chunk& chunk;
};

}  // namespace Kestrovan::Generators
