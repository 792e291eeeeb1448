#pragma once
// The small file kept beside a world's region files so that the world's seed survives a lost or
// damaged slot store: 16 bytes, every integer 32-bit little-endian.
//   "KVWF"  version (1)  seed  checksum (FNV-1a of the 12 bytes before it)
// Pure functions apart from Read and Write; any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Kestrovan::WorldFile {

inline constexpr const char* FileName = "world.kvw";
inline constexpr std::size_t Size = 16;
inline constexpr std::int32_t Version = 1;

struct Contents {
    std::int32_t seed = 0;
};

std::vector<std::uint8_t> Encode(const Contents& contents);

struct DecodeResult {
    std::optional<Contents> contents;
    // Why the bytes are not a world file; empty when they are.
    std::string error;
};
DecodeResult Decode(std::span<const std::uint8_t> bytes);

// "<worldFolder>/world.kvw".
std::string PathIn(const std::string& worldFolder);

enum class State { Missing, Read, Damaged };
struct ReadResult {
    State state = State::Missing;
    Contents contents;
    std::string error;  // what is wrong when Damaged
};
ReadResult Read(const std::string& worldFolder);
// Atomic (temporary file, then rename). Returns the error text, empty on success.
std::string Write(const std::string& worldFolder, const Contents& contents);

}  // namespace Kestrovan::WorldFile
