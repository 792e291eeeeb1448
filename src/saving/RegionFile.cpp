/*
 * Turns chunk records into the bytes of a region file and back. Both Write overloads go through
 * WriteRecords, which sizes the output once and fills it in place. Read runs CheckHeader first,
 * then walks the records front to back: a record stores no total length, so its end, and with it
 * the next record's start, comes from its own section counts. One bad count therefore ends the
 * walk, and the records before it stay in the result.
 */
#include "saving/RegionFile.h"

#include <algorithm>

#include <fmt/format.h>

namespace Kestrovan::RegionFile {

// Does no bounds check: the caller guarantees that offset + 4 lies within bytes. Assembling the
// value by shifts gives the same result on any host byte order; FE FF FF FF reads as -2.
std::int32_t ReadInt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[offset]) |
                            (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
                            (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
                            (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

namespace {

// The count, then every record's integers as 32-bit little-endian; `each(record, put)` hands a
// record's integers to put in order.
template <typename Record, typename Each>
void WriteRecords(std::span<const Record* const> records, std::vector<std::uint8_t>& bytes, Each each) {
    // Starts at 1 for the leading count. Records of 7 and 9 integers give 17, so 68 bytes are
    // appended.
    std::size_t total = 1;
    for (const Record* record : records) total += record->size();
    std::size_t at = bytes.size();
    bytes.resize(at + 4 * total);
    // Taken after the resize, which may move the buffer.
    std::uint8_t* out = bytes.data();
    // Writes without a bounds check, so each must put exactly record.size() integers per record.
    auto put = [&](std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
        out[at + 2] = static_cast<std::uint8_t>(v >> 16);
        out[at + 3] = static_cast<std::uint8_t>(v >> 24);
        at += 4;
    };
    put(static_cast<std::int32_t>(records.size()));
    for (const Record* record : records) each(*record, put);
}

}  // namespace

void Write(std::span<const ChunkRecord* const> records, std::vector<std::uint8_t>& bytes) {
    WriteRecords(records, bytes, [](const ChunkRecord& record, auto& put) {
        for (std::int32_t value : record) put(value);
    });
}

void Write(std::span<const PackedRecord* const> records, std::vector<std::uint8_t>& bytes) {
    // ForEach has to yield as many integers as size() reports, since the buffer was sized from
    // that.
    WriteRecords(records, bytes, [](const PackedRecord& record, auto& put) { record.ForEach(put); });
}

std::string CheckHeader(std::span<const std::uint8_t> bytes, std::size_t maxRecords) {
    if (bytes.empty()) return "empty file";
    if (bytes.size() < 4) return fmt::format("{} bytes, shorter than its header", bytes.size());
    const std::int32_t count = ReadInt(bytes, 0);
    if (count < 0) return fmt::format("negative record count {}", count);
    // A region written with no records is its count alone; zeros after it are a damaged file.
    if (count == 0 && bytes.size() > 4)
        return fmt::format("no records but {} bytes after the header", bytes.size() - 4);
    // The cast relies on the negative check above; -1 would otherwise become a huge unsigned
    // count.
    if (maxRecords > 0 && static_cast<std::size_t>(count) > maxRecords)
        return fmt::format("record count {} beyond the region's capacity of {}", count, maxRecords);
    return {};
}

ReadResult Read(std::span<const std::uint8_t> bytes, std::size_t maxRecords) {
    ReadResult result;
    result.error = CheckHeader(bytes, maxRecords);
    if (!result.error.empty()) {
        result.headerValid = false;
        return result;
    }
    const std::int32_t count = ReadInt(bytes, 0);
    if (count == 0) return result;
    // Counts whole integers after the header, so a 34-byte file has 7 and its last two bytes are
    // not read.
    const std::size_t ints = (bytes.size() - 4) / 4;
    auto at = [&](std::size_t index) { return ReadInt(bytes, 4 + 4 * index); };
    // Every record takes at least 7 integers, so a count beyond that is a corrupt file, not a
    // reason to reserve gigabytes.
    result.records.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), ints / 7));
    std::size_t next = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        const std::size_t start = next;
        // The subtraction cannot wrap because next never exceeds ints. The extra 1 is the herd
        // count, present even when all sections are empty.
        if (ints - start < ChunkRecords::StartingIndex + 1) {
            result.error = fmt::format("record {} of {} starts past the end of the file", n, count);
            return result;
        }
        // Held in 64 bits so that the sum of three large 32-bit counts cannot overflow.
        const std::int64_t b = at(start + ChunkRecords::InstructionCount);
        const std::int64_t d = at(start + ChunkRecords::DirectionCount);
        const std::int64_t s = at(start + ChunkRecords::StateCount);
        if (b < 0 || d < 0 || s < 0) {
            result.error = fmt::format("record {} has a negative section size", n);
            return result;
        }
        const std::uint64_t herdsAt =
            start + ChunkRecords::StartingIndex + static_cast<std::uint64_t>(b + d + s);
        // The herd count itself sits at herdsAt, so equality is already out of range.
        if (herdsAt >= ints) {
            result.error = fmt::format("record {} runs past the end of the file", n);
            return result;
        }
        const std::int64_t h = at(herdsAt);
        if (h < 0) {
            result.error = fmt::format("record {} has a negative herd count", n);
            return result;
        }
        const std::uint64_t end = herdsAt + 1 + ChunkRecords::HerdEntrySize * static_cast<std::uint64_t>(h);
        // Here end is one past the record's last integer, so a record may finish exactly at the
        // end of the file.
        if (end > ints) {
            result.error = fmt::format("record {} runs past the end of the file", n);
            return result;
        }
        ChunkRecord record(end - start);
        for (std::size_t i = 0; i < record.size(); ++i) record[i] = at(start + i);
        result.records.push_back(std::move(record));
        next = end;
    }
    return result;
}

}  // namespace Kestrovan::RegionFile
