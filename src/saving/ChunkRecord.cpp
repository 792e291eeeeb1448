/*
 * Turns chunk content into one flat integer record and back, and refuses malformed records before
 * they are applied. ReadLayout derives the section positions from the header, CheckRecord adds the
 * run and herd checks, and Decode writes only after both have passed. Later reads index the record
 * without bounds checks, so they depend on that order. A refusal travels as a false return with
 * the position and reason in Problem.
 */
#include "saving/ChunkRecord.h"

#include <fmt/format.h>

namespace Kestrovan::ChunkRecords {

namespace {

// Returns false every time, so a check can record its reason and leave in one return statement.
bool Fail(Problem& problem, std::size_t index, std::string message) {
    problem.index = index;
    problem.message = std::move(message);
    return false;
}

// Reads the section sizes and the herd count; checks only that they fit the given integers.
bool ReadLayout(std::span<const std::int32_t> record, Layout& layout, Problem& problem) {
    // The smallest record is 7 integers: the 6 of the header and a herd count.
    if (record.size() < StartingIndex + 1) return Fail(problem, 0, "record shorter than its header");
    const std::int32_t b = record[InstructionCount];
    const std::int32_t d = record[DirectionCount];
    const std::int32_t s = record[StateCount];
    if (b < 0 || d < 0 || s < 0) return Fail(problem, InstructionCount, "negative section size");
    // Runs are stored as length and value pairs, so an odd size would leave a length without its
    // value.
    if (b % 2 != 0 || d % 2 != 0 || s % 2 != 0) return Fail(problem, InstructionCount, "odd section size");
    // 64-bit sums: three int32 sizes cannot overflow them.
    const std::uint64_t herdsAt = StartingIndex + static_cast<std::uint64_t>(b) +
                                  static_cast<std::uint64_t>(d) + static_cast<std::uint64_t>(s);
    // Equality fails too, because the herd count itself must be inside the record.
    if (herdsAt >= record.size()) return Fail(problem, InstructionCount, "sections run past the record");
    const std::int32_t h = record[herdsAt];
    if (h < 0) return Fail(problem, herdsAt, "negative herd count");
    // With sizes 4, 2, 2 and one herd, the herd count sits at 6 + 8 = 14 and the record ends at 14
    // + 1 + 5 = 20. Integers beyond that are accepted here.
    const std::uint64_t length = herdsAt + 1 + HerdEntrySize * static_cast<std::uint64_t>(h);
    if (length > record.size()) return Fail(problem, herdsAt, "herds run past the record");
    // The layout is written only once every size has passed, so a failed read leaves it unchanged.
    layout.blockCount = static_cast<std::size_t>(b);
    layout.directionCount = static_cast<std::size_t>(d);
    layout.stateCount = static_cast<std::size_t>(s);
    layout.herdCount = static_cast<std::size_t>(h);
    return true;
}

// Needs an even count that lies inside the record, which ReadLayout has established. Runs may
// cover fewer cells than the chunk has, and a zero length passes.
bool CheckRuns(std::span<const std::int32_t> record, std::size_t start, std::size_t count,
               std::size_t cellCount, bool shortValues, Problem& problem) {
    std::uint64_t cells = 0;
    for (std::size_t i = start; i < start + count; i += 2) {
        const std::int32_t length = record[i];
        const std::int32_t value = record[i + 1];
        if (length < 0 || (shortValues && length > MaxShortRun))
            return Fail(problem, i, "run length out of range");
        // DecodeDirection expects a stored value in 0..65535; state values may be any 32-bit
        // integer.
        if (shortValues && (value < 0 || value > MaxShortRun))
            return Fail(problem, i, "run value out of range");
        // Tested after each addition, so the sum stays far below the 64-bit limit however many
        // runs follow.
        cells += static_cast<std::uint64_t>(length);
        if (cells > cellCount) return Fail(problem, i, "runs cover more cells than the chunk holds");
    }
    return true;
}

}  // namespace

std::size_t RecordLength(std::span<const std::int32_t> record) {
    Layout layout;
    Problem problem;
    return ReadLayout(record, layout, problem) ? layout.Length() : 0;
}

bool CheckRecord(std::span<const std::int32_t> record, std::size_t cellCount, Layout& layout,
                 Problem& problem) {
    if (!ReadLayout(record, layout, problem)) return false;
    // RecordLength tolerates trailing integers, but a record about to be applied must end exactly
    // at its last herd.
    if (layout.Length() != record.size())
        return Fail(problem, layout.Herds(), "record longer than its sections");
    if (!CheckRuns(record, layout.BlockRuns(), layout.blockCount, cellCount, true, problem)) return false;
    if (!CheckRuns(record, layout.DirectionRuns(), layout.directionCount, cellCount, true, problem))
        return false;
    if (!CheckRuns(record, layout.StateRuns(), layout.stateCount, cellCount, false, problem)) return false;
    for (std::size_t herd = 0; herd < layout.herdCount; ++herd) {
        const std::size_t at = layout.Herds() + 1 + HerdEntrySize * herd;
        // Only the member count is checked; the animal kind and position pass through as stored.
        if (record[at + 1] < 1) return Fail(problem, at, "herd without members");
    }
    return true;
}

std::string CorruptRecordMessage(const BlockPosition& chunkIndex, std::span<const std::int32_t> record,
                                 std::size_t cellCount, std::size_t index) {
    std::string message =
        fmt::format("Corrupt chunk data for chunk: {} Length: {} Data Length: {}\n Index: {}",
                    chunkIndex.ToString(), record.size(), cellCount, index);
    // The pair is printed only if both integers exist, so an index at the last position adds
    // nothing.
    if (index + 1 < record.size()) message += fmt::format(" {}, {}", record[index], record[index + 1]);
    return message;
}

// Appends without clearing. EncodeRecord fills in the three zeros by absolute position, which
// requires the header to start at out[0].
void BeginRecord(const BlockPosition& chunkIndex, ChunkRecord& out) {
    out.insert(out.end(), {chunkIndex.x(), chunkIndex.y(), chunkIndex.z(), 0, 0, 0});
}

// The herd number must be below layout.herdCount; the field order mirrors the one EncodeRecord
// writes.
HerdEntry ReadHerd(std::span<const std::int32_t> record, const Layout& layout, std::size_t herd) {
    const std::size_t at = layout.Herds() + 1 + HerdEntrySize * herd;
    return {record[at], record[at + 1], record[at + 2], record[at + 3], record[at + 4]};
}

void Encode(const ChunkContent& content, ChunkRecord& out) {
    EncodeRecord(content.chunkIndex, content.blocks, content.directions, content.states,
                 std::span<const HerdEntry>(content.herds), out);
}

bool Decode(std::span<const std::int32_t> record, ChunkContent& content, Problem& problem) {
    const std::size_t cells = content.blocks.size();
    if (content.directions.size() != cells || content.states.size() != cells)
        return Fail(problem, 0, "chunk arrays differ in length");
    Layout layout;
    // Must precede the first write to content: it bounds every run by the array size, which the
    // fill loop relies on.
    if (!CheckRecord(record, cells, layout, problem)) return false;
    content.chunkIndex = BlockPosition(record[0], record[1], record[2]);
    auto fill = [&](std::vector<std::int32_t>& target, std::size_t start, std::size_t count, bool direction) {
        ForEachRun(record, start, count, [&](std::size_t first, std::size_t length, std::int32_t value) {
            // Runs (2, 0) and (3, 7) keep cells 0 and 1 and set cells 2 to 4 to 7. Arrays that are
            // reused therefore keep old values under zero runs and past the last run.
            if (value == 0) return;
            const std::int32_t decoded = direction ? DecodeDirection(value) : value;
            for (std::size_t i = first; i < first + length; ++i) target[i] = decoded;
        });
    };
    fill(content.blocks, layout.BlockRuns(), layout.blockCount, false);
    fill(content.directions, layout.DirectionRuns(), layout.directionCount, true);
    fill(content.states, layout.StateRuns(), layout.stateCount, false);
    // Herds are replaced as a whole, unlike the cell arrays.
    content.herds.clear();
    for (std::size_t herd = 0; herd < layout.herdCount; ++herd)
        content.herds.push_back(ReadHerd(record, layout, herd));
    return true;
}

}  // namespace Kestrovan::ChunkRecords
