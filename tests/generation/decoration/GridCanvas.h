/*
 * Holds one flat array of cells that decoration code reads through Get and changes through Set,
 * while a test seeds cells with Put and checks the outcome with Count or the public fields. Set
 * logs each request before deciding whether it takes effect, so the log and the cells can differ.
 */
#pragma once
// A bare cube of cells for decoration tests: the sequential write rule of one chunk, with every
// write kept so a test can see what was asked for.
#include <cstdint>
#include <vector>

#include "blocks/Block.h"
#include "generation/decoration/DecorationCanvas.h"

namespace Kestrovan::Generators {

class GridCanvas : public DecorationCanvas {
public:
    struct Write {
        std::int32_t x, y, z;
        BlockType type;
        bool overwrite;
    };

    explicit GridCanvas(std::int32_t size, BlockType fill = BlockType::Air)
        : size(size), cells(static_cast<std::size_t>(size * size * size), fill) {}

    bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const override {
        return x >= 0 && y >= 0 && z >= 0 && x < size && y < size && z < size;
    }
    BlockType Get(std::int32_t x, std::int32_t y, std::int32_t z) const override {
        return Contains(x, y, z) ? cells[Index(x, y, z)] : BlockType::Uncalculated;
    }
    void Set(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type, bool overwrite,
             FaceDirection) override {
        // Logged ahead of the bounds check, so writes that leave the cube still show up in the
        // log.
        writes.push_back({x, y, z, type, overwrite});
        if (!Contains(x, y, z)) return;
        BlockType& cell = cells[Index(x, y, z)];
        if (overwrite || Block::IsEmptyType(cell)) cell = type;
    }
    // Unchecked and unlogged: with size 16, x = 16 would land on x = 0 of the next z.
    void Put(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type) { cells[Index(x, y, z)] = type; }
    std::int32_t Count(BlockType type) const {
        std::int32_t n = 0;
        for (BlockType cell : cells) n += cell == type ? 1 : 0;
        return n;
    }

    std::int32_t size;
    std::vector<BlockType> cells;
    std::vector<Write> writes;

private:
    std::size_t Index(std::int32_t x, std::int32_t y, std::int32_t z) const {
        // With size 16, (1, 2, 3) gives 1 + 48 + 512 = 561.
        return static_cast<std::size_t>(x + z * size + y * size * size);
    }
};

}  // namespace Kestrovan::Generators
