#include "saving/PackedRecord.h"

namespace Kestrovan {
namespace {

constexpr std::size_t PackedLength(std::uint32_t v) {
    std::size_t length = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++length;
    }
    return length;
}

// Reads the varint at `at` and moves past it.
std::uint32_t Next(const std::uint8_t*& at) {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *at++;
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return value;
    }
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
    const std::uint8_t* at = bytes.data();
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int32_t>(Next(at));
}

void PackedRecord::WriteLittleEndian(std::uint8_t* out) const {
    const std::uint8_t* at = bytes.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = Next(at);
        out[0] = static_cast<std::uint8_t>(v);
        out[1] = static_cast<std::uint8_t>(v >> 8);
        out[2] = static_cast<std::uint8_t>(v >> 16);
        out[3] = static_cast<std::uint8_t>(v >> 24);
        out += 4;
    }
}

}  // namespace Kestrovan
