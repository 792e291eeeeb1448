#pragma once
// A chunk record as the region tables keep it in memory: every integer as an unsigned LEB128
// varint of its 32 bits. Run lengths and block types are small numbers, so a record packs to
// about a quarter of its flat size, and the regions a player is crossing hold thousands of them.
// Only Assign writes the bytes, so the reading side trusts them. Any thread; no shared state.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "saving/ChunkRecord.h"

namespace Kestrovan {

class PackedRecord {
public:
    PackedRecord() = default;
    explicit PackedRecord(std::span<const std::int32_t> values) { Assign(values); }

    // Replaces the record; the storage is exactly as long as the packed bytes.
    void Assign(std::span<const std::int32_t> values);
    // The integers, replacing what `out` held.
    void Unpack(ChunkRecord& out) const;
    // Writes the integers as the region file stores them (signed 32-bit little-endian) to `out`,
    // which has room for 4 * size() bytes.
    void WriteLittleEndian(std::uint8_t* out) const;

    // Integers in the record.
    std::size_t size() const { return count; }
    // Bytes the packed integers take.
    std::size_t PackedBytes() const { return bytes.size(); }

private:
    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
};

}  // namespace Kestrovan
