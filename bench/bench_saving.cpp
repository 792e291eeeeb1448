// Chunk record and region file costs. Bytes per second count the chunk's three arrays as 32-bit
// integers (encode, decode) or the region file's bytes (write, read).
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "saving/ChunkRecord.h"
#include "saving/PackedRecord.h"
#include "saving/RegionData.h"
#include "saving/RegionFile.h"

namespace {

using namespace Kestrovan;

constexpr std::size_t Width = 16;
constexpr std::size_t Height = 128;
// 16 x 16 x 128 = 32768 cells, the length of each of a chunk's three arrays.
constexpr std::size_t Cells = Width * Width * Height;

// A generated-looking chunk: bedrock, stone with ores, dirt and grass at a varying height, air
// above, a few torches, doors and water; directions and states mostly zero.
ChunkRecords::ChunkContent TerrainChunk(std::int64_t seed) {
    // The content depends only on the seed, so the encode and decode benchmarks, both using seed
    // 1, work on the same chunk.
    engine::Random random(seed);
    ChunkRecords::ChunkContent content;
    // Every cell starts as 1. The column loop below writes only up to the ground, so the cells
    // above it keep this value as air.
    content.blocks.assign(Cells, 1);
    content.directions.assign(Cells, 0);
    content.states.assign(Cells, 0);
    for (std::size_t z = 0; z < Width; ++z) {
        for (std::size_t x = 0; x < Width; ++x) {
            const std::size_t ground = 80 + static_cast<std::size_t>(random.NextInt(0, 12));
            for (std::size_t y = 0; y <= ground; ++y) {
                // x runs fastest, then z, then y, so each layer of 256 cells is contiguous. For x
                // = 1, z = 2, y = 3 the index is 1 + 16 * (2 + 16 * 3) = 801.
                const std::size_t i = x + Width * (z + Width * y);
                std::int32_t type = 6;  // stone
                // The order of the tests matters: the ground cell also satisfies y + 3 >= ground,
                // so it must be tested first. With ground at 85, cell 85 gets 5, cells 82 to 84
                // get 4, and deeper cells from 3 up have a 2 in 100 chance of a type from 30 up.
                if (y < 3)
                    type = 27;
                else if (y == ground)
                    type = 5;
                else if (y + 3 >= ground)
                    type = 4;
                else if (random.NextInt(100) < 2)
                    type = 30 + random.NextInt(4);
                content.blocks[i] = type;
            }
        }
    }
    // Forty draws over the whole chunk, in rock or air alike. A cell can be drawn twice, so there
    // may be fewer than forty such blocks. These are the only cells whose direction or state can
    // differ from zero, and a direction can be -1.
    for (int n = 0; n < 40; ++n) {
        const auto i = static_cast<std::size_t>(random.NextInt(static_cast<std::int32_t>(Cells)));
        content.blocks[i] = 46;
        content.directions[i] = random.NextInt(-1, 6);
        content.states[i] = random.NextInt(0, 3);
    }
    content.herds = {{3, 4, 5, 93, 7}};
    return content;
}

void BM_EncodeChunkRecord(benchmark::State& state) {
    const auto content = TerrainChunk(1);
    // Kept outside the loop so that each pass encodes into the same record.
    ChunkRecord record;
    for (auto _ : state) {
        ChunkRecords::Encode(content, record);
        benchmark::DoNotOptimize(record.data());
    }
    // Three arrays of 4-byte integers make 12 bytes a cell, or 393216 bytes an iteration. This is
    // the unpacked size, not the size of the record.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Cells * 12));
    state.counters["record_bytes"] = static_cast<double>(record.size() * 4);
}
BENCHMARK(BM_EncodeChunkRecord);

void BM_DecodeChunkRecord(benchmark::State& state) {
    const auto content = TerrainChunk(1);
    ChunkRecord record;
    ChunkRecords::Encode(content, record);
    // The target starts as a full chunk from another seed, so its arrays already have their full
    // length but hold different terrain.
    auto target = TerrainChunk(2);
    ChunkRecords::Problem problem;
    for (auto _ : state) {
        if (!ChunkRecords::Decode(record, target, problem)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(target.blocks.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Cells * 12));
}
BENCHMARK(BM_DecodeChunkRecord);

class RegionFixture {
public:
    RegionFixture() {
        engine::Debug::SetConsoleOutput(false);
        // The process id keeps the folders of benchmark runs going on at the same time apart.
        folder = std::filesystem::temp_directory_path() / ("kv_bench_saving_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        regions.SetWorldFolder(folder.string());
        regions.Initialise(98, 128);
        ChunkRecord record;
        for (std::int32_t x = 0; x < 24; ++x) {
            for (std::int32_t z = 0; z < 24; ++z) {
                // x * 24 + z gives each of the 576 chunks its own seed, from 0 to 575; x = 2, z =
                // 5 gives 53. The records therefore differ in content instead of repeating one
                // chunk.
                auto content = TerrainChunk(x * 24 + z);
                content.chunkIndex = BlockPosition(x, 0, z);
                ChunkRecords::Encode(content, record);
                regions.StoreChunkRecord(region, content.chunkIndex, record);
            }
        }
    }
    ~RegionFixture() { std::filesystem::remove_all(folder); }
    // Asks the disk, so SaveRegion must have run first: file_size throws when the file does not
    // exist.
    std::size_t FileBytes() const {
        return std::filesystem::file_size(folder / ("region" + region.ToString() + ".lcd"));
    }

    std::filesystem::path folder;
    RegionData regions;
    // All the fixture's chunks are filed under this one region, so a single save or load covers
    // them all.
    BlockPosition region{0, 0, 0};
};

// A record into a region table and out again: the table packs it on the way in and unpacks it
// on the way out.
void BM_StoreAndGetChunkRecord(benchmark::State& state) {
    RegionFixture fixture;
    auto content = TerrainChunk(7);
    // The fixture has already stored a chunk at this index, so the loop works on an existing entry
    // in a filled table.
    content.chunkIndex = BlockPosition(3, 0, 3);
    ChunkRecord record;
    ChunkRecords::Encode(content, record);
    ChunkRecord back;
    for (auto _ : state) {
        fixture.regions.StoreChunkRecord(fixture.region, content.chunkIndex, record);
        fixture.regions.TryGetChunkRecord(fixture.region, content.chunkIndex, back);
        benchmark::DoNotOptimize(back.data());
    }
    state.counters["flat_bytes"] = static_cast<double>(record.size() * 4);
    // Packed once more outside the loop, just to report the size, so it adds nothing to the
    // timing.
    state.counters["packed_bytes"] = static_cast<double>(PackedRecord(record).PackedBytes());
}
BENCHMARK(BM_StoreAndGetChunkRecord);

// Serialising 576 records to bytes, without the disk.
void BM_EncodeRegionFile(benchmark::State& state) {
    RegionFixture fixture;
    // Saved only to learn the file's size, which the throughput figure uses; the timed loop writes
    // to memory.
    fixture.regions.SaveRegion(fixture.region);
    const auto bytes = fixture.FileBytes();
    std::vector<ChunkRecord> records;
    for (std::int32_t x = 0; x < 24; ++x)
        for (std::int32_t z = 0; z < 24; ++z) {
            records.emplace_back();
            fixture.regions.TryGetChunkRecord(fixture.region, BlockPosition(x, 0, z), records.back());
        }
    std::vector<const ChunkRecord*> pointers;
    // Pointers are taken only after the vector is complete. Growing it could move the records and
    // leave earlier pointers dangling.
    for (const auto& r : records) pointers.push_back(&r);
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes can reuse the storage the first
        // one allocated.
        buffer.clear();
        RegionFile::Write(pointers, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeRegionFile);

// The whole write: serialise, temporary file, flush, rename.
void BM_WriteRegionFile(benchmark::State& state) {
    RegionFixture fixture;
    for (auto _ : state) fixture.regions.SaveRegion(fixture.region);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.FileBytes()));
}
BENCHMARK(BM_WriteRegionFile)->Unit(benchmark::kMillisecond);

// Reading the file back into a region table: read, check the layout, insert 576 records.
void BM_ReadRegionFile(benchmark::State& state) {
    RegionFixture fixture;
    // The fixture fills only the table, so the file has to be written before the loop can load it.
    fixture.regions.SaveRegion(fixture.region);
    for (auto _ : state) {
        fixture.regions.LoadRegion(fixture.region);
        // 576 is the fixture's 24 x 24 chunks; any other count after a load is reported as an
        // error.
        if (fixture.regions.RecordCount(fixture.region) != 576) state.SkipWithError("records lost");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.FileBytes()));
}
BENCHMARK(BM_ReadRegionFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
