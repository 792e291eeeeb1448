/*
 * Turns a world's seed into a fixed 16-byte record and back, and keeps that record in the world's
 * folder. Write encodes and stores; Read loads and runs Decode, which tests size, magic, version
 * and checksum in that order and gives contents only when all four hold.
 */
#include "saving/WorldFile.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/Files.h"

namespace Kestrovan::WorldFile {

namespace {

namespace Files = engine::Files;

constexpr std::array<std::uint8_t, 4> Magic{'K', 'V', 'W', 'F'};

// Lowest byte first, whatever the machine's own order: 258 is stored as 02 01 00 00.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The caller must make sure that four bytes exist from `at` on. Each byte is widened before its
// shift, since a plain byte would become a signed int and 24 places could reach its sign bit.
std::uint32_t Get(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::vector<std::uint8_t> Encode(const Contents& contents) {
    std::vector<std::uint8_t> bytes(Magic.begin(), Magic.end());
    Put(bytes, static_cast<std::uint32_t>(Version));
    Put(bytes, static_cast<std::uint32_t>(contents.seed));
    // The checksum is worked out before Put appends anything, so it covers exactly the 12 bytes of
    // magic, version and seed.
    Put(bytes, Checksum(bytes));
    return bytes;
}

DecodeResult Decode(std::span<const std::uint8_t> bytes) {
    DecodeResult result;
    // The reads at offsets 4, 8 and 12 below rely on this exact size.
    if (bytes.size() != Size) {
        result.error = fmt::format("{} bytes instead of {}", bytes.size(), Size);
        return result;
    }
    if (!std::equal(Magic.begin(), Magic.end(), bytes.begin())) {
        result.error = "not a world file";
        return result;
    }
    const auto version = static_cast<std::int32_t>(Get(bytes, 4));
    if (version != Version) {
        result.error = fmt::format("unknown version {}", version);
        return result;
    }
    if (Get(bytes, 12) != Checksum(bytes.first(12))) {
        result.error = "checksum does not match";
        return result;
    }
    result.contents = Contents{.seed = static_cast<std::int32_t>(Get(bytes, 8))};
    return result;
}

std::string PathIn(const std::string& worldFolder) {
    return worldFolder + "/" + FileName;
}

ReadResult Read(const std::string& worldFolder) {
    ReadResult result;
    const std::string path = PathIn(worldFolder);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return result;
    // Set ahead of the steps that can fail, so that each early return below reports Damaged.
    result.state = State::Damaged;
    auto bytes = Files::ReadAllBytes(path);
    if (!bytes) {
        result.error = bytes.error();
        return result;
    }
    DecodeResult decoded = Decode(*bytes);
    if (!decoded.contents) {
        result.error = decoded.error;
        return result;
    }
    result.state = State::Read;
    result.contents = *decoded.contents;
    return result;
}

std::string Write(const std::string& worldFolder, const Contents& contents) {
    const std::vector<std::uint8_t> bytes = Encode(contents);
    if (auto status = Files::WriteAllBytes(PathIn(worldFolder), bytes); !status) return status.error();
    return {};
}

}  // namespace Kestrovan::WorldFile
