/*
 * Encodes values into a fixed buffer, where the first write that does not fit also blocks the
 * later ones.
 */
#include "engine/net/PackedWriter.h"

#include <algorithm>

namespace engine {

std::size_t PackedWriter::PackedSize(std::uint32_t value) {
    std::size_t bytes = 1;
    // For 300 one shift leaves 2, so the answer is two bytes.
    while (value >= 0x80) {
        value >>= 7;
        ++bytes;
    }
    return bytes;
}

void PackedWriter::WritePackedUInt32(std::uint32_t value) {
    // Measures the whole integer first, so that none is left half written.
    if (!fits || buffer.size() - position < PackedSize(value)) {
        fits = false;
        return;
    }
    while (value >= 0x80) {
        // The cast keeps the low eight bits: 300 writes 0xAC, then 0x02.
        buffer[position++] = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    buffer[position++] = static_cast<std::uint8_t>(value);
}

void PackedWriter::WriteByte(std::uint8_t value) {
    if (!fits || position >= buffer.size()) {
        fits = false;
        return;
    }
    buffer[position++] = value;
}

void PackedWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    if (!fits || buffer.size() - position < bytes.size()) {
        fits = false;
        return;
    }
    std::copy(bytes.begin(), bytes.end(), buffer.begin() + static_cast<std::ptrdiff_t>(position));
    position += bytes.size();
}

}  // namespace engine
