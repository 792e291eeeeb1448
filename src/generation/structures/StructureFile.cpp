/*
 * Converts structures between resource bytes, a checked list of runs and a full box of cells.
 * Decode goes from bytes to the list, Unpack from the list to cells, and Encode from cells
 * straight back to bytes. Unpack and the run accessors do no checks of their own; they rely on the
 * header fields and runs that Decode has accepted.
 */
#include "generation/structures/StructureFile.h"

#include <algorithm>

#include <fmt/format.h>

#include "saving/ChunkRecord.h"

namespace Kestrovan {
namespace {

// Three 32-bit integers: floor length, block run length and direction run length.
constexpr std::size_t HeaderBytes = 12;

// The caller makes sure that four bytes exist from at. Each byte is widened to unsigned before
// shifting, so a high top byte cannot overflow a signed int; FF FF FF FF reads as -1.
std::int32_t ReadInt(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
        (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

void WriteInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // Lowest byte first, the order ReadInt expects: 300 becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// (count, value) runs of values; a run of `skip` at the end is left out.
template <typename T>
std::vector<std::int32_t> Runs(const std::vector<T>& values, std::int32_t skip) {
    std::vector<std::int32_t> runs;
    // j always moves past i, so each count is at least 1, as CheckRuns demands.
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j < values.size() && values[j] == values[i]) ++j;
        runs.push_back(static_cast<std::int32_t>(j - i));
        runs.push_back(static_cast<std::int32_t>(values[i]));
        i = j;
    }
    // Only the last run may go, since a run's position follows from the counts before it. With
    // skip 0, the values 0, 0, 5, 0 become (2, 0), (1, 5).
    if (runs.size() >= 2 && runs.back() == skip) runs.resize(runs.size() - 2);
    return runs;
}

// Checks one section's pairs: positive counts, values below limit, cells within the box.
bool CheckRuns(std::span<const std::int32_t> runs, std::int32_t limit, std::int64_t cells, const char* what,
               std::string& error) {
    // Summed in 64 bits and compared after each run, so large counts cannot wrap around and slip
    // under the limit. Covering fewer cells than the box is allowed.
    std::int64_t covered = 0;
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2) {
        if (runs[i] <= 0) {
            error = fmt::format("{} run {} has count {}", what, i / 2, runs[i]);
            return false;
        }
        if (runs[i + 1] < 0 || runs[i + 1] >= limit) {
            error = fmt::format("{} run {} has value {}", what, i / 2, runs[i + 1]);
            return false;
        }
        covered += runs[i];
        if (covered > cells) {
            error = fmt::format("{} runs cover more than the {} cells of a chunk", what, cells);
            return false;
        }
    }
    return true;
}

}  // namespace

// The span points into list and holds as long as list is neither changed nor destroyed. The
// lengths are read from list[3] and list[4], so the header must be in place. With lengths 4 and 2,
// blocks take indices 6 to 9 and directions 10 and 11.
std::span<const std::int32_t> StructureResource::BlockRuns() const {
    return std::span<const std::int32_t>(list).subspan(HeaderLength, BlockRunLength());
}

std::span<const std::int32_t> StructureResource::DirectionRuns() const {
    return std::span<const std::int32_t>(list).subspan(HeaderLength + BlockRunLength(), DirectionRunLength());
}

std::optional<StructureResource> StructureFile::Decode(std::span<const std::uint8_t> bytes,
                                                       std::int32_t width, std::int32_t height,
                                                       std::string& error) {
    if (bytes.size() < HeaderBytes) {
        error = fmt::format("{} bytes, too short for a header", bytes.size());
        return std::nullopt;
    }
    const std::int32_t floorLength = ReadInt(bytes, 0);
    const std::int32_t b = ReadInt(bytes, 4);
    const std::int32_t d = ReadInt(bytes, 8);
    // Runs are pairs, so an odd length would leave a count without a value.
    if (b < 0 || d < 0 || b % 2 != 0 || d % 2 != 0) {
        error = fmt::format("run lengths {} and {} must be even and not negative", b, d);
        return std::nullopt;
    }
    // The sum is taken in 64 bits, so huge lengths cannot wrap to a matching size. Lengths 4 and 2
    // need exactly 36 bytes. Passing this also means that the reserve below is bounded by the
    // bytes really supplied.
    if (bytes.size() != HeaderBytes + 4 * (static_cast<std::uint64_t>(b) + static_cast<std::uint64_t>(d))) {
        error =
            fmt::format("{} bytes where the header asks for {}", bytes.size(),
                        HeaderBytes + 4 * (static_cast<std::uint64_t>(b) + static_cast<std::uint64_t>(d)));
        return std::nullopt;
    }
    if (floorLength <= 0 || floorLength > width) {
        error = fmt::format("floor length {} is outside 1..{}", floorLength, width);
        return std::nullopt;
    }
    StructureResource resource;
    resource.floorLength = floorLength;
    // The lengths go to places 3 and 4, where BlockRunLength and DirectionRunLength look for them;
    // the run checks below depend on that.
    resource.list = {0, 0, 0, b, d, 0};
    resource.list.reserve(StructureResource::HeaderLength + static_cast<std::size_t>(b + d));
    for (std::size_t at = HeaderBytes; at < bytes.size(); at += 4)
        resource.list.push_back(ReadInt(bytes, at));
    // Widened before multiplying; width 16 and height 128 give 32768 cells.
    const std::int64_t cells = static_cast<std::int64_t>(width) * width * height;
    if (!CheckRuns(resource.BlockRuns(), static_cast<std::int32_t>(BlockType::Last), cells, "block", error) ||
        !CheckRuns(resource.DirectionRuns(), static_cast<std::int32_t>(FaceDirection::Last), cells,
                   "direction", error))
        return std::nullopt;
    return resource;
}

// Trailing Air and Top runs are left out because Unpack fills uncovered cells with those values.
// Width and layer count are not stored: the reader supplies the width, and empty layers at the top
// do not come back. Nothing is validated here.
std::vector<std::uint8_t> StructureFile::Encode(const StructureCells& cells) {
    const std::vector<std::int32_t> blocks = Runs(cells.blocks, static_cast<std::int32_t>(BlockType::Air));
    const std::vector<std::int32_t> facings =
        Runs(cells.facings, static_cast<std::int32_t>(FaceDirection::Top));
    std::vector<std::uint8_t> out;
    WriteInt(out, cells.floorLength);
    WriteInt(out, static_cast<std::int32_t>(blocks.size()));
    WriteInt(out, static_cast<std::int32_t>(facings.size()));
    for (std::int32_t v : blocks) WriteInt(out, v);
    for (std::int32_t v : facings) WriteInt(out, v);
    return out;
}

// Walks the runs twice: first to find the end of the last covered cell, which sets the size of the
// box, then to fill it. The width must be positive and should be the one given to Decode.
StructureCells StructureFile::Unpack(const StructureResource& resource, std::int32_t width) {
    std::int64_t last = 0;
    ChunkRecords::ForEachRun(resource.list, StructureResource::HeaderLength, resource.BlockRunLength(),
                             [&](std::size_t first, std::size_t length, std::int32_t) {
                                 last =
                                     std::max<std::int64_t>(last, static_cast<std::int64_t>(first + length));
                             });
    // Direction runs may reach further than block runs, so both count toward the size; the fill
    // loops below then stay inside the vectors.
    ChunkRecords::ForEachRun(
        resource.list, StructureResource::HeaderLength + resource.BlockRunLength(),
        resource.DirectionRunLength(), [&](std::size_t first, std::size_t length, std::int32_t) {
            last = std::max<std::int64_t>(last, static_cast<std::int64_t>(first + length));
        });
    const std::int64_t layer = static_cast<std::int64_t>(width) * width;
    StructureCells cells;
    cells.floorLength = resource.floorLength;
    cells.width = width;
    // Rounds up to whole layers: at width 16 a layer has 256 cells, so 300 covered cells need 2
    // layers. Without runs the box has 0 layers.
    cells.layers = static_cast<std::int32_t>((last + layer - 1) / layer);
    cells.blocks.assign(static_cast<std::size_t>(cells.layers * layer), BlockType::Air);
    cells.facings.assign(cells.blocks.size(), FaceDirection::Top);
    ChunkRecords::ForEachRun(resource.list, StructureResource::HeaderLength, resource.BlockRunLength(),
                             [&](std::size_t first, std::size_t length, std::int32_t value) {
                                 for (std::size_t i = first; i < first + length; ++i)
                                     cells.blocks[i] = static_cast<BlockType>(value);
                             });
    ChunkRecords::ForEachRun(resource.list, StructureResource::HeaderLength + resource.BlockRunLength(),
                             resource.DirectionRunLength(),
                             [&](std::size_t first, std::size_t length, std::int32_t value) {
                                 for (std::size_t i = first; i < first + length; ++i)
                                     cells.facings[i] = static_cast<FaceDirection>(value);
                             });
    return cells;
}

}  // namespace Kestrovan
