#pragma once
// Reads the values PackedWriter writes from bytes that came off the wire. Every read is checked
// against the bytes left; a failed read returns false and leaves the position where it was. A
// packed integer is refused when it runs past five bytes or its fifth byte holds more than the
// four bits a 32-bit value has left (above 0x0F).
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class PackedReader {
public:
    explicit PackedReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    bool ReadPackedUInt32(std::uint32_t& value);
    bool ReadPackedInt32(std::int32_t& value);
    bool ReadByte(std::uint8_t& value);
    // A view of the next count bytes (valid while the source bytes live).
    bool ReadBytes(std::size_t count, std::span<const std::uint8_t>& out);
    // Everything not read yet.
    std::span<const std::uint8_t> Rest();

    std::size_t Remaining() const { return bytes.size() - position; }
    bool AtEnd() const { return position == bytes.size(); }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace engine
