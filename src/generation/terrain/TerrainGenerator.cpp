/*
 * Runs the terrain step for whole chunks, giving each thread its own TerrainBuilder and block
 * buffer. Shape, noise and seed live in one configuration behind a mutex; callers copy out what
 * they need and do the long work without the lock. GenerateChunk fills the biomes, shapes the
 * blocks in the thread's buffer, copies them into the chunk, reports it and then has it decorated.
 * ShapedGround and RestoreBiomeData go through the same builder for heights or column data alone
 * and leave blocks untouched.
 */
#include "generation/terrain/TerrainGenerator.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "generation/BiomeManager.h"
#include "generation/caves/CaveMap.h"
#include "generation/decoration/Decorator.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan {

namespace {

// ResetNoise replaces noise and seed under one lock, so they always belong together. The noise is
// const and shared, so a thread still working with the old one keeps it alive after a reset.
struct GeneratorConfig {
    std::mutex lock;
    TerrainShape shape;                                   // guarded by lock
    std::shared_ptr<const SimplexNoise> noise;            // guarded by lock
    std::int32_t worldSeed = GameData::DefaultWorldSeed;  // guarded by lock
};

// Built on first use, which C++ makes thread-safe, so it does not depend on the initialisation
// order of other globals. Callers must hold the lock while they touch the fields.
GeneratorConfig& Config() {
    static GeneratorConfig config;
    return config;
}

// Has to compare every field of TerrainShape. If a new field were left out, threads would keep
// builders made with its old value.
bool SameShape(const TerrainShape& a, const TerrainShape& b) {
    return a.chunkWidth == b.chunkWidth && a.chunkHeight == b.chunkHeight && a.seaLevel == b.seaLevel &&
           a.maxTerrainHeight == b.maxTerrainHeight && a.maxBedrockLevel == b.maxBedrockLevel &&
           a.smoothingPasses == b.smoothingPasses && a.smoothingSize == b.smoothingSize;
}

// The calling thread's builder, remade when the world's sizes change.
TerrainBuilder& BuilderFor(const TerrainShape& shape) {
    // Compared with the sizes asked for: the builder may have replaced unusable ones.
    thread_local TerrainShape requested;
    thread_local std::unique_ptr<TerrainBuilder> builder;
    if (!builder || !SameShape(requested, shape)) {
        // Destroys the thread's previous builder, so a reference from an earlier call must not be
        // used after a call with another shape. The new builder starts with null biomes and has to
        // be filled first.
        builder = std::make_unique<TerrainBuilder>(shape);
        requested = shape;
    }
    return *builder;
}

// The calling thread's buffer the chunk is shaped in before it is copied into the chunk.
std::vector<BlockType>& BlockBuffer(std::size_t size) {
    thread_local std::vector<BlockType> blocks;
    // Blocks of the thread's previous chunk stay in the buffer until FillBlocks overwrites them,
    // which it does for every cell when the buffer holds BlockCount() entries.
    blocks.resize(size);
    return blocks;
}

// The fill starts at indexX - s, indexZ - s, because the first padded entry is the corner of the
// border and not the chunk's own corner. `name` is used only in the message.
void FillPaddedBiomes(TerrainBuilder& builder, std::int32_t indexX, std::int32_t indexZ,
                      const std::string& name) {
    const std::int32_t s = builder.Shape().smoothingSize;
    const BiomeManager* manager = BiomeManager::Instance;
    if (manager == nullptr || !manager->biomeMap) {
        engine::Debug::LogError(
            fmt::format("No biome manager while generating chunk {}: using a default biome", name));
        // The builder still holds the previous position's biomes. Null makes ComputeHeights put
        // its fallback biome in each column.
        for (auto& biome : builder.PaddedBiomes()) biome = nullptr;
        for (auto& flag : builder.PaddedAlternateHeight()) flag = false;
        return;
    }
    manager->biomeMap->FillBiomeData(builder.PaddedBiomes(), builder.PaddedRainfall(),
                                     builder.PaddedTemperature(), builder.PaddedAlternateHeight(), indexX - s,
                                     indexZ - s, builder.Shape().PaddedWidth());
}

void FillPaddedBiomes(TerrainBuilder& builder, const Chunk& chunk) {
    FillPaddedBiomes(builder, chunk.indexX, chunk.indexZ, chunk.ToString());
}

// The chunk's per-column arrays.
void StoreColumnData(Chunk& chunk, const TerrainBuilder& builder) {
    const auto columns = static_cast<std::size_t>(builder.Shape().chunkWidth * builder.Shape().chunkWidth);
    std::vector<Biomes::Biome*> biomes(columns, nullptr);
    std::vector<std::int32_t> temperature(columns, 0);
    std::vector<std::int32_t> rainfall(columns, 0);
    builder.CopyColumnData(biomes, temperature, rainfall);
    chunk.biomeData = std::move(biomes);
    chunk.temperatureData = std::move(temperature);
    chunk.rainfallData = std::move(rainfall);
}

}  // namespace

void TerrainGenerator::Initialise(std::int32_t worldSeed) {
    TerrainShape shape;
    shape.chunkWidth = ChunkRegistry::chunkWidth;
    shape.chunkHeight = ChunkRegistry::chunkHeight;
    // Without world settings the defaults of TerrainShape stay in place for everything but the
    // chunk sizes.
    if (const WorldSettings* world = WorldSettings::Instance) {
        shape.seaLevel = world->seaLevel;
        shape.maxTerrainHeight = world->maxTerrainHeight;
        shape.maxBedrockLevel = world->maxBedrockLevel;
        shape.smoothingPasses = world->smoothingPasses;
        shape.smoothingSize = world->smoothingSize;
    }
    {
        // This scope releases the lock before ResetNoise takes it again; std::mutex is not
        // recursive, so calling it with the lock held would deadlock.
        GeneratorConfig& config = Config();
        std::lock_guard guard(config.lock);
        config.shape = shape;
    }
    ResetNoise(worldSeed);
}

void TerrainGenerator::ResetNoise(std::int32_t worldSeed) {
    // Built before taking the lock, so other threads do not wait for the construction.
    auto noise = std::make_shared<const SimplexNoise>(worldSeed);
    GeneratorConfig& config = Config();
    std::lock_guard guard(config.lock);
    config.noise = std::move(noise);
    config.worldSeed = worldSeed;
}

std::int32_t TerrainGenerator::WorldSeed() {
    GeneratorConfig& config = Config();
    std::lock_guard guard(config.lock);
    return config.worldSeed;
}

std::shared_ptr<const SimplexNoise> TerrainGenerator::Noise() {
    GeneratorConfig& config = Config();
    std::lock_guard guard(config.lock);
    // Covers a call before Initialise or ResetNoise by building the noise from the current seed.
    // Doing it under the lock keeps two threads from each building their own.
    if (!config.noise) config.noise = std::make_shared<const SimplexNoise>(config.worldSeed);
    return config.noise;
}

TerrainShape TerrainGenerator::Shape() {
    GeneratorConfig& config = Config();
    std::lock_guard guard(config.lock);
    return config.shape;
}

// `filled` runs once the blocks, column data and height are in the chunk but before decoration.
// The early returns skip both the callback and the decorator.
void TerrainGenerator::GenerateChunk(Chunk& chunk, const std::function<void(const Chunk&)>& filled) {
    const TerrainShape shape = Shape();
    // Wholly above the terrain: nothing to shape (the pipeline does not even ask).
    if (chunk.indexY >= shape.TerrainTop()) return;
    // Noise and seed from one reading, so a chunk never mixes two worlds.
    std::shared_ptr<const SimplexNoise> noise;
    std::int32_t worldSeed = 0;
    {
        GeneratorConfig& config = Config();
        std::lock_guard guard(config.lock);
        // The same late creation as in Noise(), which cannot be called here because it would lock
        // the mutex a second time.
        if (!config.noise) config.noise = std::make_shared<const SimplexNoise>(config.worldSeed);
        noise = config.noise;
        worldSeed = config.worldSeed;
    }
    TerrainBuilder& builder = BuilderFor(shape);
    // Tested before anything is written, because the copy loop below sets BlockCount() entries of
    // the chunk.
    if (chunk.blocks.size() < builder.BlockCount()) {
        engine::Debug::LogError(fmt::format("Chunk {} holds {} blocks, terrain needs {}; not generated",
                                            chunk.ToString(), chunk.blocks.size(), builder.BlockCount()));
        return;
    }
    // Has to come before Generate, which reads biomes and alternate-height flags from the builder.
    FillPaddedBiomes(builder, chunk);

    // Held until the function ends, because ChunkCaves carries only a raw pointer to the mask. A
    // null mask is logged here and then simply means no caves to the builder.
    const std::shared_ptr<const CaveMask> mask = CaveMap::GetMask(chunk.regionIndex);
    if (!mask) {
        engine::Debug::LogError(
            fmt::format("No cave mask for region: {}; chunk {} is generated without caves",
                        chunk.regionIndex.ToString(), chunk.ToString()));
    }
    const ChunkCaves caves{mask.get(), chunk.xIndexWithinRegion, chunk.zIndexWithinRegion};
    const NoiseData settings =
        BiomeManager::Instance ? BiomeManager::Instance->terrainHeightNoise : NoiseData{};

    std::vector<BlockType>& blocks = BlockBuffer(builder.BlockCount());
    // One generator serves the whole chunk. Its start depends on the seed and the chunk's corner,
    // so the thread and the order in which chunks are made do not affect the terrain draws.
    engine::Random random = TerrainBuilder::ChunkRandom(worldSeed, chunk.indexX, chunk.indexY, chunk.indexZ);
    const std::int32_t maxBlockHeight =
        builder.Generate(blocks, chunk.indexX, chunk.indexY, chunk.indexZ, *noise, settings, caves, random);
    // The worker's generator goes on from where the terrain left it, as if the terrain had drawn
    // from it directly (the decoration after it reseeds it anyway).
    static_cast<engine::Random&>(GameData::threadedRandom) = random;
    // Comes after Generate, so columns without a biome already carry the builder's fallback.
    StoreColumnData(chunk, builder);
    // Plain writes: the chunk is not generated yet, so nothing else reads its blocks.
    for (std::size_t i = 0; i < blocks.size(); ++i) chunk.blocks.Set(i, blocks[i]);
    // Raise only: stray blocks replayed before generation may already stand higher.
    chunk.MaxBlockHeight(maxBlockHeight);
    // The test is needed because calling an empty std::function throws.
    if (filled) filled(chunk);
    // Gets the seed read at the start, so terrain and decoration agree even if ResetNoise ran in
    // between.
    if (Generators::Decorator* decorator = Generators::Decorator::Instance)
        decorator->Decorate(chunk, worldSeed);
}

// Gives the height of the topmost ground or water block of each column, stored at x + z * w,
// without needing a chunk. Caves and decoration are not taken into account. The thread's builder
// is refilled for this position on the way.
std::vector<std::int32_t> TerrainGenerator::ShapedGround(std::int32_t indexX, std::int32_t indexZ) {
    const TerrainShape shape = Shape();
    TerrainBuilder& builder = BuilderFor(shape);
    FillPaddedBiomes(builder, indexX, indexZ, fmt::format("at {},{}", indexX, indexZ));
    const NoiseData settings =
        BiomeManager::Instance ? BiomeManager::Instance->terrainHeightNoise : NoiseData{};
    // The temporary pointer from Noise() lives until the call ends, so a reset meanwhile cannot
    // free the noise in use.
    builder.ComputeHeights(indexX, indexZ, *Noise(), settings);
    for (std::int32_t pass = 0; pass < builder.Shape().smoothingPasses; ++pass) builder.SmoothHeights();
    // Sizes come from the builder and not from `shape`, because the builder may have replaced
    // unusable ones and its arrays follow its own.
    const std::int32_t w = builder.Shape().chunkWidth;
    const std::int32_t p = builder.Shape().PaddedWidth();
    const std::int32_t s = builder.Shape().smoothingSize;
    std::vector<std::int32_t> ground(static_cast<std::size_t>(w * w));
    const std::span<const double> heights = std::as_const(builder).Heights();
    for (std::int32_t z = 0; z < w; ++z) {
        for (std::int32_t x = 0; x < w; ++x) {
            const double g = heights[static_cast<std::size_t>((z + s) * p + (x + s))];
            // Blocks fill every height below g; water fills up to the sea.
            const auto top = static_cast<std::int32_t>(std::ceil(g)) - 1;
            // A height of 90.3 gives 90 and exactly 90.0 gives 89. With a sea level of 86, a
            // height of 80.5 gives 85, the top water block.
            ground[static_cast<std::size_t>(x + z * w)] = std::max(top, builder.Shape().seaLevel - 1);
        }
    }
    return ground;
}

// Refills the chunk's biome, temperature and rainfall arrays without computing heights. The
// fallback biome is set only by ComputeHeights, so a column the fill leaves null is stored as null
// here.
void TerrainGenerator::RestoreBiomeData(Chunk& chunk) {
    TerrainBuilder& builder = BuilderFor(Shape());
    FillPaddedBiomes(builder, chunk);
    StoreColumnData(chunk, builder);
}

}  // namespace Kestrovan
