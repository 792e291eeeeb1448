#pragma once
// Writes the wire's values into a buffer the caller owns: packed unsigned 32-bit integers (seven
// bits a byte, lowest group first, the high bit set on every byte but the last, so at most five
// bytes) and raw bytes. A write that does not fit is dropped and clears ok(); nothing is ever
// written past the buffer.
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class PackedWriter {
public:
    static constexpr std::size_t MaxPackedBytes = 5;

    explicit PackedWriter(std::span<std::uint8_t> buffer) : buffer(buffer) {}

    void WritePackedUInt32(std::uint32_t value);
    // The 32-bit pattern of the value, so -1 travels as 0xFFFFFFFF.
    void WritePackedInt32(std::int32_t value) { WritePackedUInt32(static_cast<std::uint32_t>(value)); }
    void WriteByte(std::uint8_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    bool ok() const { return fits; }
    std::size_t size() const { return position; }
    std::span<const std::uint8_t> written() const { return buffer.first(position); }

    // Bytes the packed form of value takes.
    static std::size_t PackedSize(std::uint32_t value);

private:
    std::span<std::uint8_t> buffer;
    std::size_t position = 0;
    bool fits = true;
};

}  // namespace engine
