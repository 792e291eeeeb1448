#pragma once
// The bytes of a structure resource and the cells they stand for. A resource is little-endian
// 32-bit integers: floorLength, B, D, then B integers of (count, block type) runs and D of
// (count, facing) runs over the cells of a chunk-sized box (x fastest, then z, then y). Values
// below 2 leave a cell alone. Resources are untrusted input: Decode checks every field before
// anything is used.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/FaceDirection.h"
#include "blocks/BlockType.h"

namespace Kestrovan {

// A decoded resource. list holds the six header integers of a chunk record (0, 0, 0, B, D, 0),
// then the block runs, then the direction runs.
struct StructureResource {
    static constexpr std::size_t HeaderLength = 6;

    std::int32_t floorLength = 0;
    std::vector<std::int32_t> list;

    std::size_t BlockRunLength() const { return static_cast<std::size_t>(list[3]); }
    std::size_t DirectionRunLength() const { return static_cast<std::size_t>(list[4]); }
    std::span<const std::int32_t> BlockRuns() const;
    std::span<const std::int32_t> DirectionRuns() const;
};

// A structure as cells of a width x layers x width box; Air (or Uncalculated) cells are left
// alone, a Top or Bottom facing keeps the target's.
struct StructureCells {
    std::int32_t floorLength = 0;
    std::int32_t width = 0;
    std::int32_t layers = 0;
    std::vector<BlockType> blocks;
    std::vector<FaceDirection> facings;
};

class StructureFile {
public:
    // None (and the reason) unless the size is 12 + 4 (B + D), B and D are even, every count is
    // positive, the runs cover at most width² × height cells, block types lie below Last and
    // facings below Last, and 0 < floorLength <= width.
    static std::optional<StructureResource> Decode(std::span<const std::uint8_t> bytes, std::int32_t width,
                                                   std::int32_t height, std::string& error);
    static std::vector<std::uint8_t> Encode(const StructureCells& cells);
    // The cells of a decoded resource in a box of the given width.
    static StructureCells Unpack(const StructureResource& resource, std::int32_t width);
};

}  // namespace Kestrovan
