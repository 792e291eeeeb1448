/*
 * Fills generated chunks with decorations, villages, structures, trees, herds and ore. Decorate
 * restarts the random stream for the chunk, runs the ground passes on the ground row, then places
 * ore through one DecorationWriter under the ledger's lock; FinishChunk applies what other chunks
 * parked for this one. The passes share that random stream and the scratch members, so the order
 * of draws decides the result and the lock keeps the passes of two chunks apart. Placements wait
 * in a queue with its own lock until Update hands them on, and the tallies in counts end up in
 * WriteReport.
 */
#include "generation/decoration/Decorator.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "generation/Biome.h"
#include "generation/BiomeManager.h"
#include "generation/decoration/DecorationWriter.h"
#include "generation/decoration/TreeGenerator.h"
#include "generation/decoration/VillageBuilder.h"
#include "generation/structures/StructureData.h"
#include "generation/terrain/TerrainGenerator.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan::Generators {
namespace {

using engine::Mathf;

std::int32_t GroundRow() {
    return WorldSettings::Instance ? WorldSettings::Instance->groundLevelChunkY : 0;
}

// A configured height of zero or less counts as unset and falls back to the top of the terrain
// shape.
std::int32_t TotalWorldHeight() {
    if (const WorldSettings* settings = WorldSettings::Instance; settings && settings->totalWorldHeight > 0)
        return settings->totalWorldHeight;
    return TerrainGenerator::Shape().TerrainTop();
}

float NextFloat(GameRandom& random) {
    return static_cast<float>(random.NextDouble());
}

// h is half the room a shrunken block leaves in its cell: scale 0.5 gives h = 0.25 and offsets
// from -0.25 to 0.25, so the block stays within its cell. The x offset is drawn before z, and
// swapping them would change existing results.
glm::vec3 RandomDecorationOffset(float scale, GameRandom& random) {
    const float h = (1.0f - scale) * 0.5f;
    const float ox = Mathf::Lerp(-h, h, NextFloat(random));
    const float oz = Mathf::Lerp(-h, h, NextFloat(random));
    return {ox, 0.0f, oz};
}

// A random local height between the lowest and the highest water block of the column; -1 when
// it holds none.
std::int32_t UnderwaterPosition(const DecorationWriter& writer, std::int32_t x, std::int32_t z,
                                GameRandom& random) {
    std::int32_t lowest = -1;
    std::int32_t highest = -1;
    for (std::int32_t y = 0; y < ChunkRegistry::chunkHeight; ++y) {
        if (writer.Get(x, y, z) != BlockType::Water) continue;
        if (lowest < 0) lowest = y;
        highest = y;
    }
    // A dry column returns before the draw and takes no random number. Otherwise the upper bound
    // is exclusive, hence the + 1: water from 3 to 7 draws 3 to 7.
    if (lowest < 0) return -1;
    return random.Next(lowest, highest + 1);
}

// Authoring errors are reported once per biome and list, not once per column.
void ReportBadLists(const Biomes::Biome& biome, const char* what) {
    // Static, so the lock and the list are shared by the threads and chunks that report. Biomes
    // are matched by address, so one biome can still report its herd and its structure lists
    // separately.
    static std::mutex lock;
    static std::vector<std::pair<const Biomes::Biome*, std::string>> reported;
    std::lock_guard guard(lock);
    for (const auto& [b, w] : reported) {
        if (b == &biome && w == what) return;
    }
    reported.emplace_back(&biome, what);
    engine::Debug::LogError(
        fmt::format("Biome {}: its {} lists differ in length or name an unknown kind; fix "
                    "biomes.json. The bad entries are skipped",
                    Biomes::BiomeTypeName(biome.type), what));
}

// k must be a valid index into decorationTypes, which is read unchecked; the parallel lists may be
// shorter and are tested here. decorationUnderwater is not among them, because PlaceDecorations
// takes a missing entry there as not underwater.
bool DecorationEntryUsable(const Biomes::Biome& biome, std::size_t k) {
    const bool ok = k < biome.decoratorSpawnCountPerChunk.size() && k < biome.minDecorationScale.size() &&
                    k < biome.maxDecorationScale.size() && k < biome.decortionScaleDistribution.size() &&
                    static_cast<std::int32_t>(biome.decorationTypes[k]) < BlockTypeCount;
    if (!ok) ReportBadLists(biome, "decoration");
    return ok;
}

// k must be a valid index into herdTypes. The kind is tested against its range because
// RequestHerds uses it to index herdTotals and herdBiomes, and kind 0 is rejected because the loop
// there starts at 1.
bool HerdEntryUsable(const Biomes::Biome& biome, std::size_t k) {
    const bool ok = k < biome.herdSpawnChance.size() && k < biome.minHerdSize.size() &&
                    k < biome.maxHerdSize.size() && biome.herdTypes[k] > 0 &&
                    biome.herdTypes[k] < Decorator::CreatureKindCount &&
                    biome.minHerdSize[k] <= biome.maxHerdSize[k];
    if (!ok) ReportBadLists(biome, "herd");
    return ok;
}

}  // namespace

void DecorationCounts::Clear() {
    trees = 0;
    decorations = 0;
    for (auto& count : oreBlocks) count = 0;
    for (auto& count : structures) count = 0;
    villages = 0;
    herdRequests = 0;
    neighbourWrites = 0;
}

// Counts won duels between r1, drawn below columns, and r2, drawn below total; r2 must be strictly
// greater. With total 3 and 256 columns, r2 = 1 wins against r1 = 0 and r2 = 2 against 0 or 1, a
// chance of 3 in 768. A total from 1 up to but not including 2 casts to 1, so r2 is 0 and the
// result is 0.
std::int32_t DuelCount(float total, std::int32_t columns, GameRandom& random) {
    std::int32_t r1 = random.Next(columns);
    std::int32_t r2 = random.Next(static_cast<std::int32_t>(total));
    if (r2 <= r1) return 0;
    std::int32_t count = 1;
    for (;;) {
        // Each win lowers the total by one columns' worth, which limits the count: 600 with 256
        // columns duels at 600, 344 and 88, so at most 3.
        total -= static_cast<float>(columns);
        if (total <= 0.0f) break;
        r1 = random.Next(columns);
        r2 = random.Next(static_cast<std::int32_t>(total));
        if (r2 <= r1) break;
        ++count;
    }
    return count;
}

void Decorator::Awake() {
    Instance = this;
    // The ore table stands for both tables: if it is already filled, trees are not loaded either,
    // and data loaded beforehand is kept.
    if (oreGenerators.empty()) LoadAuthoredData(DefaultAssetsFolder());
}

void Decorator::OnDestroy() {
    // Another Decorator may have taken over Instance since, and it must stay registered.
    if (Instance == this) Instance = nullptr;
}

std::string Decorator::DefaultAssetsFolder() {
    return std::string(KV_SOURCE_DIR) + "/assets";
}

void Decorator::LoadAuthoredData(const std::string& assetsFolder) {
    trees = TreeTable::Load(assetsFolder + "/trees.json");
    oreGenerators = OreTable::Load(assetsFolder + "/ores.json");
}

void Decorator::Update() {
    // Taken even without a handler, so the queue is emptied and does not fill up when nobody
    // listens. The handler then runs outside placementLock and may take its time without holding
    // up the decorating threads.
    std::vector<GeneratedPlacement> ready = TakePlacements();
    if (!generatedBlockPlaced) return;
    for (const GeneratedPlacement& placement : ready) generatedBlockPlaced(placement);
}

std::vector<GeneratedPlacement> Decorator::TakePlacements() {
    std::lock_guard guard(placementLock);
    std::vector<GeneratedPlacement> taken;
    // The swap empties the queue in one step, so the lock is held briefly and no placement is
    // handed out twice.
    taken.swap(placements);
    return taken;
}

void Decorator::QueuePlacement(const GeneratedPlacement& placement) {
    std::lock_guard guard(placementLock);
    // When the queue is full the newest placement is lost and the waiting ones are kept.
    // placementsDropped limits the warning to the first loss.
    if (placements.size() >= MaxWaitingPlacements) {
        if (!placementsDropped)
            engine::Debug::LogWarning(
                "Generated block handlers are not keeping up; later placements are dropped");
        placementsDropped = true;
        return;
    }
    placements.push_back(placement);
}

void Decorator::ResetWorld() {
    // Cleared before placementLock is taken. Decorate takes placementLock while it holds the
    // ledger's lock, so reaching for the ledger under placementLock would reverse that order and
    // could deadlock.
    ledger.Clear();
    std::lock_guard guard(placementLock);
    placements.clear();
}

bool Decorator::IsDecorated(const Chunk& chunk) {
    return ledger.IsDecorated(DecorationLedger::ChunkKey(chunk));
}

void Decorator::Decorate(Chunk& chunk, std::int32_t worldSeed) {
    // The passes index biomeData by x + z * width without a check, so a chunk with fewer entries
    // than columns is left undecorated, as is one without blocks.
    if (chunk.blocks.size() == 0 ||
        chunk.biomeData.size() <
            static_cast<std::size_t>(ChunkRegistry::chunkWidth * ChunkRegistry::chunkWidth))
        return;
    // Seeded from the world seed and the chunk's position, so the draws do not depend on which
    // chunks were decorated before.
    GameData::threadedRandom.SetSeed(
        GameData::ChunkSeed(worldSeed, chunk.indexX, chunk.indexY, chunk.indexZ, DecorationSeedFactor));
    const std::int32_t groundRow = GroundRow();
    const std::int32_t row = chunk.chunkIndex.y();
    // Held until after writer.Finish, since the writer uses the ledger and the neighbouring chunks
    // throughout.
    auto guard = ledger.Lock();
    // Records left by an earlier generation of this chunk (whose blocks were never stored)
    // would make its own writes lose to themselves.
    ledger.ForgetRecords(DecorationLedger::ChunkKey(chunk));
    // Only the ground row writes into other chunks: its own row and the one above keep records.
    DecorationWriter writer(chunk, ledger, row == groundRow || row == groundRow + 1);
    if (row == groundRow) DecorateGround(chunk, writer, worldSeed);
    const std::int32_t worldHeight = TotalWorldHeight();
    // Ore comes after the ground passes on the same random stream, so a change in how many numbers
    // those draw also moves the ore of that chunk.
    for (OreGenerator& generator : oreGenerators) {
        const std::int64_t placed =
            generator.GenerateInChunk(writer, chunk.indexY, ChunkRegistry::chunkWidth,
                                      ChunkRegistry::chunkHeight, worldHeight, GameData::threadedRandom);
        const auto ore = static_cast<std::size_t>(generator.ore);
        // An ore type beyond the table is still placed, just not counted.
        if (ore < counts.oreBlocks.size()) counts.oreBlocks[ore] += placed;
    }
    counts.neighbourWrites += writer.neighbourWrites;
    writer.Finish();
}

std::int64_t Decorator::FinishChunk(Chunk& chunk, bool markDecorated) {
    const std::int64_t key = DecorationLedger::ChunkKey(chunk);
    // One lock covers taking the parked writes and marking the chunk, so no other chunk's writer
    // can park a write between the two steps.
    auto guard = ledger.Lock();
    std::int64_t applied = 0;
    // A chunk without blocks leaves its parked writes in the ledger, as there is nothing to apply
    // them to.
    if (chunk.blocks.size() > 0) {
        for (const DecorationWrite& write : ledger.TakeParked(key))
            applied += ledger.Apply(chunk, key, write, true);
    }
    if (markDecorated) {
        const std::int32_t w = ChunkRegistry::chunkWidth;
        ledger.MarkDecorated(key, ChunkMaths::FloorDiv(chunk.indexX, w),
                             ChunkMaths::FloorDiv(chunk.indexY, ChunkRegistry::chunkHeight),
                             ChunkMaths::FloorDiv(chunk.indexZ, w), GroundRow());
    }
    return applied;
}

// The order is part of the result: the passes share one random stream, and Ground sees the blocks
// that earlier passes wrote. Reordering them gives a different world for the same seed.
void Decorator::DecorateGround(Chunk& chunk, DecorationWriter& writer, std::int32_t worldSeed) {
    PlaceDecorations(chunk, writer);
    if (VillageBuilder* villages = VillageBuilder::Instance;
        villages && villages->CheckIfCanSpawnVillage(chunk, worldSeed)) {
        if (villages->SpawnVillage(chunk, writer, GameData::threadedRandom)) ++counts.villages;
    }
    PlaceStructures(chunk, writer);
    PlaceTrees(chunk, writer);
    RequestHerds(chunk, writer);
}

void Decorator::PlaceDecorations(Chunk& chunk, DecorationWriter& writer) {
    GameRandom& random = GameData::threadedRandom;
    const std::int32_t w = ChunkRegistry::chunkWidth;
    const std::int32_t h = ChunkRegistry::chunkHeight;
    // A count of 20 in a biome covering 128 of 256 columns adds 128 * 20 / 256 = 10 to the total.
    const auto columns = static_cast<float>(w * w);
    decorationTotals.fill(0.0f);
    decorationTypeOrder.clear();
    for (const Biomes::Biome* biome : chunk.biomeData) {
        if (biome == nullptr) continue;
        for (std::size_t k = 0; k < biome->decorationTypes.size(); ++k) {
            if (!DecorationEntryUsable(*biome, k)) continue;
            const BlockType type = biome->decorationTypes[k];
            const auto t = static_cast<std::size_t>(type);
            // Types are handled in the order the columns first name them, which is the same each
            // time for the same biome data. The first biome to name a type also decides whether it
            // is placed underwater in this chunk.
            if (std::find(decorationTypeOrder.begin(), decorationTypeOrder.end(), type) ==
                decorationTypeOrder.end()) {
                decorationTypeOrder.push_back(type);
                underwaterByType[t] =
                    k < biome->decorationUnderwater.size() && biome->decorationUnderwater[k];
            }
            // Authored per chunk: each column adds its share.
            decorationTotals[t] += biome->decoratorSpawnCountPerChunk[k] / columns;
        }
    }
    for (const BlockType type : decorationTypeOrder) {
        const auto t = static_cast<std::size_t>(type);
        const bool underwater = underwaterByType[t];
        // A fraction rounds up: a total of 2.5 makes three attempts. The total is a limit on
        // attempts and not a promise, since a rejected position is not tried again.
        for (std::int32_t attempt = 0; static_cast<float>(attempt) < decorationTotals[t]; ++attempt) {
            const std::int32_t x = random.Next(w);
            const std::int32_t z = random.Next(w);
            const Biomes::Biome* biome = chunk.biomeData[static_cast<std::size_t>(x + z * w)];
            if (biome == nullptr) continue;
            // The column hit may belong to another biome than those that added to the total, so it
            // is asked for its own entry, and the scales below come from that entry.
            const std::int32_t o = biome->CanSpawnDecoration(type);
            if (o < 0 || !DecorationEntryUsable(*biome, static_cast<std::size_t>(o))) continue;
            std::int32_t a = -1;
            if (underwater) {
                a = UnderwaterPosition(writer, x, z, random);
            } else {
                const std::int32_t ground = writer.Ground(x, z);
                // From world height to the local row above the ground: ground 70 in a chunk at
                // indexY 64 gives 7. Ground in the top row gives a row just beyond the chunk,
                // which SetDecoration passes on to the chunk above.
                a = ground < 0 ? -1 : ground + 1 - chunk.indexY;
            }
            if (a < 0) continue;
            // For underwater types the height was drawn anywhere in the water, so this keeps just
            // the draws that land directly on the biome's grass block. At a = 0 the row below is
            // outside the chunk and reads as Uncalculated.
            if (writer.Get(x, a - 1, z) != biome->grassBlock) continue;
            const auto k = static_cast<std::size_t>(o);
            // The curve turns an even draw into a blend between the smallest and the largest
            // scale.
            const float c = biome->decortionScaleDistribution[k].Evaluate(NextFloat(random));
            const float s = Mathf::Lerp(biome->minDecorationScale[k], biome->maxDecorationScale[k], c);
            // Drawn whatever the target, so the draws never depend on which chunks are loaded.
            const glm::vec3 offset = s != 1.0f ? RandomDecorationOffset(s, random) : glm::vec3(0.0f);
            const glm::vec4 offsetAndScale(offset, s);
            if (underwater) {
                // The decoration lives inside the water block.
                if (a >= h) continue;
                const auto index = static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, a, z));
                // The block itself stays water and the decoration's type is stored negated as its
                // state, so type 30 becomes -30. This goes straight into the chunk, without the
                // ledger's precedence.
                chunk.blockState.Set(index, -static_cast<std::int32_t>(type));
                chunk.blockDirections.Set(index, FaceDirection::Front);
                chunk.offsetsAndScale.Set(index, offsetAndScale);
            } else {
                writer.SetDecoration(x, a, z, type, offsetAndScale);
            }
            ++counts.decorations;
            const Block& definition = BlockDatabase::Definition(type);
            if (static_cast<std::int32_t>(definition.eventType) >= 2) {
                // Only queued here, with a world position, because the handler is called later
                // from Update and knows nothing of this chunk's local coordinates.
                QueuePlacement({type, BlockPosition(chunk.indexX + x, chunk.indexY + a, chunk.indexZ + z)});
            }
        }
    }
}

// Parses a biome's structure names once and caches them by the biome's address, so an unknown name
// is logged once and later changes to structureTypes are not seen. An unknown name stays in the
// list as None, which keeps the indices in step with the biome's parallel chance and height lists.
const std::vector<StructureKind>& Decorator::StructureKindsOf(const Biomes::Biome& biome) {
    auto [entry, fresh] = structureKinds.try_emplace(&biome);
    if (!fresh) return entry->second;
    for (const std::string& name : biome.structureTypes) {
        const auto kind = ParseStructureKind(name);
        if (!kind || *kind == StructureKind::None) {
            engine::Debug::LogError(
                fmt::format("Biome {}: unknown structure type '{}' in biomes.json; it is never placed",
                            Biomes::BiomeTypeName(biome.type), name));
        }
        entry->second.push_back(kind.value_or(StructureKind::None));
    }
    return entry->second;
}

void Decorator::PlaceStructures(Chunk& chunk, DecorationWriter& writer) {
    GameRandom& random = GameData::threadedRandom;
    const std::int32_t w = ChunkRegistry::chunkWidth;
    structureTotals.fill(0.0f);
    for (auto& list : structureBiomes) list.clear();
    for (const Biomes::Biome* biome : chunk.biomeData) {
        if (biome == nullptr) continue;
        const std::vector<StructureKind>& kinds = StructureKindsOf(*biome);
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (kinds[k] == StructureKind::None) continue;
            if (k >= biome->structureSpawnChance.size() || k >= biome->minStructureSpawnHeight.size() ||
                k >= biome->maxStructureSpawnHeight.size()) {
                ReportBadLists(*biome, "structure");
                continue;
            }
            const auto slot = static_cast<std::size_t>(kinds[k]);
            // Summed without dividing by the columns, because DuelCount compares against the
            // column count itself: a chance of 2 in 256 columns gives 512 and at most two
            // structures.
            structureTotals[slot] += biome->structureSpawnChance[k];
            // Added once per column, so the pick below favours a biome in proportion to the
            // columns it covers.
            structureBiomes[slot].push_back(biome);
        }
    }
    const StructureData* structures = StructureData::Instance;
    for (std::int32_t kind = 1; kind < StructureKindCount; ++kind) {
        const auto slot = static_cast<std::size_t>(kind);
        const std::int32_t count = DuelCount(structureTotals[slot], w * w, random);
        for (std::int32_t n = 0; n < count && !structureBiomes[slot].empty(); ++n) {
            const std::int32_t x = random.Next(w);
            const std::int32_t z = random.Next(w);
            // Drawn from the list and not looked up at x, z, so the height limits can come from a
            // different biome than the one in that column.
            const Biomes::Biome& biome = *structureBiomes[slot][static_cast<std::size_t>(
                random.Next(static_cast<std::int32_t>(structureBiomes[slot].size())))];
            const std::vector<StructureKind>& kinds = StructureKindsOf(biome);
            // The search ends at a match, since a biome is listed under a kind only if it has that
            // kind. The first match is at or before an index whose list lengths were checked, so
            // the lookups below stay in range.
            std::size_t k = 0;
            while (k < kinds.size() && kinds[k] != static_cast<StructureKind>(kind)) ++k;
            const std::int32_t min = biome.minStructureSpawnHeight[k];
            std::int32_t height = 0;
            // A negative minimum means standing on the ground. Otherwise the local height is drawn
            // with an exclusive upper bound: 10 and 20 give 10 to 19.
            if (min < 0) {
                const std::int32_t ground = writer.Ground(x, z);
                height = ground < 0 ? -1 : ground + 1 - chunk.indexY;
                if (height < 0) continue;
            } else {
                height = min + random.Next(biome.maxStructureSpawnHeight[k] - min);
            }
            // Without structure data nothing is placed, but the position draws above were still
            // made, so the trees and herds that follow draw the same numbers.
            if (structures != nullptr && structures->PlaceStructure(static_cast<StructureKind>(kind), writer,
                                                                    BlockPosition(x, height, z)) > 0)
                ++counts.structures[slot];
        }
    }
}

void Decorator::PlaceTrees(Chunk& chunk, DecorationWriter& writer) {
    GameRandom& random = GameData::threadedRandom;
    const std::int32_t w = ChunkRegistry::chunkWidth;
    float total = 0.0f;
    for (const Biomes::Biome* biome : chunk.biomeData) {
        if (biome != nullptr) total += biome->treesPerChunk;
    }
    // Authored per chunk: the mean over the columns, not their sum.
    total /= static_cast<float>(w * w);
    // Returns before the first draw, so a chunk whose biomes have no trees leaves the random
    // stream where it was.
    if (total <= 0.0f) return;
    // Rounded up, so a mean of 0.3 still makes one attempt and 2.2 makes three.
    const auto attempts = static_cast<std::int32_t>(std::ceil(total));
    const std::shared_ptr<const SimplexNoise> noise = TerrainGenerator::Noise();
    const NoiseData settings =
        BiomeManager::Instance ? BiomeManager::Instance->terrainHeightNoise : NoiseData{};
    const std::int32_t seaLevel = TerrainGenerator::Shape().seaLevel;
    for (std::int32_t attempt = 0; attempt < attempts; ++attempt) {
        const std::int32_t x = random.Next(w);
        const std::int32_t z = random.Next(w);
        const Biomes::Biome* biome = chunk.biomeData[static_cast<std::size_t>(x + z * w)];
        const std::int32_t ground = writer.Ground(x, z);
        if (biome == nullptr || ground < 0) continue;
        // Sampled at world coordinates, so tree sizes follow on across chunk borders. It takes
        // nothing from the random stream.
        const float blend = TreeGenerator::SizeBlend(*noise, settings, chunk.indexX + x, chunk.indexZ + z);
        // Receives the row above the ground twice, local for writing and in world height: ground
        // 70 at indexY 64 gives 7 and 71.
        if (TreeGenerator::GenerateForBiome(x, ground + 1 - chunk.indexY, z, ground + 1, writer, *biome,
                                            trees, seaLevel, random, blend))
            ++counts.trees;
    }
}

void Decorator::RequestHerds(Chunk& chunk, DecorationWriter& writer) {
    GameRandom& random = GameData::threadedRandom;
    const std::int32_t w = ChunkRegistry::chunkWidth;
    herdTotals.fill(0.0f);
    for (auto& list : herdBiomes) list.clear();
    for (const Biomes::Biome* biome : chunk.biomeData) {
        if (biome == nullptr) continue;
        for (std::size_t k = 0; k < biome->herdTypes.size(); ++k) {
            if (!HerdEntryUsable(*biome, k)) continue;
            const auto kind = static_cast<std::size_t>(biome->herdTypes[k]);
            // Summed over the columns for DuelCount, as with structures, with the biome listed
            // once per column to weight the later pick.
            herdTotals[kind] += biome->herdSpawnChance[k];
            herdBiomes[kind].push_back(biome);
        }
    }
    for (std::int32_t kind = 1; kind < CreatureKindCount; ++kind) {
        const auto slot = static_cast<std::size_t>(kind);
        const std::int32_t count = DuelCount(herdTotals[slot], w * w, random);
        for (std::int32_t n = 0; n < count && !herdBiomes[slot].empty(); ++n) {
            const std::int32_t x = random.Next(w);
            const std::int32_t z = random.Next(w);
            const std::int32_t ground = writer.Ground(x, z);
            const std::int32_t y = ground < 0 ? -1 : ground + 1 - chunk.indexY;
            // Rejected before the biome and the size are drawn, so a column without ground uses
            // just the two position draws.
            if (y < 0) continue;
            const Biomes::Biome& biome = *herdBiomes[slot][static_cast<std::size_t>(
                random.Next(static_cast<std::int32_t>(herdBiomes[slot].size())))];
            std::size_t k = 0;
            while (k < biome.herdTypes.size() && biome.herdTypes[k] != kind) ++k;
            const std::int32_t size =
                biome.minHerdSize[k] + random.Next(biome.maxHerdSize[k] - biome.minHerdSize[k]);
            ++counts.herdRequests;
            // Nothing is spawned here. The handler is called at once, on the decorating thread
            // with the ledger's lock held, unlike placements, which wait for Update. The size is
            // drawn and the request counted even without a handler, so the random stream does not
            // depend on one being set.
            if (herdRequested) herdRequested({chunk.chunkIndex, chunk.regionIndex, x, y, z, kind, size});
        }
    }
}

void Decorator::WriteReport(nlohmann::json& report) const {
    nlohmann::json ores = nlohmann::json::object();
    // Totals are kept per ore type, so two generators of the same ore share one entry that holds
    // their sum.
    for (const OreGenerator& generator : oreGenerators) {
        const auto ore = static_cast<std::size_t>(generator.ore);
        if (ore < counts.oreBlocks.size())
            ores[std::string(BlockTypeName(generator.ore))] = counts.oreBlocks[ore].load();
    }
    nlohmann::json structures = nlohmann::json::object();
    // Starts at 1 like the loop in PlaceStructures, so slot 0 is left out, while kinds that were
    // not placed are listed with zero.
    for (std::size_t kind = 1; kind < counts.structures.size(); ++kind)
        structures[std::string(StructureKindName(static_cast<StructureKind>(kind)))] =
            counts.structures[kind].load();
    report["decoration"] = {{"trees", counts.trees.load()},
                            {"decorations", counts.decorations.load()},
                            {"oreBlocks", ores},
                            {"structures", structures},
                            {"villages", counts.villages.load()},
                            {"herdRequests", counts.herdRequests.load()},
                            {"neighbourWrites", counts.neighbourWrites.load()}};
}

}  // namespace Kestrovan::Generators
