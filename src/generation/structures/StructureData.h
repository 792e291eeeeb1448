#pragma once
// The structures world generation stamps into chunks: one resource per kind ("Structures/" and
// the kind's name, packed at build time from assets/structures), read and checked once at start
// and kept as the cells to write.
//
// Threads: Load on the main thread at start; PlaceStructure on the terrain worker, reading only.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Component.h"
#include "generation/decoration/DecorationCanvas.h"
#include "generation/structures/StructureFile.h"
#include "generation/structures/StructureKind.h"

namespace Kestrovan {

class StructureData : public engine::Component {
public:
    static inline StructureData* Instance = nullptr;

    // Per kind: the floor length (0 without data), the decoded list and the direction runs.
    std::array<std::int32_t, StructureKindCount> floorLengths{};
    std::array<std::vector<std::int32_t>, StructureKindCount> structureLists;
    std::array<std::vector<std::int32_t>, StructureKindCount> directionRuns;

    void Awake() override;
    void OnDestroy() override;

    // The packed resources of the build ("<build>/Structures").
    static std::string DefaultFolder();
    // Reads kinds 1 to 9 from the folder; a missing or broken one is logged and stays without data.
    void Load(const std::string& folder);
    // Loads the kind's resource: fills list (expected empty) and floorLength; false, logged,
    // and both untouched when it is missing or broken.
    bool ReadStructureData(StructureKind kind, std::vector<std::int32_t>& list,
                           std::int32_t& floorLength) const;
    // Writes the kind's blocks (replacing what is there) with their facings into the canvas,
    // centred on the chunk-local origin in x and z; its floor is at origin.y. Returns the cells
    // written; none for None, and a logged error for a kind without data.
    std::int64_t PlaceStructure(StructureKind kind, Generators::DecorationCanvas& canvas,
                                const BlockPosition& origin) const;
    bool HasData(StructureKind kind) const;

private:
    struct Cell {
        std::int32_t index;
        BlockType type;
        FaceDirection facing;
    };
    void CacheStructure(StructureKind kind);

    std::string folder;
    std::array<std::vector<Cell>, StructureKindCount> cells;
    // A kind asked for without data is reported once, not once per chunk.
    mutable std::array<std::atomic<bool>, StructureKindCount> reportedMissing{};
};

}  // namespace Kestrovan
