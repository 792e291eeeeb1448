/*
 * Decodes packed integers and raw bytes by moving one position through a span it does not own.
 */
#include "engine/net/PackedReader.h"

#include "engine/net/PackedWriter.h"

namespace engine {

bool PackedReader::ReadPackedUInt32(std::uint32_t& value) {
    std::uint32_t result = 0;
    // Works on copies, so that a refusal halfway leaves value and position untouched.
    std::size_t at = position;
    for (std::size_t i = 0; i < PackedWriter::MaxPackedBytes; ++i) {
        if (at >= bytes.size()) return false;
        const std::uint8_t byte = bytes[at++];
        if (i == PackedWriter::MaxPackedBytes - 1) {
            // The last four bits of a 32-bit value; a set high bit would ask for a sixth byte.
            if (byte > 0x0F) return false;
            result |= static_cast<std::uint32_t>(byte) << 28;
            break;
        }
        // Groups come lowest first: 0xAC 0x02 gives 0x2C, then 2 << 7, so 44 + 256 = 300.
        result |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) break;
    }
    value = result;
    position = at;
    return true;
}

bool PackedReader::ReadPackedInt32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!ReadPackedUInt32(raw)) return false;
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool PackedReader::ReadByte(std::uint8_t& value) {
    if (position >= bytes.size()) return false;
    value = bytes[position++];
    return true;
}

bool PackedReader::ReadBytes(std::size_t count, std::span<const std::uint8_t>& out) {
    // Compares with what is left, because position + count could wrap for a huge count.
    if (Remaining() < count) return false;
    out = bytes.subspan(position, count);
    position += count;
    return true;
}

// Empty at the end of the bytes; afterwards AtEnd() holds.
std::span<const std::uint8_t> PackedReader::Rest() {
    std::span<const std::uint8_t> rest = bytes.subspan(position);
    position = bytes.size();
    return rest;
}

}  // namespace engine
