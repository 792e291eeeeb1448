#pragma once
// The binary region file: a count C, then C chunk records back to back, every integer signed
// 32-bit little-endian. Pure functions, any thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "saving/ChunkRecord.h"
#include "saving/PackedRecord.h"

namespace Kestrovan::RegionFile {

// Appends the count and the records to `bytes` (which is not cleared).
void Write(std::span<const ChunkRecord* const> records, std::vector<std::uint8_t>& bytes);
// The same bytes from packed records.
void Write(std::span<const PackedRecord* const> records, std::vector<std::uint8_t>& bytes);

struct ReadResult {
    std::vector<ChunkRecord> records;
    // Empty when the whole file was read; otherwise what stopped the reader. The records read
    // before the problem are kept.
    std::string error;
    // False when the header itself is unusable (empty, too short, zeros, a count below zero or
    // beyond the capacity): nothing of the file can be trusted, so it must not be rewritten
    // from the empty table.
    bool headerValid = true;
    bool ok() const { return error.empty(); }
};

// Why the header of `bytes` is unusable, or empty when it is fine. `maxRecords` is the most
// records a region can hold (0: no limit).
std::string CheckHeader(std::span<const std::uint8_t> bytes, std::size_t maxRecords = 0);

// Reads what the file holds. The header is checked first; then only the layout (every
// record's sections lie in the file); the runs are checked when a record is applied to a chunk.
ReadResult Read(std::span<const std::uint8_t> bytes, std::size_t maxRecords = 0);

std::int32_t ReadInt(std::span<const std::uint8_t> bytes, std::size_t offset);

}  // namespace Kestrovan::RegionFile
