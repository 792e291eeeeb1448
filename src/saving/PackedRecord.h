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
    // Hands the integers to visit in order, without unpacking the record.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        const std::uint8_t* at = bytes.data();
        for (std::size_t i = 0; i < count; ++i) visit(static_cast<std::int32_t>(Next(at)));
    }

    // Integers in the record.
    std::size_t size() const { return count; }
    // Bytes the packed integers take.
    std::size_t PackedBytes() const { return bytes.size(); }

private:
    // Reads the varint at `at` and moves past it.
    static std::uint32_t Next(const std::uint8_t*& at) {
        std::uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = *at++;
            value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
    }

    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
};

}  // namespace Kestrovan
