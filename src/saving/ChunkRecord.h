#pragma once
// A saved chunk as a flat list of 32-bit integers: the chunk index, three section sizes, the
// run-length encoded block types, directions and states, then the herds standing in the chunk.
// Pure functions over plain arrays, so that the live chunk, the tests and the fuzzers share one
// codec. Any thread; nothing here keeps state.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "base/BlockPosition.h"

namespace Kestrovan {

using ChunkRecord = std::vector<std::int32_t>;

namespace ChunkRecords {

// Positions in a record.
inline constexpr std::size_t InstructionCount = 3;
inline constexpr std::size_t DirectionCount = 4;
inline constexpr std::size_t StateCount = 5;
inline constexpr std::size_t StartingIndex = 6;
inline constexpr std::size_t HerdEntrySize = 5;
// Block and direction runs store length and value as unsigned 16-bit numbers; longer runs are
// split so that any chunk size round-trips (older readers accept the split runs as they are).
inline constexpr std::int64_t MaxShortRun = 65535;
inline constexpr std::int64_t MaxStateRun = std::numeric_limits<std::int32_t>::max();

struct HerdEntry {
    std::int32_t animalKind = 0;
    std::int32_t memberCount = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend bool operator==(const HerdEntry&, const HerdEntry&) = default;
};

// Where the sections of a checked record lie (all in integers).
struct Layout {
    std::size_t blockCount = 0;      // B
    std::size_t directionCount = 0;  // D
    std::size_t stateCount = 0;      // S
    std::size_t herdCount = 0;       // H
    std::size_t BlockRuns() const { return StartingIndex; }
    std::size_t DirectionRuns() const { return StartingIndex + blockCount; }
    std::size_t StateRuns() const { return DirectionRuns() + directionCount; }
    std::size_t Herds() const { return StateRuns() + stateCount; }
    std::size_t Length() const { return Herds() + 1 + HerdEntrySize * herdCount; }
};

// Why a record was refused and the record position being decoded.
struct Problem {
    std::size_t index = 0;
    std::string message;
};

// Length of the record that starts at `record[0]`, read from its own header; 0 when the header
// is cut short or inconsistent. Checks only the layout, not the runs.
std::size_t RecordLength(std::span<const std::int32_t> record);

// Checks a whole record against a chunk of `cellCount` cells: the layout, every run length and
// value, and that no section covers more than the chunk. A record that passes can be applied
// without any further bounds check.
bool CheckRecord(std::span<const std::int32_t> record, std::size_t cellCount, Layout& layout,
                 Problem& problem);

// The log text for a record that could not be applied.
std::string CorruptRecordMessage(const BlockPosition& chunkIndex, std::span<const std::int32_t> record,
                                 std::size_t cellCount, std::size_t index);

// Directions are stored as their low 16 bits; this gives back the signed value (-1 for a
// hanging torch).
constexpr std::int32_t DecodeDirection(std::int32_t stored) {
    return stored >= 32768 ? stored - 65536 : stored;
}
constexpr std::int32_t ReduceToShort(std::int64_t value) {
    return static_cast<std::int32_t>(value & 0xFFFF);
}

// Starts a record: chunk index and three zero section sizes.
void BeginRecord(const BlockPosition& chunkIndex, ChunkRecord& out);

// Appends the runs of one array (anything with size() and operator[]), splitting runs longer
// than `maxRun`; `shortValues` stores the values reduced to 16 bits and compares them in that
// form. Returns the integers appended.
template <typename Source, typename Convert>
std::size_t AppendRuns(const Source& values, bool shortValues, std::int64_t maxRun, Convert convert,
                       ChunkRecord& out) {
    const std::size_t before = out.size();
    std::size_t i = 0;
    while (i < values.size()) {
        std::int64_t value = convert(values[i]);
        if (shortValues) value = ReduceToShort(value);
        std::int64_t run = 1;
        ++i;
        while (i < values.size() && run < maxRun) {
            std::int64_t next = convert(values[i]);
            if (shortValues) next = ReduceToShort(next);
            if (next != value) break;
            ++run;
            ++i;
        }
        out.push_back(static_cast<std::int32_t>(run));
        out.push_back(static_cast<std::int32_t>(value));
    }
    return out.size() - before;
}

template <typename Value>
std::int64_t AsInteger(const Value& value) {
    if constexpr (std::is_enum_v<Value>)
        return static_cast<std::int64_t>(static_cast<std::underlying_type_t<Value>>(value));
    else
        return static_cast<std::int64_t>(value);
}

// Builds the whole record into `out` (cleared first). The three arrays are the chunk's blocks,
// directions and states in block-index order (any element type convertible to an integer).
template <typename Blocks, typename Directions, typename States>
void EncodeRecord(const BlockPosition& chunkIndex, const Blocks& blocks, const Directions& directions,
                  const States& states, std::span<const HerdEntry> herds, ChunkRecord& out) {
    out.clear();
    BeginRecord(chunkIndex, out);
    auto integer = [](const auto& v) { return AsInteger(v); };
    out[InstructionCount] = static_cast<std::int32_t>(AppendRuns(blocks, true, MaxShortRun, integer, out));
    out[DirectionCount] = static_cast<std::int32_t>(AppendRuns(directions, true, MaxShortRun, integer, out));
    out[StateCount] = static_cast<std::int32_t>(AppendRuns(states, false, MaxStateRun, integer, out));
    out.push_back(static_cast<std::int32_t>(herds.size()));
    for (const HerdEntry& herd : herds) {
        out.insert(out.end(), {herd.animalKind, herd.memberCount, herd.x, herd.y, herd.z});
    }
}

// Calls fn(firstCell, length, value) for each run of a checked section.
template <typename Fn>
void ForEachRun(std::span<const std::int32_t> record, std::size_t start, std::size_t count, Fn&& fn) {
    std::size_t cell = 0;
    for (std::size_t i = start; i + 1 < start + count; i += 2) {
        const auto length = static_cast<std::size_t>(record[i]);
        fn(cell, length, record[i + 1]);
        cell += length;
    }
}

HerdEntry ReadHerd(std::span<const std::int32_t> record, const Layout& layout, std::size_t herd);

// A chunk's content as plain arrays, for the codec's users that hold no live chunk.
struct ChunkContent {
    BlockPosition chunkIndex;
    std::vector<std::int32_t> blocks;
    std::vector<std::int32_t> directions;
    std::vector<std::int32_t> states;
    std::vector<HerdEntry> herds;
};

void Encode(const ChunkContent& content, ChunkRecord& out);
// Applies a record to arrays sized to the chunk; a zero value leaves its cells as they are.
// On failure the arrays are untouched.
bool Decode(std::span<const std::int32_t> record, ChunkContent& content, Problem& problem);

}  // namespace ChunkRecords
}  // namespace Kestrovan
