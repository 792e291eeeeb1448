#pragma once
// One flag per block of a region's full terrain height: set marks a cave cell. Cells are
// addressed by region-local x, z (0..width-1) and world height y (0..height-1) and packed as bits,
// so a default region (98 x 384 x 384) costs 1.8 MB instead of 14 MB of bools.
//
// Threads: built by one thread, then published read-only (CaveMap hands out const pointers);
// readers never see it change.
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
        const std::size_t i = Index(x, y, z);
        return (bits[i >> 6] >> (i & 63)) & 1U;
    }
    void Set(std::int32_t x, std::int32_t y, std::int32_t z) {
        const std::size_t i = Index(x, y, z);
        bits[i >> 6] |= std::uint64_t{1} << (i & 63);
    }

    std::size_t CountSet() const;
    std::size_t ByteSize() const { return bits.size() * sizeof(std::uint64_t); }
    // FNV-1a over the packed words: equal masks give equal hashes.
    std::uint64_t Hash() const;

private:
    std::size_t Index(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(width) *
                   (static_cast<std::size_t>(z) +
                    static_cast<std::size_t>(width) * static_cast<std::size_t>(y));
    }

    std::int32_t height;
    std::int32_t width;
    std::vector<std::uint64_t> bits;
};

}  // namespace Kestrovan
