/*
 * Turns ledger contents into bytes and back, as a flat run of 32-bit values: the version, a count
 * and the parked writes, then a count and the cell records. Write and Read must handle the fields
 * in the same order, and the two size constants must match that layout. Read checks sizes, counts
 * and ranges as it goes and returns either the whole contents or an error with empty contents.
 */
#include "generation/decoration/DecorationLedgerFile.h"

#include <bit>
#include <cstddef>

#include <fmt/format.h>

namespace Kestrovan::Generators::DecorationLedgerFile {
namespace {

// Values per parked write: 2 for the target, 3 for the position, 3 for type, facing and offset
// flag, 4 for the offset and 4 for the key. A record takes 2 for the chunk, 3 for index, base and
// won, and 4 for the key. A new field must be counted here, or ReadCount accepts wrong counts.
constexpr std::size_t ParkedInts = 16;
constexpr std::size_t RecordInts = 9;

class Writer {
public:
    void Int(std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void Long(std::int64_t value) {
        // The low half goes first, and Long in Reader joins the halves in that order.
        Int(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value))));
        Int(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32)));
    }
    void Float(float value) { Int(std::bit_cast<std::int32_t>(value)); }

    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : bytes(data) {}
    std::size_t IntsLeft() const { return (bytes.size() - at) / 4; }
    // Does not check for the end of the data; the caller makes sure through IntsLeft that a value
    // is left.
    std::int32_t Int() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        at += 4;
        return static_cast<std::int32_t>(v);
    }
    std::int64_t Long() {
        const auto low = static_cast<std::uint32_t>(Int());
        const auto high = static_cast<std::uint32_t>(Int());
        // Both halves are unsigned, so a low half with its top bit set is not sign-extended over
        // the high half.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
    }
    float Float() { return std::bit_cast<float>(Int()); }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void WriteKey(Writer& out, const DecorationWriteKey& key) {
    out.Long(key.source);
    out.Int(key.sequence);
    out.Int(key.overwrite ? 1 : 0);
}

bool IsFlag(std::int32_t value) {
    return value == 0 || value == 1;
}
bool IsType(std::int32_t value) {
    return value >= 0 && value < BlockTypeCount;
}

// A count that the rest of the file can hold.
bool ReadCount(Reader& in, std::size_t intsEach, std::size_t& count, std::string& error,
               std::string_view what) {
    if (in.IntsLeft() < 1) {
        error = fmt::format("the file ends before the {} count", what);
        return false;
    }
    const std::int32_t value = in.Int();
    // Dividing what is left avoids the overflow that multiplying the count could cause. With 40
    // values left and 16 per item, a count of 2 passes and 3 fails. This also bounds the reserve
    // calls and lets the item loops read without further length checks.
    if (value < 0 || static_cast<std::size_t>(value) > in.IntsLeft() / intsEach) {
        error = fmt::format("{} count {} does not fit the file", what, value);
        return false;
    }
    count = static_cast<std::size_t>(value);
    return true;
}

}  // namespace

std::string RegionFileName(std::int32_t regionX, std::int32_t regionZ) {
    return fmt::format("decoration{},0,{}.lcd", regionX, regionZ);
}

std::vector<std::uint8_t> Write(const DecorationLedgerContents& contents) {
    Writer out;
    // The 3 stands for the version and the two counts: one parked write and two records take 4 *
    // (3 + 16 + 18) = 148 bytes.
    out.bytes.reserve(4 * (3 + contents.parked.size() * ParkedInts + contents.records.size() * RecordInts));
    out.Int(Version);
    out.Int(static_cast<std::int32_t>(contents.parked.size()));
    for (const auto& [target, write] : contents.parked) {
        out.Long(target);
        out.Int(write.x);
        out.Int(write.y);
        out.Int(write.z);
        out.Int(static_cast<std::int32_t>(write.type));
        out.Int(static_cast<std::int32_t>(write.facing));
        out.Int(write.hasOffset ? 1 : 0);
        for (int i = 0; i < 4; ++i) out.Float(write.offsetAndScale[i]);
        WriteKey(out, write.key);
    }
    out.Int(static_cast<std::int32_t>(contents.records.size()));
    for (const DecorationCellRecord& record : contents.records) {
        out.Long(record.chunk);
        out.Int(record.index);
        out.Int(static_cast<std::int32_t>(record.base));
        out.Int(record.won ? 1 : 0);
        WriteKey(out, record.winner);
    }
    // The explicit move is needed because bytes is a member of a local, which a plain return would
    // copy.
    return std::move(out.bytes);
}

ReadResult Read(std::span<const std::uint8_t> bytes, std::int32_t chunkWidth, std::int32_t chunkHeight) {
    ReadResult result;
    Reader in(bytes);
    if (bytes.size() % 4 != 0) {
        result.error = fmt::format("its size {} is not a whole number of values", bytes.size());
        return result;
    }
    if (in.IntsLeft() < 1 || in.Int() != Version) {
        result.error = "it is not a version 1 decoration ledger";
        return result;
    }
    // Record indices must stay below this: a chunk 16 wide and 256 high has 65536 cells.
    const std::int32_t cells = chunkWidth * chunkWidth * chunkHeight;
    auto bad = [&](std::string_view what, std::size_t item) {
        result.error = fmt::format("{} {} has a value out of range", what, item);
        // Items read before the bad one are discarded too, so a caller never gets part of a
        // ledger.
        result.contents = {};
        return result;
    };
    std::size_t parkedCount = 0;
    if (!ReadCount(in, ParkedInts, parkedCount, result.error, "parked write")) return result;
    result.contents.parked.reserve(parkedCount);
    for (std::size_t i = 0; i < parkedCount; ++i) {
        const std::int64_t target = in.Long();
        DecorationWrite write;
        write.x = in.Int();
        write.y = in.Int();
        write.z = in.Int();
        const std::int32_t type = in.Int();
        const std::int32_t facing = in.Int();
        const std::int32_t hasOffset = in.Int();
        for (int c = 0; c < 4; ++c) write.offsetAndScale[c] = in.Float();
        write.key.source = in.Long();
        write.key.sequence = in.Int();
        const std::int32_t overwrite = in.Int();
        // The raw integers are checked before they are cast to enums and flags. The upper bounds
        // are exclusive, FaceDirection::Last included.
        if (write.x < 0 || write.x >= chunkWidth || write.z < 0 || write.z >= chunkWidth || write.y < 0 ||
            write.y >= chunkHeight || !IsType(type) || facing < 0 ||
            facing >= static_cast<std::int32_t>(FaceDirection::Last) || !IsFlag(hasOffset) ||
            !IsFlag(overwrite))
            return bad("parked write", i);
        write.type = static_cast<BlockType>(type);
        write.facing = static_cast<FaceDirection>(facing);
        write.hasOffset = hasOffset == 1;
        write.key.overwrite = overwrite == 1;
        result.contents.parked.emplace_back(target, write);
    }
    std::size_t recordCount = 0;
    if (!ReadCount(in, RecordInts, recordCount, result.error, "cell record")) {
        // The parked writes are already filled in by now, so a failure here has to clear them; the
        // first count fails with nothing read yet.
        result.contents = {};
        return result;
    }
    result.contents.records.reserve(recordCount);
    for (std::size_t i = 0; i < recordCount; ++i) {
        DecorationCellRecord record;
        record.chunk = in.Long();
        record.index = in.Int();
        const std::int32_t base = in.Int();
        const std::int32_t won = in.Int();
        record.winner.source = in.Long();
        record.winner.sequence = in.Int();
        const std::int32_t overwrite = in.Int();
        if (record.index < 0 || record.index >= cells || !IsType(base) || !IsFlag(won) || !IsFlag(overwrite))
            return bad("cell record", i);
        record.base = static_cast<BlockType>(base);
        record.won = won == 1;
        record.winner.overwrite = overwrite == 1;
        result.contents.records.push_back(record);
    }
    // Values left over mean that the counts and the size disagree, so the whole file is rejected.
    if (in.IntsLeft() != 0) {
        result.error = fmt::format("{} values follow the last record", in.IntsLeft());
        result.contents = {};
    }
    return result;
}

}  // namespace Kestrovan::Generators::DecorationLedgerFile
