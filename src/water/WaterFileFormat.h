#pragma once
// The bytes of the water file. Written sealed: "KWTR", the number of sources, twelve bytes a
// source (world x, y, z, little-endian), the FNV-1a of every byte before it and "KEND". Files
// from before the seal are the bare records; those are read too, as long as they look like
// water sources (a file of zeros, or one whose heights lie outside the world, is damage). Pure
// functions, any thread.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/BlockPosition.h"

namespace Kestrovan::WaterFileFormat {

// Heights a source can have; anything else in a file is damage.
inline constexpr std::int32_t MaxHeight = 4096;

std::vector<std::uint8_t> Write(std::span<const BlockPosition> sources);

struct ReadResult {
    std::vector<BlockPosition> sources;  // what could be read soundly
    std::string problem;                 // empty when the file was whole
};
ReadResult Read(std::span<const std::uint8_t> bytes);

}  // namespace Kestrovan::WaterFileFormat
