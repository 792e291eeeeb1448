// Structure resources are read from files: every input either decodes into runs that stay
// inside a chunk and unpack and re-encode cleanly, or is rejected.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "generation/structures/StructureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kestrovan::StructureFile;
    constexpr std::int32_t Width = 16;
    constexpr std::int32_t Height = 128;
    std::string error;
    const auto resource =
        StructureFile::Decode(std::span<const std::uint8_t>(data, size), Width, Height, error);
    if (!resource) return 0;
    const Kestrovan::StructureCells cells = StructureFile::Unpack(*resource, Width);
    if (cells.blocks.size() > static_cast<std::size_t>(Width * Width * Height + Width * Width))
        __builtin_trap();
    const auto again = StructureFile::Decode(StructureFile::Encode(cells), Width, Height, error);
    if (!again) __builtin_trap();
    return 0;
}
