/*
 * Encodes water sources as a checksummed block of bytes and decodes them again, keeping the usable
 * records of a damaged file. Read chooses by the first four bytes between the sealed layout and
 * the bare records handled by ReadLegacy. Both go through ReadRecords, so heights and repeats are
 * judged alike, and both describe damage in the result's problem text beside the sources they
 * could read.
 */
#include "water/WaterFileFormat.h"

#include <algorithm>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "saving/StoredFile.h"

namespace Kestrovan::WaterFileFormat {

namespace {

constexpr std::size_t RecordBytes = 12;
constexpr std::size_t HeadBytes = 8;  // magic, count
constexpr std::size_t TailBytes = 8;  // checksum, end
constexpr std::uint8_t Magic[4] = {'K', 'W', 'T', 'R'};
constexpr std::uint8_t End[4] = {'K', 'E', 'N', 'D'};

// Each byte is widened before its shift, because a plain byte promotes to int and a high one
// shifted by 24 would reach the sign bit. Bytes 01 02 00 00 give 513. The caller must make sure
// that four bytes exist at this offset.
std::uint32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void AddWord(std::uint32_t value, std::vector<std::uint8_t>& bytes) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Only the height can be judged; x and z may be any 32-bit value, negative ones included.
bool Plausible(const BlockPosition& p) {
    return p.y() >= 0 && p.y() < MaxHeight;
}

// The records from `at` on, as many as fit and at most `count`; implausible or repeated ones
// are left out and counted.
std::size_t ReadRecords(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count,
                        std::vector<BlockPosition>& sources) {
    std::size_t bad = 0;
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> seen;
    // The count comes from the file and may be far too large, so the second condition ends the
    // loop at the last record that fits.
    for (std::size_t i = 0; i < count && at + RecordBytes <= bytes.size(); ++i, at += RecordBytes) {
        const BlockPosition p(static_cast<std::int32_t>(ReadWord(bytes, at)),
                              static_cast<std::int32_t>(ReadWord(bytes, at + 4)),
                              static_cast<std::int32_t>(ReadWord(bytes, at + 8)));
        // Of repeated positions the first is kept and each later one counts as bad. An implausible
        // position is never entered in the set.
        if (!Plausible(p) || !seen.emplace(p.x(), p.y(), p.z()).second) {
            ++bad;
            continue;
        }
        sources.push_back(p);
    }
    return bad;
}

ReadResult ReadLegacy(std::span<const std::uint8_t> bytes) {
    ReadResult result;
    // Without this test twelve zero bytes would pass as a source at (0, 0, 0). An empty input also
    // satisfies all_of and ends here.
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) {
        result.problem = "it holds only zeros";
        return result;
    }
    // The division drops an incomplete tail: 30 bytes are read as two records, and the 6 left over
    // are reported below if no record was bad.
    const std::size_t bad = ReadRecords(bytes, 0, bytes.size() / RecordBytes, result.sources);
    if (bad > 0) {
        result.problem =
            fmt::format("{} of its {} records are no water source", bad, bytes.size() / RecordBytes);
    } else if (bytes.size() % RecordBytes != 0) {
        result.problem = fmt::format("it ends in a partial record of {} bytes", bytes.size() % RecordBytes);
    }
    return result;
}

}  // namespace

std::vector<std::uint8_t> Write(std::span<const BlockPosition> sources) {
    std::vector<std::uint8_t> bytes(std::begin(Magic), std::end(Magic));
    // Two sources take 8 + 24 + 8 = 40 bytes.
    bytes.reserve(HeadBytes + sources.size() * RecordBytes + TailBytes);
    AddWord(static_cast<std::uint32_t>(sources.size()), bytes);
    for (const BlockPosition& p : sources) {
        AddWord(static_cast<std::uint32_t>(p.x()), bytes);
        AddWord(static_cast<std::uint32_t>(p.y()), bytes);
        AddWord(static_cast<std::uint32_t>(p.z()), bytes);
    }
    // The checksum is computed before its own bytes are appended, so it covers the magic, the
    // count and the records, just as Read recomputes it.
    AddWord(StoredFile::Checksum(bytes), bytes);
    bytes.insert(bytes.end(), std::begin(End), std::end(End));
    return bytes;
}

ReadResult Read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof Magic || !std::equal(std::begin(Magic), std::end(Magic), bytes.begin()))
        return ReadLegacy(bytes);
    ReadResult result;
    if (bytes.size() < HeadBytes) {
        result.problem = "it is cut short in its head";
        return result;
    }
    const std::size_t count = ReadWord(bytes, 4);
    const std::size_t expected = HeadBytes + count * RecordBytes + TailBytes;
    // Records are read before the length and checksum are tested, so a damaged file still yields
    // its sources along with a problem.
    const std::size_t bad = ReadRecords(bytes, HeadBytes, count, result.sources);
    // The length has to be tested first: the checks that follow index from the expected size and
    // would run past the end of a shorter file.
    if (bytes.size() != expected) {
        result.problem =
            fmt::format("it is {} bytes long, not the {} its {} sources take", bytes.size(), expected, count);
    } else if (ReadWord(bytes, expected - TailBytes) !=
                   StoredFile::Checksum(bytes.first(expected - TailBytes)) ||
               !std::equal(std::begin(End), std::end(End),
                           bytes.begin() + static_cast<std::ptrdiff_t>(expected - 4))) {
        result.problem = "its check does not match its content";
    } else if (bad > 0) {
        result.problem = fmt::format("{} of its records are no water source", bad);
    }
    return result;
}

}  // namespace Kestrovan::WaterFileFormat
