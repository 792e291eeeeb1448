#pragma once
// Counting over cells that refer to inventory stacks, shared by the crafting and alchemy grids:
// one stack may feed several cells, and only as many as it has items.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "items/ItemData.h"

namespace Kestrovan::GridReferences {

// The cells that refer to the same shown stack as this cell, with items; 0 for a cell without
// a stack or a stack without an entry.
inline std::int32_t DuplicateCount(std::span<const ItemStack> cells, std::size_t cell) {
    const ItemStack& stack = cells[cell];
    if (stack == nullptr || stack->visuals == nullptr) return 0;
    return static_cast<std::int32_t>(std::count_if(
        cells.begin(), cells.end(), [&](const ItemStack& s) { return s == stack && s->count > 0; }));
}

// How many times the cells can all be fed: the least of count / duplicates; 0 when no cell
// holds items.
inline std::int32_t MaxCraftCount(std::span<const ItemStack> cells) {
    std::int32_t m = std::numeric_limits<std::int32_t>::max();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const ItemStack& stack = cells[k];
        if (stack == nullptr || stack->count <= 0) continue;
        std::int32_t a = stack->count;
        if (const std::int32_t n = DuplicateCount(cells, k); n > 0) a /= n;
        m = std::min(m, a);
    }
    return m == std::numeric_limits<std::int32_t>::max() ? 0 : m;
}

}  // namespace Kestrovan::GridReferences
