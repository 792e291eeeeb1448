#pragma once
// The canvas of one chunk's decoration: writes inside the chunk go straight in, writes beyond it
// go to the chunk that holds them (or wait in the ledger until it generates), all under the
// ledger's precedence. Finish queues each generated chunk it wrote into for light once.
//
// Threads: the terrain worker, with the ledger's lock held for the writer's whole life.
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "generation/decoration/DecorationCanvas.h"
#include "generation/decoration/DecorationLedger.h"

namespace Kestrovan {
class Chunk;
}

namespace Kestrovan::Generators {

class DecorationWriter : public DecorationCanvas {
public:
    // record: keep what each cell held before decoration (chunks that others write into).
    DecorationWriter(Chunk& chunk, DecorationLedger& ledger, bool record);

    bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const override;
    BlockType Get(std::int32_t x, std::int32_t y, std::int32_t z) const override;
    // The facing of a cell of this chunk; Top outside it.
    FaceDirection Facing(std::int32_t x, std::int32_t y, std::int32_t z) const;
    void Set(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type, bool overwrite,
             FaceDirection facing = FaceDirection::Top) override;
    // A decoration block facing Front with its offset and scale (scale 1 stores a zero offset,
    // so a reused chunk keeps nothing of its last place).
    void SetDecoration(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                       const glm::vec4& offsetAndScale);

    // World height of the column's ground inside this chunk (skipping empty cells and
    // decorations), -1 when none; searched once per column until a write there changes it.
    std::int32_t Ground(std::int32_t x, std::int32_t z);
    std::int32_t UncachedGroundSearches() const { return groundSearches; }

    // Queues the generated chunks written into for light and saving, once each.
    void Finish();

    std::int64_t neighbourWrites = 0;

private:
    void Write(DecorationWrite write);

    Chunk& chunk;
    DecorationLedger& ledger;
    std::int64_t key;
    bool record;
    std::int32_t sequence = 0;
    std::vector<std::int32_t> ground;
    std::int32_t groundSearches = 0;
    std::vector<Chunk*> touched;
    // Per stored block type: counts as ground (neither empty nor a decoration).
    std::array<bool, 256> groundTypes{};
};

}  // namespace Kestrovan::Generators
