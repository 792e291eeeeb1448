/*
 * Packs in two passes, one measuring and one writing, so the buffer is allocated once at its final
 * length.
 */
#include "saving/PackedRecord.h"

namespace Kestrovan {
namespace {

// Seven bits go in each byte: 127 takes one, 128 two, and a negative value, large once unsigned,
// five.
constexpr std::size_t PackedLength(std::uint32_t v) {
    std::size_t length = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++length;
    }
    return length;
}

}  // namespace

void PackedRecord::Assign(std::span<const std::int32_t> values) {
    std::size_t length = 0;
    for (const std::int32_t value : values) length += PackedLength(static_cast<std::uint32_t>(value));
    // A fresh vector: resizing the old one would keep a longer record's capacity.
    std::vector<std::uint8_t> packed(length);
    std::uint8_t* out = packed.data();
    for (const std::int32_t value : values) {
        auto v = static_cast<std::uint32_t>(value);
        // Low bits go first, the top bit marking that more follow: 300 becomes 0xAC, 0x02.
        while (v >= 0x80) {
            *out++ = static_cast<std::uint8_t>(v | 0x80);
            v >>= 7;
        }
        *out++ = static_cast<std::uint8_t>(v);
    }
    bytes.swap(packed);
    count = values.size();
}

void PackedRecord::Unpack(ChunkRecord& out) const {
    out.resize(count);
    std::size_t i = 0;
    ForEach([&](std::int32_t value) { out[i++] = value; });
}

}  // namespace Kestrovan
