// Decoration cost per chunk: the whole decoration of one 16 x 128 x 16 ground chunk of Plains
// or Forest terrain (decorations, trees, herd draws, ore veins) on one core. Compare with
// BM_ChunkTerrainWithCaves of bench_meshing, run on the same machine. Also one structure placed
// into a chunk, and reading all nine packed structure files.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchTerrain.h"
#include "BuildPaths.h"
#include "blocks/BlockDatabase.h"
#include "generation/Biome.h"
#include "generation/BiomeDataLoader.h"
#include "generation/SimplexNoise.h"
#include "generation/caves/CaveRegionBuilder.h"
#include "generation/decoration/DecorationWriter.h"
#include "generation/decoration/Decorator.h"
#include "generation/decoration/VillageBuilder.h"
#include "generation/structures/StructureData.h"
#include "generation/terrain/TerrainBuilder.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace {

using namespace Kestrovan;
using KestrovanBench::HeightNoise;
using KestrovanBench::Seed;

// Holds what the decoration benchmarks share: the block database, biomes, decorator, cave mask and
// terrain builder. Fill makes a fresh undecorated chunk from them, which the benchmarks then
// decorate.
struct DecorationBench {
    DecorationBench() {
        // The benchmarks create their chunks only after calling Bench, so these sizes are already
        // in force when a chunk is initialised.
        ChunkRegistry::SetSizes(16, 128, 8);
        database.LoadDefault();
        BlockDatabase::Instance = &database;
        biomes = Biomes::BiomeDataLoader::LoadBiomes(std::string(KV_SOURCE_DIR) + "/assets/biomes.json");
        decorator.LoadAuthoredData(Generators::Decorator::DefaultAssetsFolder());
        Generators::Decorator::Instance = &decorator;
        mask = CaveRegionBuilder(CaveSettings{}, CaveWorldShape{}, Seed).Build(BlockPosition(0, 0, 0));
    }

    // Fills the chunk at (cx, cz) of region 0 with the biome's terrain and caves.
    void Fill(Chunk& chunk, Biomes::Biome& biome, std::int32_t cx, std::int32_t cz) {
        chunk.Initialise();
        // The position is written field by field instead of through Place. In region 0 the world
        // and region coordinates are equal: chunk (3, 2) gets x = 48 and z = 32 in both.
        chunk.chunkIndex = BlockPosition(cx, 0, cz);
        chunk.indexX = cx * 16;
        chunk.indexY = 0;
        chunk.indexZ = cz * 16;
        chunk.xIndexWithinRegion = cx * 16;
        chunk.zIndexWithinRegion = cz * 16;
        // The biome is needed twice: the chunk keeps it for its own 256 columns, and the builder
        // reads it from a padded array that it owns.
        chunk.biomeData.assign(16 * 16, &biome);
        for (auto& column : builder.PaddedBiomes()) column = &biome;
        // Seeded from the world seed and the chunk's position, so the same chunk gets the same
        // random draws in each run.
        engine::Random random = TerrainBuilder::ChunkRandom(Seed, chunk.indexX, 0, chunk.indexZ);
        builder.Generate(blocks, chunk.indexX, 0, chunk.indexZ, noise, HeightNoise(),
                         ChunkCaves{mask.get(), chunk.indexX, chunk.indexZ}, random);
        // The builder writes into a reusable plain array, which is then copied cell by cell into
        // the chunk's own storage.
        for (std::size_t i = 0; i < blocks.size(); ++i) chunk.blocks.Set(i, blocks[i]);
    }

    BlockDatabase database;
    std::vector<Biomes::Biome> biomes;
    Generators::Decorator decorator;
    std::unique_ptr<CaveMask> mask;
    TerrainBuilder builder{TerrainShape{}};
    const SimplexNoise noise{Seed};
    // Its size comes from the builder, so it must stay declared after it.
    std::vector<BlockType> blocks = std::vector<BlockType>(builder.BlockCount());
};

DecorationBench& Bench() {
    static DecorationBench bench;
    return bench;
}

void DecorateChunks(benchmark::State& state, Biomes::BiomeType type) {
    DecorationBench& bench = Bench();
    // The enum value serves as the index, so this relies on the loaded biomes being in the order
    // of BiomeType.
    Biomes::Biome& biome = bench.biomes[static_cast<std::size_t>(type)];
    Chunk chunk;
    std::int32_t n = 0;
    std::int64_t trees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Walks a 24 x 24 square of chunks row by row: n = 25 gives (1, 1), and the first chunk
        // returns after 576 iterations. The figure thus averages over many terrains instead of
        // one.
        bench.Fill(chunk, biome, n % 24, (n / 24) % 24);
        ++n;
        // What reaches neighbours would pile up across iterations.
        bench.decorator.Ledger().Clear();
        // The tree counter keeps growing for the life of the shared decorator, so each iteration
        // adds only its difference.
        const std::int64_t before = bench.decorator.Counts().trees.load();
        state.ResumeTiming();
        bench.decorator.Decorate(chunk, GameData::DefaultWorldSeed);
        trees += bench.decorator.Counts().trees.load() - before;
    }
    state.counters["treesPerChunk"] = static_cast<double>(trees) / static_cast<double>(n);
}

void BM_DecorateChunk_Plains(benchmark::State& state) {
    DecorateChunks(state, Biomes::BiomeType::Plains);
}
void BM_DecorateChunk_Forest(benchmark::State& state) {
    DecorateChunks(state, Biomes::BiomeType::Forest);
}
BENCHMARK(BM_DecorateChunk_Plains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecorateChunk_Forest)->Unit(benchmark::kMillisecond);

// A Plains chunk that holds a village: its decoration with the village built in (centre, paths,
// buildings, farms), as the decoration does for a planned chunk.
void BM_DecorateVillageChunk(benchmark::State& state) {
    DecorationBench& bench = Bench();
    // Local to this benchmark, so the instance pointer set below is cleared again at the end,
    // before the object goes away.
    StructureData structures;
    structures.Load(StructureData::DefaultFolder());
    StructureData::Instance = &structures;
    Generators::VillageBuilder villages;
    villages.settings =
        Generators::VillageSettings::Load(std::string(KV_SOURCE_DIR) + "/assets/villages.json");
    Biomes::Biome& biome = bench.biomes[static_cast<std::size_t>(Biomes::BiomeType::Plains)];
    Chunk chunk;
    std::int32_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Fill(chunk, biome, n % 24, (n / 24) % 24);
        ++n;
        bench.decorator.Ledger().Clear();
        state.ResumeTiming();
        bench.decorator.Decorate(chunk, GameData::DefaultWorldSeed);
        // Taken after Decorate has returned and held while the village is written. The guard is
        // declared before the writer, so it is released only after the writer is gone.
        auto guard = bench.decorator.Ledger().Lock();
        Generators::DecorationWriter writer(chunk, bench.decorator.Ledger(), true);
        // The generator is not reseeded here, so its draws carry on from one iteration to the next
        // and the villages can differ.
        villages.SpawnVillage(chunk, writer, GameData::threadedRandom);
    }
    StructureData::Instance = nullptr;
}
BENCHMARK(BM_DecorateVillageChunk)->Unit(benchmark::kMillisecond);

// The biggest authored structure (the hut) stamped into a chunk.
void BM_PlaceStructure(benchmark::State& state) {
    DecorationBench& bench = Bench();
    StructureData structures;
    structures.Load(StructureData::DefaultFolder());
    Chunk chunk;
    // The terrain is filled once, outside the loop: each iteration stamps the hut at the same
    // position, over the one before.
    bench.Fill(chunk, bench.biomes[static_cast<std::size_t>(Biomes::BiomeType::Plains)], 3, 3);
    std::int64_t cells = 0;
    for (auto _ : state) {
        auto guard = bench.decorator.Ledger().Lock();
        Generators::DecorationWriter writer(chunk, bench.decorator.Ledger(), true);
        cells += structures.PlaceStructure(StructureKind::WeirdHutFront, writer, BlockPosition(8, 90, 8));
    }
    // The sum covers all iterations, so dividing gives the cells of one placement.
    state.counters["cells"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
    // The ledger belongs to the shared bench, so anything the hut left there must not reach a
    // later benchmark.
    bench.decorator.Ledger().Clear();
}
BENCHMARK(BM_PlaceStructure)->Unit(benchmark::kMicrosecond);

void BM_LoadAllStructures(benchmark::State& state) {
    // Called only for its side effect: the sizes and the block database are set up before the
    // timed loop.
    Bench();
    StructureData structures;
    // The same object is loaded again each time, so from the second iteration on it already holds
    // the structures.
    for (auto _ : state) structures.Load(StructureData::DefaultFolder());
}
BENCHMARK(BM_LoadAllStructures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
