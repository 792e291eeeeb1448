/*
 * Allocates, fills, measures and hashes the brick storage behind a cave mask. The constructor
 * creates the whole slot table and the clear brick at position 0, Set appends further bricks on
 * demand, and the remaining methods rely on that first brick staying zero.
 */
#include "generation/caves/CaveMask.h"

#include <algorithm>
#include <bit>

namespace Kestrovan {

namespace {

// Rounds up, so 98 heights need 13 bricks and 384 columns need 48.
std::size_t BricksFor(std::int32_t cells) {
    return (static_cast<std::size_t>(cells) + 7) / 8;
}

}  // namespace

CaveMask::CaveMask(std::int32_t height, std::int32_t width)
    : height(std::max(height, 0)),
      width(std::max(width, 0)),
      bricksAcross(BricksFor(this->width)),
      bricksPerLayer(bricksAcross * bricksAcross) {
    slots.assign(bricksPerLayer * BricksFor(this->height), 0);
    bricks.emplace_back();
}

void CaveMask::Set(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::uint32_t& slot = slots[BrickIndex(x, y, z)];
    // The reference points into slots, which never grows here, so it survives the reallocation of
    // bricks.
    if (slot == 0) {
        bricks.emplace_back();
        slot = static_cast<std::uint32_t>(bricks.size() - 1);
    }
    // For x = 10, y = 20, z = 5 this sets bit 42 (2 + 5 * 8) of word 4.
    bricks[slot][static_cast<std::size_t>(y & 7)] |= std::uint64_t{1} << BitInLayer(x, z);
}

void CaveMask::ShrinkToFit() {
    bricks.shrink_to_fit();
}

std::size_t CaveMask::CountSet() const {
    std::size_t count = 0;
    for (const Brick& brick : bricks) {
        for (const std::uint64_t word : brick) count += static_cast<std::size_t>(std::popcount(word));
    }
    return count;
}

std::size_t CaveMask::ByteSize() const {
    return bricks.capacity() * sizeof(Brick) + slots.capacity() * sizeof(std::uint32_t);
}

std::uint64_t CaveMask::Hash() const {
    constexpr std::uint64_t Prime = 1099511628211ULL;
    std::uint64_t hash = 14695981039346656037ULL;
    // Mixing in the sizes first separates empty masks of different dimensions.
    hash = (hash ^ static_cast<std::uint64_t>(height)) * Prime;
    hash = (hash ^ static_cast<std::uint64_t>(width)) * Prime;
    // Storage order follows the order cells were set in; the table order does not.
    for (std::size_t index = 0; index < slots.size(); ++index) {
        if (slots[index] == 0) continue;
        hash = (hash ^ index) * Prime;
        for (const std::uint64_t word : bricks[slots[index]]) hash = (hash ^ word) * Prime;
    }
    return hash;
}

}  // namespace Kestrovan
