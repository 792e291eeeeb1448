/*
 * Pins down the integer format in which chunks are saved. Encode turns a ChunkContent into a flat
 * ChunkRecord, and Decode checks a record and writes it into arrays the caller has already sized.
 * A record holds the chunk index, the lengths of the block, direction and state sections, those
 * sections as (run length, value) pairs, and last a herd count with five integers per herd.
 * PackedRecord stores the same integers in fewer bytes, and the final test checks that RegionFile
 * writes identical output from either form.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "saving/ChunkRecord.h"
#include "saving/PackedRecord.h"
#include "saving/RegionFile.h"

namespace Kestrovan {
namespace {

using namespace ChunkRecords;

// The array sizes matter as much as the zeros: Decode skips runs of value 0, so a target must
// start zeroed for the zeros to come back.
ChunkContent EmptyContent(std::size_t cells) {
    ChunkContent content;
    content.blocks.assign(cells, 0);
    content.directions.assign(cells, 0);
    content.states.assign(cells, 0);
    return content;
}

TEST(ChunkRecordTest, UniformArraysTakeOneRunEach) {
    ChunkContent content = EmptyContent(16 * 16 * 16);
    content.chunkIndex = BlockPosition(3, 1, 20);
    content.blocks.assign(content.blocks.size(), 1);
    ChunkRecord record;
    Encode(content, record);
    // After the index 3, 1, 20 come three section lengths of 2 integers each, one pair per section
    // covering all 4096 cells, and a herd count of 0.
    EXPECT_EQ(record, (ChunkRecord{3, 1, 20, 2, 2, 2, 4096, 1, 4096, 0, 4096, 0, 0}));
}

TEST(ChunkRecordTest, RunsFollowBlockIndexOrder) {
    ChunkContent content = EmptyContent(3);
    content.blocks = {5, 5, 1};
    ChunkRecord record;
    Encode(content, record);
    EXPECT_EQ(record[InstructionCount], 4);
    // The pairs begin at index 6, after the six header integers: two cells of 5, then one cell of
    // 1.
    EXPECT_EQ(std::vector<std::int32_t>(record.begin() + 6, record.begin() + 10),
              (std::vector<std::int32_t>{2, 5, 1, 1}));
}

TEST(ChunkRecordTest, LongRunsAreSplitSoAnyChunkSizeRoundTrips) {
    // 16 x 256 x 16 cells of air: 65,536 cells, one more than a 16-bit run holds.
    for (std::size_t cells : {65535u, 65536u, 65537u, 200000u}) {
        ChunkContent content = EmptyContent(cells);
        content.blocks.assign(cells, 1);
        content.states.assign(cells, 9);
        ChunkRecord record;
        Encode(content, record);
        // Steps by two to visit the run lengths and skip the values between them.
        for (std::size_t i = StartingIndex;
             i < StartingIndex + static_cast<std::size_t>(record[InstructionCount]); i += 2) {
            EXPECT_GT(record[i], 0);
            EXPECT_LE(record[i], MaxShortRun);
        }
        EXPECT_EQ(record[StateCount], 2) << "state runs keep full 32-bit lengths";
        ChunkContent loaded = EmptyContent(cells);
        Problem problem;
        ASSERT_TRUE(Decode(record, loaded, problem)) << problem.message;
        EXPECT_EQ(loaded.blocks, content.blocks) << cells;
        EXPECT_EQ(loaded.states, content.states) << cells;
    }
}

TEST(ChunkRecordTest, DirectionsDecodeExactlyWhatWasEncoded) {
    const std::vector<std::pair<std::int32_t, std::int32_t>> stored = {
        {65535, -1}, {65534, -2}, {3, 3}, {6, 6}, {1, 1}, {32767, 32767}, {32768, -32768}};
    // Directions are stored as unsigned 16-bit values and read back as signed ones. From 32768 up,
    // 65536 is subtracted: 65535 gives -1 and 32768 gives -32768, while 32767 is unchanged.
    for (const auto& [value, decoded] : stored) EXPECT_EQ(DecodeDirection(value), decoded) << value;

    ChunkContent content = EmptyContent(8);
    content.directions = {-1, -1, 3, 0, 5, 2, 2, -1};
    ChunkRecord record;
    Encode(content, record);
    // The direction section follows the block section, so this index holds the value of its first
    // run, the two leading cells of -1.
    EXPECT_EQ(record[StartingIndex + record[InstructionCount] + 1], 65535);
    ChunkContent loaded = EmptyContent(8);
    Problem problem;
    ASSERT_TRUE(Decode(record, loaded, problem)) << problem.message;
    EXPECT_EQ(loaded.directions, content.directions);
}

TEST(ChunkRecordTest, ZeroValuesLeaveCellsAsTheyAre) {
    // (10, 0) skips ten cells; the next run starts at cell 10.
    const ChunkRecord record = {0, 0, 0, 4, 0, 0, 10, 0, 2, 6, 0};
    ChunkContent content = EmptyContent(12);
    // The 4s that are already there make skipped cells stand out from cells overwritten with 0.
    content.blocks.assign(12, 4);
    Problem problem;
    ASSERT_TRUE(Decode(record, content, problem)) << problem.message;
    EXPECT_EQ(content.blocks, (std::vector<std::int32_t>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6}));
}

TEST(ChunkRecordTest, ARecordWithEditsDirectionsStatesAndHerdsRoundTrips) {
    // 8 x 8 x 4 cells: a size other than the default.
    constexpr std::size_t cells = 8 * 8 * 4;
    ChunkContent content = EmptyContent(cells);
    content.chunkIndex = BlockPosition(23, 2, 0);
    // Three flat layers of blocks, with single cells changed below so that runs are broken in the
    // middle of a layer and at different places in each array.
    for (std::size_t i = 0; i < cells; ++i) content.blocks[i] = i < 64 ? 6 : (i < 128 ? 4 : 1);
    content.blocks[70] = 46;
    content.directions[70] = -1;
    content.blocks[71] = 25;
    content.directions[71] = 4;
    content.states[71] = 1;
    content.states[72] = -7;
    content.herds = {{3, 4, 1, 2, 3}, {12, 1, 7, 0, 7}};
    ChunkRecord record;
    Encode(content, record);
    Layout layout;
    Problem problem;
    ASSERT_TRUE(CheckRecord(record, cells, layout, problem)) << problem.message;
    EXPECT_EQ(layout.herdCount, 2u);
    // The length worked out from the record's own counts must match its real size, with nothing
    // left over.
    EXPECT_EQ(RecordLength(record), record.size());
    ChunkContent loaded = EmptyContent(cells);
    ASSERT_TRUE(Decode(record, loaded, problem)) << problem.message;
    EXPECT_EQ(loaded.chunkIndex, content.chunkIndex);
    EXPECT_EQ(loaded.blocks, content.blocks);
    EXPECT_EQ(loaded.directions, content.directions);
    EXPECT_EQ(loaded.states, content.states);
    EXPECT_EQ(loaded.herds, content.herds);
}

TEST(ChunkRecordTest, CorruptRecordsAreRefusedBeforeAnyWrite) {
    constexpr std::size_t cells = 4;
    struct Case {
        const char* name;
        ChunkRecord record;
        std::size_t index;
    };
    // The index in each case is the position the problem must report. In "runs beyond the chunk"
    // the runs cover 3 + 2 = 5 of 4 cells, and the blame falls on index 8, the length of the
    // second run. In the overflow case each section length is even and positive by itself, but
    // their sum does not fit in 32 bits.
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"header only", {0, 0, 0, 0, 0, 0}, 0},
        {"negative B", {0, 0, 0, -2, 0, 0, 0}, InstructionCount},
        {"odd D", {0, 0, 0, 0, 1, 0, 4, 0}, InstructionCount},
        {"B past the end", {0, 0, 0, 2147483646, 0, 0, 0}, InstructionCount},
        {"sizes that overflow 32 bits", {0, 0, 0, 2147483646, 2147483646, 2147483646, 0}, InstructionCount},
        {"negative H", {0, 0, 0, 0, 0, 0, -1}, 6},
        {"H past the end", {0, 0, 0, 0, 0, 0, 1000000}, 6},
        {"trailing integers", {0, 0, 0, 0, 0, 0, 0, 9}, 6},
        {"runs beyond the chunk", {0, 0, 0, 4, 0, 0, 3, 1, 2, 1, 0}, 8},
        {"negative run", {0, 0, 0, 2, 0, 0, -1, 1, 0}, 6},
        {"run too long for 16 bits", {0, 0, 0, 2, 0, 0, 65536, 1, 0}, 6},
        {"value too large for 16 bits", {0, 0, 0, 0, 2, 0, 1, 65536, 0}, 6},
        {"state runs beyond the chunk", {0, 0, 0, 0, 0, 2, 5, 1, 0}, 6},
        {"herd without members", {0, 0, 0, 0, 0, 0, 1, 3, 0, 1, 1, 1}, 7},
    };
    for (const Case& c : cases) {
        ChunkContent content = EmptyContent(cells);
        // Filled with 8 so that a run written before the fault was found would show up in the
        // comparison.
        content.blocks.assign(cells, 8);
        const ChunkContent before = content;
        Problem problem;
        EXPECT_FALSE(Decode(c.record, content, problem)) << c.name;
        EXPECT_EQ(problem.index, c.index) << c.name << ": " << problem.message;
        EXPECT_FALSE(problem.message.empty()) << c.name;
        EXPECT_EQ(content.blocks, before.blocks) << c.name;
    }
}

TEST(ChunkRecordTest, TheCorruptionMessageNamesChunkLengthsAndPosition) {
    // The run at index 6 claims 9 cells of value 5, more than the 4 cells passed as the data
    // length. The record itself also has nine integers, which is the first length in the message.
    const ChunkRecord record = {1, 2, 3, 2, 0, 0, 9, 5, 0};
    EXPECT_EQ(CorruptRecordMessage(BlockPosition(1, 2, 3), record, 4, 6),
              "Corrupt chunk data for chunk: 1,2,3 Length: 9 Data Length: 4\n Index: 6 9, 5");
    // Index 8 is the last integer, so there is no pair to print and the message ends after the
    // position.
    EXPECT_EQ(CorruptRecordMessage(BlockPosition(1, 2, 3), record, 4, 8),
              "Corrupt chunk data for chunk: 1,2,3 Length: 9 Data Length: 4\n Index: 8");
}

// Every width of varint, both signs and the extremes come back as they went in, and a region
// file written from packed records is byte for byte the one written from the flat ones.
TEST(PackedRecordTest, RecordsComeBackExactlyAndWriteTheSameRegionFile) {
    // A varint carries 7 bits per byte, so 127 and 128, 16383 and 16384, and the next two pairs
    // lie on either side of a change in width. These integers are not a valid chunk; packing does
    // not need them to be.
    const ChunkRecord edges{0,
                            1,
                            127,
                            128,
                            16383,
                            16384,
                            2097151,
                            2097152,
                            268435455,
                            268435456,
                            65535,
                            -1,
                            -2,
                            -128,
                            std::numeric_limits<std::int32_t>::max(),
                            std::numeric_limits<std::int32_t>::min()};
    ChunkContent content = EmptyContent(16 * 16 * 16);
    content.chunkIndex = BlockPosition(-3, 1, 20);
    // Neighbouring cells differ, so each block run is one cell long and the record is thousands of
    // small integers.
    for (std::size_t i = 0; i < content.blocks.size(); ++i)
        content.blocks[i] = static_cast<std::int32_t>(i % 7 + 1);
    content.directions[5] = -1;
    ChunkRecord chunk;
    Encode(content, chunk);

    const ChunkRecord empty;
    std::vector<PackedRecord> packed;
    for (const ChunkRecord* record : std::initializer_list<const ChunkRecord*>{&edges, &chunk, &empty}) {
        packed.emplace_back(*record);
        // Starts with stale values, which Unpack must replace, even when the record is empty.
        ChunkRecord back{9, 9};
        packed.back().Unpack(back);
        EXPECT_EQ(back, *record);
        EXPECT_EQ(packed.back().size(), record->size());
    }
    // Small numbers take a byte: the point of packing.
    EXPECT_LT(packed[1].PackedBytes(), chunk.size() * 4 / 3);
    PackedRecord reused(chunk);
    // Assigning the short record over the long one must leave none of the earlier integers behind.
    reused.Assign(edges);
    ChunkRecord back;
    reused.Unpack(back);
    EXPECT_EQ(back, edges);

    const std::vector<const ChunkRecord*> flat{&edges, &chunk};
    // The addresses are taken after the last emplace_back, because growing the vector may move its
    // elements.
    const std::vector<const PackedRecord*> pointers{&packed[0], &packed[1]};
    // Both buffers begin with the same old byte, so the two overloads must also treat existing
    // content alike.
    std::vector<std::uint8_t> fromFlat{7};
    std::vector<std::uint8_t> fromPacked{7};
    RegionFile::Write(flat, fromFlat);
    RegionFile::Write(pointers, fromPacked);
    EXPECT_EQ(fromPacked, fromFlat);
}

}  // namespace
}  // namespace Kestrovan
