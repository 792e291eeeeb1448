#pragma once
// One flag per block of a region's full terrain height: set marks a cave cell. Cells are
// addressed by region-local x, z (0..width-1) and world height y (0..height-1).
//
// Caves fill only a few percent of a region and cluster, so the flags live in 8 x 8 x 8 bricks of
// 512 bits (one cache line), stored only once a cell in them is set and found through a table of
// brick slots over the whole region. Slot 0 is a shared all-clear brick, so a read never branches
// on whether its brick exists. A default region (98 x 384 x 384) with default caves costs about
// 0.5 MB (about 120 KB of it the table) instead of 1.8 MB packed densely.
//
// Threads: built by one thread, then published read-only (CaveMap hands out const pointers);
// readers never see it change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kestrovan {

class CaveMask {
public:
    CaveMask(std::int32_t height, std::int32_t width);

    std::int32_t Height() const { return height; }
    std::int32_t Width() const { return width; }

    bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return x >= 0 && x < width && z >= 0 && z < width && y >= 0 && y < height;
    }
    // No range check: callers test Contains or iterate inside the sizes.
    bool Get(std::int32_t x, std::int32_t y, std::int32_t z) const {
        const Brick& brick = bricks[slots[BrickIndex(x, y, z)]];
        return (brick[static_cast<std::uint32_t>(y) & 7] >> BitInLayer(x, z)) & 1U;
    }
    // No range check either. Bits are only ever set: a brick, once stored, stays.
    void Set(std::int32_t x, std::int32_t y, std::int32_t z);

    // Drops the brick storage's growth slack; the builder calls it before publishing the mask.
    void ShrinkToFit();

    std::size_t CountSet() const;
    // Bytes held by the bricks and the slot table, slack included.
    std::size_t ByteSize() const;
    // FNV-1a over the stored bricks in table order: equal masks give equal hashes whatever order
    // their cells were set in.
    std::uint64_t Hash() const;

private:
    // One word per height in the brick, one bit per column of its 8 x 8 layer.
    struct alignas(64) Brick : std::array<std::uint64_t, 8> {};
    static_assert(sizeof(Brick) == 64);

    // Unsigned on purpose: indices are never negative, and it spares the sign extensions on the
    // terrain generator's hot path.
    std::size_t BrickIndex(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return (static_cast<std::uint32_t>(x) >> 3) + bricksAcross * (static_cast<std::uint32_t>(z) >> 3) +
               bricksPerLayer * (static_cast<std::uint32_t>(y) >> 3);
    }
    // Keeping z's low three bits with `& 63` costs nothing: the shift masks its count so anyway.
    static unsigned BitInLayer(std::int32_t x, std::int32_t z) {
        return ((static_cast<std::uint32_t>(x) & 7) | (static_cast<std::uint32_t>(z) << 3)) & 63;
    }

    std::int32_t height;
    std::int32_t width;
    std::size_t bricksAcross;          // bricks along x and along z
    std::size_t bricksPerLayer;        // bricks in one 8-high layer of the region
    std::vector<std::uint32_t> slots;  // brick index -> position in `bricks`; 0: nothing set
    std::vector<Brick> bricks;         // bricks[0] stays clear
};

}  // namespace Kestrovan
