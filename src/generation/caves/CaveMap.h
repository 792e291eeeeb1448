#pragma once
// The cave masks of the regions around the player. The "Caves" worker builds each region's
// complete mask (CarveRegion) before any chunk of the region gets its terrain; the terrain worker
// then reads it (GetMask once per chunk, or IsCave per block). A mask holds the caves of its
// region and of the eight regions around it, so it is the same whatever order regions are carved
// in, and a freed mask is rebuilt identically when its region is carved again.
//
// Memory: a default region's mask is about 0.5 MB with default caves (it grows with the caves).
// Masks stay until freed: the cave worker calls ReleaseRegionsOutside(player's region, 1) after
// each pass (with a chunk range below the region size no chunk beyond the neighbouring regions is
// generated while the player is there), and the chunk manager may call ReleaseRegion once every
// chunk of a region below the terrain top is generated. A freed region reads as not carved until
// it is carved again. Clear forgets all.
//
// Threads: the region table is guarded by one lock, held only for lookups and inserts; masks
// are built outside it and published complete and read-only, so readers never race the builder.
// A reader keeps a mask alive through its shared pointer even after the region is freed.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/BlockPosition.h"
#include "generation/caves/CaveMask.h"
#include "generation/caves/CaveSettings.h"

namespace Kestrovan {

class Chunk;

class CaveMap {
public:
    static constexpr std::int32_t RegionSeedFactor = 65265811;

    // Takes the sizes from the chunk manager, the region data and the world settings, and the
    // cave settings and world seed given. Main thread, before the cave worker starts (again after
    // a seed change). Forgets every mask.
    static void Initialise(const CaveSettings& settings, std::int32_t worldSeed);
    // The same with explicit sizes and seed (tests, tools).
    static void Initialise(const CaveSettings& settings, const CaveWorldShape& shape, std::int32_t worldSeed);
    // Forgets every mask (world reset). Keeps the configuration.
    static void Clear();

    // True once the region's complete mask is in the map. Any thread.
    static bool IsRegionCarved(const BlockPosition& region);
    // Builds and stores the region's mask unless it has one. Stops early, storing nothing, when
    // the application stops. After a build, GameData::cavesRandom stands where the region's own
    // pass left it, so the village planning that follows draws the same numbers in any order.
    // Cave worker.
    static void CarveRegion(const BlockPosition& region);

    // The region's mask, or null when it is not carved. Any thread.
    static std::shared_ptr<const CaveMask> GetMask(const BlockPosition& region);
    // Whether chunk-local block (x, layer, z) of the chunk is cave. A missing mask or an index
    // outside it is logged and answers false, so the block keeps its terrain. Any thread.
    static bool IsCave(const Chunk& chunk, std::int32_t x, std::int32_t layer, std::int32_t z);

    // Frees the region's mask; a later CarveRegion rebuilds the same mask. Any thread.
    static void ReleaseRegion(const BlockPosition& region);
    // Frees every mask whose region lies more than `keepDistance` regions from the centre on x or
    // z. Returns how many were freed. Any thread.
    static std::size_t ReleaseRegionsOutside(const BlockPosition& centre, std::int32_t keepDistance);

    static std::size_t LiveMaskCount();
    static std::size_t LiveMaskBytes();
    static CaveWorldShape Shape();
};

}  // namespace Kestrovan
