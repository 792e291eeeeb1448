#pragma once
// Builds the complete cave mask of one region as a pure function of the world seed, the region
// index, the settings and the world shape. The mask holds the caves and ravines started by the
// region itself and by its eight neighbours (a cave started near an edge runs on into the next
// region), so a chunk's caves never depend on the order in which regions were visited.
//
// Threads: no shared state; any thread may build any region. The cave worker is the one that does.
#include <cstdint>
#include <functional>
#include <memory>

#include "base/BlockPosition.h"
#include "engine/core/Random.h"
#include "generation/caves/CaveMask.h"
#include "generation/caves/CaveSettings.h"

namespace Kestrovan {

class CaveRegionBuilder {
public:
    // Mixed into the per-region reseed of the caves generator.
    static constexpr std::int32_t RegionSeedFactor = 65265811;

    // Asked once per chunk column walked; true abandons the build (the application is stopping).
    using StopCheck = std::function<bool()>;

    CaveRegionBuilder(CaveSettings settings, CaveWorldShape shape, std::int32_t worldSeed);

    // The region's complete mask, or null when the stop check ended the build early. With
    // `ownPassEnd`, receives the generator of the region's own pass as that pass left it.
    std::unique_ptr<CaveMask> Build(const BlockPosition& region, const StopCheck& stop = {},
                                    engine::Random* ownPassEnd = nullptr) const;

    // The generator of a region's pass: seeded from the world seed and the region index alone
    // (GameData::RegionSeed with RegionSeedFactor).
    engine::Random RegionRandom(const BlockPosition& region) const;

    // Walks every chunk column of `source` (its cave and ravine rolls and the carvers) and marks
    // into `mask`, the mask of `target`, the cells that land there. False when stopped early.
    // With `passEnd`, receives the pass's generator as the walk left it.
    bool CarveSourceInto(const BlockPosition& source, const BlockPosition& target, CaveMask& mask,
                         const StopCheck& stop = {}, engine::Random* passEnd = nullptr) const;

    const CaveSettings& Settings() const { return settings; }
    const CaveWorldShape& Shape() const { return shape; }
    std::int32_t WorldSeed() const { return worldSeed; }

private:
    CaveSettings settings;
    CaveWorldShape shape;
    std::int32_t worldSeed;
};

}  // namespace Kestrovan
