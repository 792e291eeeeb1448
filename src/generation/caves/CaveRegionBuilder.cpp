/*
 * Produces a region's mask by replaying the cave and ravine passes of the nine regions in the 3 x
 * 3 square around it. Each pass restarts from its source region's own seed and walks every chunk
 * column, while a CaveMarker keeps just the cells that land in the target. Build runs the passes
 * and gives up the whole mask if one is stopped.
 */
#include "generation/caves/CaveRegionBuilder.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "generation/caves/CaveCarver.h"
#include "generation/caves/CaveMarker.h"
#include "generation/caves/RavineCarver.h"
#include "saving/GameData.h"

namespace Kestrovan {

CaveRegionBuilder::CaveRegionBuilder(CaveSettings settings, CaveWorldShape shape, std::int32_t worldSeed)
    : settings(std::move(settings)), shape(shape), worldSeed(worldSeed) {
    // The shape goes first, because the settings are checked against its terrain height. The
    // members are named through `this` since the parameters hide them and `settings` has been
    // moved from.
    SanitiseCaveWorldShape(this->shape);
    SanitiseCaveSettings(this->settings, this->shape);
    const std::int32_t reach = MaxCaveReach(this->settings);
    if (reach > this->shape.RegionWidth()) {
        engine::Debug::LogWarning(
            fmt::format("Caves can reach {} blocks past their region but a region is only {} blocks wide: "
                        "they end at the "
                        "next region. Raise the region size or shorten the caves",
                        reach, this->shape.RegionWidth()));
    }
}

std::unique_ptr<CaveMask> CaveRegionBuilder::Build(const BlockPosition& region, const StopCheck& stop,
                                                   engine::Random* ownPassEnd) const {
    auto mask = std::make_unique<CaveMask>(shape.TotalWorldHeight(), shape.RegionWidth());
    for (std::int32_t dz = -1; dz <= 1; ++dz) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            // Wrapping add: a region at the edge of the index range just has fewer neighbours.
            const BlockPosition source(
                static_cast<std::int32_t>(static_cast<std::uint32_t>(region.x()) + dx), 0,
                static_cast<std::int32_t>(static_cast<std::uint32_t>(region.z()) + dz));
            // Sources are created with y = 0, so the region passed in needs y = 0 too for its own
            // pass to be recognised here.
            if (!CarveSourceInto(source, region, *mask, stop, source == region ? ownPassEnd : nullptr)) {
                return nullptr;
            }
        }
    }
    mask->ShrinkToFit();  // published read-only from here: no more growth
    return mask;
}

engine::Random CaveRegionBuilder::RegionRandom(const BlockPosition& region) const {
    return engine::Random(GameData::RegionSeed(worldSeed, region.x(), region.z(), RegionSeedFactor));
}

bool CaveRegionBuilder::CarveSourceInto(const BlockPosition& source, const BlockPosition& target,
                                        CaveMask& mask, const StopCheck& stop,
                                        engine::Random* passEnd) const {
    const std::int32_t width = shape.RegionWidth();
    // A neighbour index that wrapped round gives a huge 64-bit difference here and is turned away
    // by the next check.
    const std::int64_t stepsX = static_cast<std::int64_t>(target.x()) - source.x();
    const std::int64_t stepsZ = static_cast<std::int64_t>(target.z()) - source.z();
    // Caves end one region past the region that starts them.
    if (stepsX < -1 || stepsX > 1 || stepsZ < -1 || stepsZ > 1) return true;
    // Target corner in the source's local coordinates.
    const auto offsetX = static_cast<std::int32_t>(stepsX * width);
    const auto offsetZ = static_cast<std::int32_t>(stepsZ * width);
    // With 384-block regions, a source one step lower on x has offsetX 384, so its local x = 390
    // becomes column 6 of the target.
    CaveMarker marker(mask, offsetX, offsetZ);

    // Rolls and carvers are handed this one generator, so the column order, and cave before
    // ravine, are part of the result; changing either changes the world for a given seed.
    engine::Random random = RegionRandom(source);
    CaveCarver caves(settings, shape, random, marker);
    RavineCarver ravines(settings, shape, random, marker);

    for (std::int32_t z = 0; z < width; z += shape.chunkWidth) {
        for (std::int32_t x = 0; x < width; x += shape.chunkWidth) {
            // Asked before the column's rolls, and it draws nothing from the generator.
            if (stop && stop()) return false;
            // A roll of 1..99: a chance of 1 or less starts one in every column, 100 never.
            if (settings.cavesEnabled && random.NextInt(99) + 1 >= settings.caveSpawnChance)
                caves.StartCave(x, z);
            // A disabled kind skips its roll, which shifts the numbers that later columns receive.
            // At a chance of 50, rolls 50 to 99 start a ravine.
            if (settings.ravinesEnabled && random.NextInt(99) + 1 >= settings.ravineSpawnChance) {
                ravines.StartRavine(x, z);
            }
        }
    }
    if (passEnd) *passEnd = random;
    return true;
}

}  // namespace Kestrovan
