#include "generation/caves/CaveMask.h"

#include <algorithm>
#include <bit>

namespace Kestrovan {

CaveMask::CaveMask(std::int32_t height, std::int32_t width)
    : height(std::max(height, 0)), width(std::max(width, 0)) {
    const std::size_t cells = static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->width) *
                              static_cast<std::size_t>(this->height);
    bits.assign((cells + 63) / 64, 0);
}

std::size_t CaveMask::CountSet() const {
    std::size_t count = 0;
    for (const std::uint64_t word : bits) count += static_cast<std::size_t>(std::popcount(word));
    return count;
}

std::uint64_t CaveMask::Hash() const {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint64_t word : bits) {
        hash ^= word;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace Kestrovan
