/*
 * Turns structure resources into lists of cells at start and writes those lists into a canvas on
 * request. Load empties all tables and then caches kind after kind; a kind that fails keeps floor
 * length 0, which HasData reads as absent. PlaceStructure works from the cached cells alone and
 * touches no file.
 */
#include "generation/structures/StructureData.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "BuildPaths.h"
#include "engine/core/Debug.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// Shuts out None and Last as well as numbers beyond them, so a kind that passes is a valid index
// into the per-kind arrays.
bool InRange(StructureKind kind) {
    return static_cast<int>(kind) > 0 && static_cast<int>(kind) < StructureKindCount;
}

}  // namespace

void StructureData::Awake() {
    Instance = this;
    Load(DefaultFolder());
}

void StructureData::OnDestroy() {
    // A newer instance may have taken the slot, and it must stay registered.
    if (Instance == this) Instance = nullptr;
}

std::string StructureData::DefaultFolder() {
    return std::string(KV_BUILD_DIR) + "/Structures";
}

void StructureData::Load(const std::string& from) {
    folder = from;
    // Cleared before reading, because CacheStructure appends to cells and returns early on
    // failure; old entries would otherwise survive a reload.
    floorLengths.fill(0);
    for (auto& list : structureLists) list.clear();
    for (auto& list : directionRuns) list.clear();
    for (auto& list : cells) list.clear();
    for (int kind = 1; kind < StructureKindCount; ++kind) CacheStructure(static_cast<StructureKind>(kind));
}

bool StructureData::ReadStructureData(StructureKind kind, std::vector<std::int32_t>& list,
                                      std::int32_t& floorLength) const {
    const std::string path = folder + "/" + std::string(StructureKindName(kind));
    std::ifstream file(path, std::ios::binary);
    if (!InRange(kind) || !file) {
        engine::Debug::LogError("no structure data to load!");
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    std::string error;
    // The chunk size is the limit for the floor length and for the number of cells the runs may
    // cover.
    const auto resource =
        StructureFile::Decode(bytes, ChunkRegistry::chunkWidth, ChunkRegistry::chunkHeight, error);
    if (!resource) {
        engine::Debug::LogError(
            fmt::format("Structure data for {} rejected ({}): {}", StructureKindName(kind), path, error));
        return false;
    }
    list = resource->list;
    floorLength = resource->floorLength;
    return true;
}

void StructureData::CacheStructure(StructureKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    std::vector<std::int32_t> list;
    std::int32_t floorLength = 0;
    if (!ReadStructureData(kind, list, floorLength)) return;
    // resource holds its own copy of list, which is moved away at the end.
    StructureResource resource{floorLength, list};
    const StructureCells unpacked = StructureFile::Unpack(resource, ChunkRegistry::chunkWidth);
    for (std::size_t i = 0; i < unpacked.blocks.size(); ++i) {
        const BlockType type = unpacked.blocks[i];
        // Skipped cells drop their facing too, so a direction run has an effect only where a block
        // is written.
        if (static_cast<std::int32_t>(type) < 2) continue;
        // A block of the structure stands as the structure faces it, else upright.
        const FaceDirection facing =
            static_cast<std::int32_t>(unpacked.facings[i]) < 2 ? FaceDirection::Top : unpacked.facings[i];
        cells[k].push_back({static_cast<std::int32_t>(i), type, facing});
    }
    // Direction runs follow the header and the block runs: with 4 block integers they start at
    // index 10. This has to happen before list is moved.
    directionRuns[k].assign(list.begin() + static_cast<std::ptrdiff_t>(StructureResource::HeaderLength +
                                                                       resource.BlockRunLength()),
                            list.end());
    structureLists[k] = std::move(list);
    floorLengths[k] = floorLength;
}

bool StructureData::HasData(StructureKind kind) const {
    return InRange(kind) && floorLengths[static_cast<std::size_t>(kind)] > 0;
}

std::int64_t StructureData::PlaceStructure(StructureKind kind, Generators::DecorationCanvas& canvas,
                                           const BlockPosition& origin) const {
    if (static_cast<int>(kind) <= 0) return 0;
    if (!HasData(kind)) {
        // exchange returns the previous flag, so just the first caller logs, even with several
        // threads. Testing InRange first keeps the index valid.
        if (InRange(kind) && !reportedMissing[static_cast<std::size_t>(kind)].exchange(true))
            engine::Debug::LogError(fmt::format("Missing structure data for: {}", StructureKindName(kind)));
        return 0;
    }
    const auto k = static_cast<std::size_t>(kind);
    // Integer division: floor lengths 4 and 5 both give 2.
    const std::int32_t half = floorLengths[k] / 2;
    std::int64_t written = 0;
    // A failure ends the stamping, but cells already set stay in the canvas and are counted in the
    // result.
    try {
        for (const Cell& cell : cells[k]) {
            const BlockPosition at = Chunk::StructurePosition(cell.index, origin, half);
            canvas.Set(at.x(), at.y(), at.z(), cell.type, true, cell.facing);
            ++written;
        }
    } catch (const std::exception& failure) {
        engine::Debug::LogError(
            fmt::format("Error with structure: {},{}", failure.what(), StructureKindName(kind)));
    }
    return written;
}

}  // namespace Kestrovan
