/*
 * Checks region storage against real files in a temporary folder: index arithmetic, byte layout,
 * damaged and unreadable files, merging, releasing and use from several threads. Records go into a
 * RegionData, which holds them in memory and lists their region as active until a save writes its
 * file. A second RegionData pointed at the same folder starts with nothing in memory, so it shows
 * what reached the disk. Damaged files are built as bytes by the helpers at the top. A LogCapture
 * has to exist before the call whose messages it checks.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "fixtures/TempDataFolder.h"
#include "saving/RegionData.h"
#include "saving/RegionFile.h"

namespace Kestrovan {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// A consistent record of `ints` integers (7 or more) for the chunk index: block runs, and one
// herd when the count is even.
ChunkRecord MakeRecord(std::int32_t x, std::int32_t y, std::int32_t z, std::size_t ints = 12) {
    // Seven integers are fixed: six in front and the herd count. A herd adds five and a run two,
    // so an odd remainder takes one herd. 12 leaves 5: one herd, no runs. 9 leaves 2: one run, no
    // herd. 11 gives two runs.
    const std::size_t herds = (ints - 7) % 2;
    const std::size_t runs = (ints - 7 - 5 * herds) / 2;
    // The fourth integer counts the integers of the block runs, not the runs, hence 2 * runs. It
    // has to match what follows, because the end of a record is found from its counts.
    ChunkRecord record = {x, y, z, static_cast<std::int32_t>(2 * runs), 0, 0};
    for (std::size_t i = 0; i < runs; ++i) record.insert(record.end(), {1, static_cast<std::int32_t>(4 + i)});
    record.push_back(static_cast<std::int32_t>(herds));
    if (herds == 1) record.insert(record.end(), {1, 1, 0, 0, 0});
    return record;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the folder first, because tests plant files before anything has been saved. The stream
// is a temporary, so it is flushed and closed at the end of the statement and a load on the next
// line sees the whole file.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The pointers refer to the caller's braced list, which lives until the call returns. The bytes
// come from the real writer, so a test can damage one known offset of an otherwise well-formed
// file.
std::vector<std::uint8_t> FileOf(std::initializer_list<ChunkRecord> records) {
    std::vector<const ChunkRecord*> pointers;
    for (const ChunkRecord& record : records) pointers.push_back(&record);
    std::vector<std::uint8_t> bytes;
    RegionFile::Write(pointers, bytes);
    return bytes;
}

// Gives each test its own folder and a RegionData sized for 24 * 24 chunks in one layer, a
// capacity of 576 records.
class RegionDataTest : public ::testing::Test {
protected:
    RegionDataTest() {
        world = folder.path / "Words" / "world0";
        regions.SetWorldFolder(world.string());
        regions.Initialise(98, 128);
    }
    // Repeats the file naming of RegionData, so tests can plant, damage and inspect a file by its
    // region. Any change to the naming has to be made here too.
    std::filesystem::path FileOfRegion(const BlockPosition& region) const {
        return world / ("region" + region.ToString() + ".lcd");
    }

    Testing::TempDataFolder folder;
    std::filesystem::path world;
    RegionData regions;
};

TEST(RegionIndexTest, ChunkIndicesMoveIntoTheRegionThatHoldsThem) {
    struct Case {
        BlockPosition region, chunk, expectedRegion, expectedChunk;
        std::int32_t size;
    };
    // An index outside 0 to size - 1 is carried into the region by floored division and the
    // remainder stays as the index. For -25 with size 24 the region moves by -2 and 23 remains, as
    // -2 * 24 + 23 = -25; truncating division would give -1 and -1. The chunk's y is left alone,
    // and the region's y comes out as 0 even from 5. The last row would expose an overflow near
    // the smallest 32-bit integer.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {-1, 3, 24}, {-1, 0, 1}, {23, 3, 0}, 24},
        {{2, 5, 2}, {0, 1, 0}, {2, 0, 2}, {0, 1, 0}, 24},
        {{0, 0, 0}, {48, 0, -25}, {2, 0, -2}, {0, 0, 23}, 24},
        {{0, 0, 0}, {-24, 7, -48}, {-1, 0, -2}, {0, 7, 0}, 24},
        {{1, 0, 1}, {23, 2, 23}, {1, 0, 1}, {23, 2, 23}, 24},
        {{0, 0, 0}, {-5, 0, 9}, {-2, 0, 2}, {3, 0, 1}, 4},
        {{0, 0, 0}, {-2147483647, 0, 0}, {-89478486, 0, 0}, {17, 0, 0}, 24},
    };
    for (const Case& c : cases) {
        // The call rewrites the chunk index in place, so it gets a copy and the messages can still
        // name the original.
        BlockPosition chunk = c.chunk;
        EXPECT_EQ(RegionData::ChunkIndexToRegion(c.region, chunk, c.size), c.expectedRegion)
            << c.chunk.ToString();
        EXPECT_EQ(chunk, c.expectedChunk) << c.chunk.ToString();
    }
}

TEST(RegionByteListTest, IntegersAreLittleEndian) {
    std::vector<std::uint8_t> bytes;
    RegionData::AddIntToByteList(-2, bytes);
    RegionData::AddIntToByteList(258, bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0x00, 0x00}));
    // The first argument is a byte offset, not an integer's position: 4 replaces the second
    // integer.
    RegionData::ReplaceIntInByteList(4, 1, bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}));
    LogCapture capture;
    // Offset 5 would need bytes 5 to 8 of a list that ends at 7, so the call has to log and leave
    // the list's length alone.
    RegionData::ReplaceIntInByteList(5, 7, bytes);
    EXPECT_EQ(bytes.size(), 8u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ReplaceIntInByteList"));
}

TEST_F(RegionDataTest, TheTablesAreSizedToAPrimeAboveTheRegionCapacity) {
    EXPECT_EQ(regions.regionDictionarySize, 577);  // 24 * 24 * ceil(98 / 128) = 576
    regions.regionSize = 8;
    regions.Initialise(256, 16);
    EXPECT_EQ(regions.regionDictionarySize, 1031);  // 8 * 8 * 16 = 1024
}

TEST_F(RegionDataTest, TwoRecordsOfTwelveIntegersWriteAHundredBytes) {
    const BlockPosition region(-1, 0, 2);
    regions.StoreChunkRecord(region, BlockPosition(0, 0, 0), MakeRecord(0, 0, 0));
    regions.StoreChunkRecord(region, BlockPosition(1, 0, 0), MakeRecord(1, 0, 0));
    ASSERT_TRUE(regions.SaveRegion(region));
    const auto path = FileOfRegion(region);
    EXPECT_EQ(path.filename(), "region-1,0,2.lcd");
    // Four bytes of record count plus 2 * 12 integers of four bytes: 4 + 96 = 100, with no length
    // or padding per record.
    EXPECT_EQ(std::filesystem::file_size(path), 100u);
    EXPECT_TRUE(regions.ActiveRegions().empty());
}

TEST_F(RegionDataTest, AMissingFileOrAnEmptyRegionGivesAnEmptyRegionSilently) {
    // Region 0 has no file and region 1 holds a bare count of zero. Both are normal in a world, so
    // neither may log an error or protect the region, which would block its later saves.
    WriteBytes(FileOfRegion(BlockPosition(1, 0, 0)), {0, 0, 0, 0});
    LogCapture capture;
    for (int x = 0; x < 2; ++x) {
        regions.LoadRegion(BlockPosition(x, 0, 0));
        EXPECT_TRUE(regions.HasRegion(BlockPosition(x, 0, 0)));
        EXPECT_EQ(regions.RecordCount(BlockPosition(x, 0, 0)), 0u);
        EXPECT_FALSE(regions.IsProtected(BlockPosition(x, 0, 0)));
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

// A damaged header leaves nothing to trust: the file is kept aside and never rewritten from the
// empty table, while a sound region beside it is written as usual.
TEST_F(RegionDataTest, ADamagedHeaderIsLoggedKeptAsideAndNeverRewritten) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Starts from a well-formed file with one record and alters the two low bytes of the count, so
    // the count alone is at fault: 0x0241 = 2 * 256 + 65 = 577.
    std::vector<std::uint8_t> beyondCapacity = FileOf({MakeRecord(0, 0, 0)});
    beyondCapacity[0] = 0x41;  // 577 records claimed; a region holds 576
    beyondCapacity[1] = 0x02;
    const std::vector<Case> cases = {
        {"empty", {}, "empty file"},
        {"short", {1, 0}, "shorter than its header"},
        {"zeros", std::vector<std::uint8_t>(4096, 0), "no records but 4092 bytes after the header"},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}, "negative record count -1"},
        {"beyond capacity", beyondCapacity, "beyond the region's capacity of 576"},
    };
    const BlockPosition sound(9, 0, 9);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        const BlockPosition region(static_cast<std::int32_t>(n), 0, 5);
        const auto path = FileOfRegion(region);
        WriteBytes(path, c.bytes);
        LogCapture capture;
        regions.LoadRegion(region);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Invalid Save File: " + path.string())) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason)) << c.name;
        EXPECT_EQ(ReadBytes(path.string() + ".corrupt"), c.bytes) << c.name;

        // Both regions receive a record, yet the save counts one: the damaged region is kept from
        // its file, and the sound one shows that the pass carries on beyond it.
        regions.StoreChunkRecord(region, BlockPosition(1, 0, 1), MakeRecord(1, 0, 1));
        regions.StoreChunkRecord(sound, BlockPosition(1, 0, static_cast<std::int32_t>(n)),
                                 MakeRecord(1, 0, static_cast<std::int32_t>(n)));
        EXPECT_EQ(regions.SaveActiveRegions(), 1u) << c.name;
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.name << ": rewritten";
        EXPECT_TRUE(regions.ActiveRegions().empty()) << c.name;
    }
    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.LoadRegion(sound);
    EXPECT_EQ(reloaded.RecordCount(sound), cases.size());
}

// Root reads through permission bits, so the file is made unreadable by what lies at its path:
// a folder, a link to itself, and (as another user) a file without read permission.
TEST_F(RegionDataTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    const BlockPosition folderRegion(0, 0, 7), loopRegion(1, 0, 7), lockedRegion(2, 0, 7);
    std::filesystem::create_directories(FileOfRegion(folderRegion) / "inside");
    std::filesystem::create_directories(world);
    // The link's target is its own file name, looked up in the same folder, so opening it runs
    // into a loop of links for every user, root included.
    std::filesystem::create_symlink(FileOfRegion(loopRegion).filename(), FileOfRegion(loopRegion));
    const std::vector<std::uint8_t> lockedBytes = FileOf({MakeRecord(0, 0, 0)});
    WriteBytes(FileOfRegion(lockedRegion), lockedBytes);
    std::vector<BlockPosition> unreadable = {folderRegion, loopRegion};
    if (::geteuid() != 0) {
        std::filesystem::permissions(FileOfRegion(lockedRegion), std::filesystem::perms::none);
        unreadable.push_back(lockedRegion);
    }
    for (const BlockPosition& region : unreadable) {
        LogCapture capture;
        regions.LoadRegion(region);
        // The second load must not repeat the error; the count below covers both calls.
        regions.LoadRegion(region);
        EXPECT_EQ(
            capture.Count(LogLevel::Error, "Cannot read the region file " + FileOfRegion(region).string()),
            1u);
        EXPECT_TRUE(regions.IsProtected(region));
        regions.StoreChunkRecord(region, BlockPosition(0, 0, 0), MakeRecord(0, 0, 0));
        EXPECT_FALSE(regions.SaveRegion(region));
        // Its chunks stay in memory for the run.
        EXPECT_EQ(regions.RecordCount(region), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(FileOfRegion(folderRegion) / "inside"));
    EXPECT_TRUE(std::filesystem::is_symlink(FileOfRegion(loopRegion)));
    std::filesystem::permissions(FileOfRegion(lockedRegion), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(FileOfRegion(lockedRegion)), lockedBytes);
}

TEST_F(RegionDataTest, ARecordSetAsideIsCopiedOnceAndLeftOutOfTheNextWrite) {
    const BlockPosition region(4, 0, 4);
    const auto path = FileOfRegion(region);
    const auto original = FileOf({MakeRecord(0, 0, 0), MakeRecord(1, 0, 0), MakeRecord(2, 0, 0)});
    WriteBytes(path, original);
    regions.LoadRegion(region);
    LogCapture capture;
    // The first call copies the whole file before anything rewrites it. The second finds that copy
    // made, so two records give one warning.
    EXPECT_TRUE(regions.SetAsideRecord(region, BlockPosition(0, 0, 0)));
    EXPECT_TRUE(regions.SetAsideRecord(region, BlockPosition(1, 0, 0)));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Kept " + path.string()), 1u);
    EXPECT_EQ(ReadBytes(path.string() + ".corrupt"), original);
    // The save goes through although nothing was stored, and rewrites the file with the 3 - 2 = 1
    // record that is left.
    ASSERT_TRUE(regions.SaveRegion(region));
    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.LoadRegion(region);
    EXPECT_EQ(reloaded.RecordCount(region), 1u);

    // A record held only in memory has no copy to fall back on and stays.
    const BlockPosition fresh(5, 0, 5);
    regions.StoreChunkRecord(fresh, BlockPosition(0, 0, 0), MakeRecord(0, 0, 0));
    EXPECT_FALSE(regions.SetAsideRecord(fresh, BlockPosition(0, 0, 0)));
    EXPECT_EQ(regions.RecordCount(fresh), 1u);
}

TEST_F(RegionDataTest, AFullRegionRoundTripsThroughItsFile) {
    const BlockPosition region(3, 0, -4);
    std::vector<ChunkRecord> written;
    for (std::int32_t x = 0; x < 24; ++x) {
        for (std::int32_t z = 0; z < 24; ++z) {
            // Lengths cycle through the odd numbers 7 to 23, with 0 to 8 runs and no herd, so a
            // reader that misjudges one record also goes wrong on the next. For x 1 and z 2, 26 %
            // 9 = 8 gives 7 + 16 = 23.
            written.push_back(MakeRecord(x, 1, z, 7 + 2 * static_cast<std::size_t>((x * 24 + z) % 9)));
            regions.StoreChunkRecord(region, BlockPosition(x, 1, z), written.back());
        }
    }
    ASSERT_TRUE(regions.SaveRegion(region));
    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.Initialise(98, 128);
    LogCapture capture;
    reloaded.LoadRegion(region);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    ASSERT_EQ(reloaded.RecordCount(region), written.size());
    for (const ChunkRecord& record : written) {
        ChunkRecord loaded;
        ASSERT_TRUE(
            reloaded.TryGetChunkRecord(region, BlockPosition(record[0], record[1], record[2]), loaded));
        EXPECT_EQ(loaded, record);
    }
    // Nothing but the region file is left in the folder: the write went through a renamed
    // temporary file.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(world))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"region3,0,-4.lcd"}));
}

TEST_F(RegionDataTest, ADuplicateRecordInAFileKeepsTheFirst) {
    const BlockPosition region(0, 0, 0);
    // The two share an index but differ in length, one run against two, so the final comparison
    // tells which was kept.
    ChunkRecord first = MakeRecord(2, 0, 3, 9);
    ChunkRecord second = MakeRecord(2, 0, 3, 11);
    WriteBytes(FileOfRegion(region), FileOf({MakeRecord(0, 0, 0), first, second}));
    LogCapture capture;
    regions.LoadRegion(region);
    const auto key = BlockPosition::ComputeKey(2, 0, 3);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Duplicate: 2, " + std::to_string(key) + " X: 2 Y: 0 Z: 3"));
    ChunkRecord loaded;
    ASSERT_TRUE(regions.TryGetChunkRecord(region, BlockPosition(2, 0, 3), loaded));
    EXPECT_EQ(loaded, first);
}

TEST_F(RegionDataTest, ACorruptFileKeepsTheRecordsBeforeTheFaultAndACopy) {
    const BlockPosition region(0, 0, 1);
    auto bytes = FileOf({MakeRecord(0, 0, 0), MakeRecord(1, 0, 0), MakeRecord(2, 0, 0)});
    // The third record claims more block runs than the file holds.
    bytes[4 + 4 * 24 + 4 * 3] = 0x40;
    WriteBytes(FileOfRegion(region), bytes);
    LogCapture capture;
    regions.LoadRegion(region);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Invalid Save File: " + FileOfRegion(region).string()));
    // A fault inside a record costs that record and what follows, unlike a damaged header, after
    // which no record is kept.
    EXPECT_EQ(regions.RecordCount(region), 2u);
    EXPECT_EQ(ReadBytes(FileOfRegion(region).string() + ".corrupt"), bytes);
}

TEST(RegionFileTest, AHugeCountInATinyFileIsAnError) {
    // The count reads as 2147483647 with one integer behind it. Reserving room from the count
    // before checking it against the file's length would ask for gigabytes.
    const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    const auto result = RegionFile::Read(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.records.empty());
    EXPECT_FALSE(RegionFile::Read(std::vector<std::uint8_t>{1, 0}).ok());
}

TEST_F(RegionDataTest, RecordsStoredInARegionNotYetReadJoinItsFile) {
    const BlockPosition region(5, 0, 5);
    WriteBytes(FileOfRegion(region), FileOf({MakeRecord(0, 0, 0), MakeRecord(1, 0, 0)}));
    // The region was never loaded, so the stores must not hide what its file holds. The result is
    // the union: 0 from the file, 1 in its newer version of nine integers, and 2 as a new record,
    // three in all.
    regions.StoreChunkRecord(region, BlockPosition(1, 0, 0), MakeRecord(1, 0, 0, 9));
    regions.StoreChunkRecord(region, BlockPosition(2, 0, 0), MakeRecord(2, 0, 0));
    ASSERT_TRUE(regions.SaveRegion(region));
    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.LoadRegion(region);
    EXPECT_EQ(reloaded.RecordCount(region), 3u);
    ChunkRecord loaded;
    ASSERT_TRUE(reloaded.TryGetChunkRecord(region, BlockPosition(1, 0, 0), loaded));
    EXPECT_EQ(loaded, MakeRecord(1, 0, 0, 9));
}

TEST_F(RegionDataTest, ReloadingAnActiveRegionKeepsItsNewerRecords) {
    const BlockPosition region(0, 0, 0);
    WriteBytes(FileOfRegion(region), FileOf({MakeRecord(0, 0, 0), MakeRecord(1, 0, 0)}));
    regions.LoadRegion(region);
    regions.StoreChunkRecord(region, BlockPosition(1, 0, 0), MakeRecord(1, 0, 0, 9));
    // This load meets a record that is not written yet. Where memory and file hold the same index,
    // memory wins, or unsaved changes would be lost.
    regions.LoadRegion(region);
    ChunkRecord loaded;
    ASSERT_TRUE(regions.TryGetChunkRecord(region, BlockPosition(1, 0, 0), loaded));
    EXPECT_EQ(loaded, MakeRecord(1, 0, 0, 9));
    EXPECT_EQ(regions.RecordCount(region), 2u);
}

TEST_F(RegionDataTest, AReleasedRegionIsReadAgainWhenItsRecordsAreNeeded) {
    const BlockPosition far(4, 0, 0);
    const BlockPosition near(0, 0, 0);
    regions.StoreChunkRecord(far, BlockPosition(1, 0, 0), MakeRecord(1, 0, 0));
    regions.StoreChunkRecord(near, BlockPosition(2, 0, 0), MakeRecord(2, 0, 0));
    EXPECT_EQ(regions.ReleaseRegionsOutside(near, 1), 0u) << "an unwritten region is never dropped";
    ASSERT_EQ(regions.SaveActiveRegions(), 2u);
    // With both written, only far is dropped: it lies four regions away, outside the radius of 1.
    EXPECT_EQ(regions.ReleaseRegionsOutside(near, 1), 1u);
    EXPECT_FALSE(regions.HasRegion(far));
    EXPECT_TRUE(regions.HasRegion(near));

    ChunkRecord loaded;
    // The lookup reads the released region's file by itself; no LoadRegion call comes before it.
    ASSERT_TRUE(regions.TryGetChunkRecord(far, BlockPosition(1, 0, 0), loaded));
    EXPECT_EQ(loaded, MakeRecord(1, 0, 0));
    // A record stored into a released region joins the ones on disk rather than replacing them.
    ASSERT_EQ(regions.ReleaseRegionsOutside(near, 1), 1u);
    // Were the file now written from this store alone, the record at (1, 0, 0) would be gone and
    // the count below would be 1.
    regions.StoreChunkRecord(far, BlockPosition(3, 0, 0), MakeRecord(3, 0, 0));
    ASSERT_TRUE(regions.SaveRegion(far));
    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.LoadRegion(far);
    EXPECT_EQ(reloaded.RecordCount(far), 2u);
}

TEST_F(RegionDataTest, RegionsLeftBehindAreWrittenAndLetGoWhileTheNearOnesWaitForTheTimedSave) {
    const BlockPosition near(0, 0, 0);
    const BlockPosition left(3, 0, 0);
    const BlockPosition unwritable(0, 0, -4);
    // Not ours to replace: its records stay in memory for the run.
    std::filesystem::create_directories(FileOfRegion(unwritable));
    for (const BlockPosition& region : {near, left, unwritable})
        regions.StoreChunkRecord(region, BlockPosition(1, 0, 0), MakeRecord(1, 0, 0));
    EXPECT_EQ(regions.SaveRegionsLeftBehind(), 0u)
        << "no region is known to be left before the first release";
    // Nothing is dropped, since all three regions are unwritten, but the centre and radius given
    // here decide which regions SaveRegionsLeftBehind treats as left.
    EXPECT_EQ(regions.ReleaseRegionsOutside(near, 1), 0u);

    // Of the two regions outside the radius only left can be written, so it is saved, dropped and
    // counted. The second call finds no more to write, and the unwritable region stays in memory
    // uncounted.
    EXPECT_EQ(regions.SaveRegionsLeftBehind(), 1u);
    EXPECT_EQ(regions.SaveRegionsLeftBehind(), 0u);
    EXPECT_FALSE(regions.HasRegion(left));
    EXPECT_TRUE(regions.HasRegion(unwritable));
    EXPECT_FALSE(std::filesystem::exists(FileOfRegion(near)));
    EXPECT_EQ(regions.ActiveRegions(), (std::vector<BlockPosition>{near, unwritable}));
    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.LoadRegion(left);
    EXPECT_EQ(reloaded.RecordCount(left), 1u);
}

TEST_F(RegionDataTest, ClearDataForgetsRecordsAndActiveRegions) {
    regions.StoreChunkRecord(BlockPosition(0, 0, 0), BlockPosition(0, 0, 0), MakeRecord(0, 0, 0));
    // The record was never saved, so clearing discards unwritten data too; a caller that wants to
    // keep it has to save first.
    regions.ClearData();
    EXPECT_FALSE(regions.HasRegion(BlockPosition(0, 0, 0)));
    EXPECT_TRUE(regions.ActiveRegions().empty());
}

// Saving thread, terrain worker and main thread at once; a ThreadSanitizer run proves the locks.
TEST_F(RegionDataTest, StoringReadingAndWritingRegionsConcurrentlyLosesNothing) {
    // The 300 chunks of a writer are all different and stay below the capacity of 576: i = 299
    // gives x 11 and y 12.
    constexpr int PerWriter = 300;
    std::atomic<bool> done{false};
    auto writer = [&](std::int32_t regionX) {
        for (std::int32_t i = 0; i < PerWriter; ++i) {
            const BlockPosition chunk(i % 24, i / 24, 0);
            regions.StoreChunkRecord(BlockPosition(regionX, 0, 0), chunk,
                                     MakeRecord(chunk.x(), chunk.y(), 0));
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    std::thread reader([&] {
        ChunkRecord record;
        while (!done) regions.TryGetChunkRecord(BlockPosition(0, 0, 0), BlockPosition(1, 0, 0), record);
    });
    // Saves run while the writers still store, so a record can arrive while its region is being
    // written. If that write then marked the region as saved, the record would be missing from the
    // files read below.
    while (regions.RecordCount(BlockPosition(0, 0, 0)) < PerWriter ||
           regions.RecordCount(BlockPosition(1, 0, 0)) < PerWriter)
        regions.SaveActiveRegions();
    first.join();
    second.join();
    done = true;
    reader.join();
    // The loop can end with records stored since its last save. This writes them, after the joins
    // and before the reload, which sees only the files.
    regions.SaveActiveRegions();
    RegionData reloaded;
    reloaded.SetWorldFolder(world.string());
    reloaded.LoadRegion(BlockPosition(0, 0, 0));
    reloaded.LoadRegion(BlockPosition(1, 0, 0));
    EXPECT_EQ(reloaded.RecordCount(BlockPosition(0, 0, 0)), static_cast<std::size_t>(PerWriter));
    EXPECT_EQ(reloaded.RecordCount(BlockPosition(1, 0, 0)), static_cast<std::size_t>(PerWriter));
}

}  // namespace
}  // namespace Kestrovan
