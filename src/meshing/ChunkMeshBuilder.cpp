// Walks a slice of a chunk and hands each block to the shape that draws it.
#include "meshing/ChunkMeshBuilder.h"
#include "engine/physics/MeshCollider.h"

#include <exception>

#include <fmt/format.h>

#include "base/DebugHelper.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "lighting/LightingManager.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

const Block& Definition(BlockType type) {
    return BlockDatabase::Definition(type);
}

// The texture face a horizontal side shows for a block turned to the given facing:
// {+z side, -z side, -x side, +x side}.
struct TurnedSides {
    FaceDirection front, back, left, right;
};

// Whatever the facing, the front texture ends up on the side the block faces: for Right it is the
// last entry, the +x side. Top, Bottom and any other value fall to the default, which leaves each
// side its own texture.
TurnedSides SidesFor(FaceDirection facing) {
    switch (facing) {
        case FaceDirection::Right:
            return {FaceDirection::Right, FaceDirection::Left, FaceDirection::Back, FaceDirection::Front};
        case FaceDirection::Left:
            return {FaceDirection::Left, FaceDirection::Right, FaceDirection::Front, FaceDirection::Back};
        case FaceDirection::Back:
            return {FaceDirection::Back, FaceDirection::Front, FaceDirection::Right, FaceDirection::Left};
        default:
            return {FaceDirection::Front, FaceDirection::Back, FaceDirection::Left, FaceDirection::Right};
    }
}

}  // namespace

// A negative index makes a builder for the whole chunk, which CombineFrom can fill from slices; an
// index from 0 up makes one for a single slice. Either way bottomY is exclusive and topY
// inclusive.
ChunkMeshBuilder::ChunkMeshBuilder(std::int32_t index) : meshIndex(index) {
    // Buffers grow to what the chunks need rather than being sized for the worst case: most of
    // the pooled jobs' slices are buried or empty sky.
    materialTriangles.resize(static_cast<std::size_t>(std::max(materialCount, 1)));

    // With a height of 256 and 16 slices, per is 16: slice 0 gets bottomY -1 and topY 15, slice 1
    // gets 15 and 31. The division drops any remainder, so the height has to be a multiple of
    // meshCount for the slices to reach the top row.
    const std::int32_t per = ChunkRegistry::chunkHeight / std::max(ChunkRegistry::meshCount, 1);
    if (index < 0) {
        bottomY = -1;
        topY = ChunkRegistry::chunkHeight - 1;
    } else {
        bottomY = index * per - 1;
        topY = (index + 1) * per - 1;
    }
}

// The counters go back to zero together with the lists, because CombineFrom uses them as the base
// for new indices. Clearing a vector keeps its capacity, so a reused builder does not allocate
// again for a slice of similar size.
void ChunkMeshBuilder::Clear() {
    vertices.clear();
    vertexLights.clear();
    vertexFaces.clear();
    vertexBlockIndices.clear();
    vertexCorners.clear();
    // The slot list only grows here; slots beyond a smaller materialCount stay, emptied, and
    // FillMesh does not upload them.
    if (materialTriangles.size() < static_cast<std::size_t>(materialCount)) {
        materialTriangles.resize(static_cast<std::size_t>(materialCount));
    }
    for (auto& triangles : materialTriangles) triangles.clear();
    uvs.clear();
    colliderVertices.clear();
    colliderTriangles.clear();
    triggerVertices.clear();
    triggerTriangles.clear();
    vertexCount = 0;
    colliderVertexCount = 0;
    triggerVertexCount = 0;
}

const Block& ChunkMeshBuilder::LookUpDefinition(BlockType type) {
    return Definition(type);
}

// Resolves every type once per calculation, so that the walk over the cells reads two small tables
// instead of asking the database for each cell and neighbour. The table holds pointers into the
// database, so the definitions must stay where they are while a calculation runs.
void ChunkMeshBuilder::CacheDefinitions() {
    for (std::size_t t = 0; t < definitions.size(); ++t) {
        definitions[t] = &Definition(static_cast<BlockType>(t));
        // A solid neighbour of a real block type hides the face towards it, whatever the block.
        hidesFaces[t] = t >= 3 && t < static_cast<std::size_t>(BlockType::Last) &&
                        definitions[t]->transparency == RenderLayer::Solid;
    }
}

// Finds, a row at a time, the cells whose six neighbours all hide the faces towards them. One bit
// row per (y, z) records which cells hide, and combining six such rows settles every x of a row
// together. It needs hidesFaces from CacheDefinitions and the pointers from TakeBlockReads, so it
// runs after both. A cell's own type plays no part in the answer.
void ChunkMeshBuilder::FindEnclosedCells() {
    enclosedReady = false;
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    const std::int32_t layer = ChunkRegistry::squaredWidth;
    // Results are kept as 32-bit rows, one bit per x, so a wider chunk does not fit, and below a
    // width of 3 the border-free variant has no cell left to decide. enclosedReady then stays
    // false and IsEnclosed reads the neighbours one by one.
    if (width > 32 || width < 3) return;
    // The band takes in one row below and one above the slice, since a cell needs both to be
    // judged, and is cut at the chunk's floor and top. Rows 16 to 31 have bottomY 15 and topY 31,
    // so the band runs from 15 to 32.
    const std::int32_t lo = std::max(bottomY, 0);
    const std::int32_t hi = std::min(topY + 1, height - 1);
    if (hi < lo) return;
    // Hiding rows are one wider on every side than the chunk: bit x + 1 is the cell at x, and
    // the rows and bits just outside come from the side neighbours, so border cells are decided
    // here too rather than by six reads each.
    const std::int32_t span = width + 2;
    // Zero means "does not hide", so border bits and rows that are never filled, for instance
    // beside an absent neighbour chunk, can only make a cell count as open.
    hidingRows.assign(static_cast<std::size_t>((hi - lo + 1) * span), 0);
    enclosedRows.assign(static_cast<std::size_t>((hi - lo + 1) * width), 0);
    auto hides = [&](const std::atomic<std::uint8_t>* cells, std::int32_t index) {
        const auto t = static_cast<std::size_t>(cells[index].load(std::memory_order_relaxed));
        return t < hidesFaces.size() && hidesFaces[t];
    };
    auto hidesOwn = [&](std::int32_t index) {
        const auto t = static_cast<std::size_t>(OwnType(index));
        return t < hidesFaces.size() && hidesFaces[t];
    };
    const auto* right = faceBlocks[static_cast<std::size_t>(FaceDirection::Right)];
    const auto* left = faceBlocks[static_cast<std::size_t>(FaceDirection::Left)];
    const auto* front = faceBlocks[static_cast<std::size_t>(FaceDirection::Front)];
    const auto* back = faceBlocks[static_cast<std::size_t>(FaceDirection::Back)];
    // Without its own reads the chunk is walked through its neighbour cache one cell at a time:
    // leave the borders to that walk.
    const bool borders = ownBlocks != nullptr;
    for (std::int32_t y = lo; y <= hi; ++y) {
        std::uint64_t* rows = &hidingRows[static_cast<std::size_t>((y - lo) * span)];
        for (std::int32_t z = 0; z < width; ++z) {
            std::uint64_t bits = 0;
            const std::int32_t row = z * width + y * layer;
            for (std::int32_t x = 0; x < width; ++x) {
                if (hidesOwn(row + x)) bits |= std::uint64_t{1} << (x + 1);
            }
            // The cell left of x = 0 is the last one of the same row in the left chunk, and the
            // cell right of the last x is the first one in the right chunk. At width 16 they take
            // bits 0 and 17.
            if (borders && left != nullptr && hides(left, row + width - 1)) bits |= 1u;
            if (borders && right != nullptr && hides(right, row)) bits |= std::uint64_t{1} << (width + 1);
            rows[z + 1] = bits;
        }
        if (!borders) continue;
        std::uint64_t behind = 0;
        std::uint64_t ahead = 0;
        for (std::int32_t x = 0; x < width; ++x) {
            // The chunk behind touches this one with its last row, z = width - 1, and the chunk
            // ahead with its first, z = 0. They are stored as rows 0 and width + 1, which is why z
            // is shifted by one in every access.
            if (back != nullptr && hides(back, x + (width - 1) * width + y * layer))
                behind |= std::uint64_t{1} << (x + 1);
            if (front != nullptr && hides(front, x + y * layer)) ahead |= std::uint64_t{1} << (x + 1);
        }
        rows[0] = behind;
        rows[width + 1] = ahead;
    }
    auto at = [&](std::int32_t y, std::int32_t z) {
        return hidingRows[static_cast<std::size_t>((y - lo) * span + z + 1)];
    };
    // Without the borders the first and last cell of a row have an unread neighbour, so their bits
    // are masked off: at width 16 bits 1 to 14 remain instead of 0 to 15.
    const std::uint64_t cells = ((std::uint64_t{1} << width) - 1u) &
                                (borders ? ~std::uint64_t{0} : ((std::uint64_t{1} << (width - 1)) - 2u));
    const std::int32_t zFirst = borders ? 0 : 1;
    const std::int32_t zLast = borders ? width - 1 : width - 2;
    // Only rows with both vertical neighbours inside the band are decided, which leaves out the
    // chunk's lowest and highest row; those go through the reads in IsEnclosed.
    for (std::int32_t y = std::max(lo + 1, 1); y <= std::min(hi - 1, height - 2); ++y) {
        for (std::int32_t z = zFirst; z <= zLast; ++z) {
            // Shifting left brings the neighbour at x - 1 onto a cell's bit, shifting right the
            // one at x + 1. If cells 0 and 2 hide, r has bits 1 and 3; the shifted rows meet at
            // bit 2, and the last shift by one turns that into bit 1, the cell at x = 1.
            const std::uint64_t r = at(y, z);
            const std::uint64_t around =
                (r << 1) & (r >> 1) & at(y + 1, z) & at(y - 1, z) & at(y, z + 1) & at(y, z - 1);
            enclosedRows[static_cast<std::size_t>((y - lo) * width + z)] =
                static_cast<std::uint32_t>((around >> 1) & cells);
        }
    }
    enclosedLow = lo;
    enclosedHigh = hi;
    enclosedBorders = borders;
    // Set last, after the rows and the limits they are read with are complete.
    enclosedReady = true;
}

std::uint32_t ChunkMeshBuilder::EnclosedRow(std::int32_t y, std::int32_t z) const {
    // Rows outside the computed band have no cells known to be enclosed.
    if (y <= enclosedLow || y >= enclosedHigh) return 0;
    return enclosedRows[static_cast<std::size_t>((y - enclosedLow) * ChunkRegistry::chunkWidth + z)];
}

// Answers from the bit rows where they cover the cell and reads the six neighbours otherwise. The
// inner test matters: without border data a zero bit on the chunk's edge means undecided, not
// open. The index must belong to the same cell as x, y and z.
bool ChunkMeshBuilder::IsEnclosed(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t z) const {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t layer = ChunkRegistry::squaredWidth;
    const bool inner = enclosedBorders || (x > 0 && x < width - 1 && z > 0 && z < width - 1);
    if (enclosedReady && inner && y > enclosedLow && y < enclosedHigh) {
        return ((EnclosedRow(y, z) >> x) & 1u) != 0;
    }
    // In FaceDirection order: Top, Bottom, Right, Left, Front, Back.
    const bool inside[6] = {y<ChunkRegistry::ChunkHeightMinus1, y> 0, x<width - 1, x> 0, z<width - 1, z> 0};
    // One step in y is a whole layer of the array, one in x a single entry and one in z a row.
    // These steps hold only inside the chunk, since index + 1 at the last x would land in the next
    // row; NeighbourType takes over there.
    const std::int32_t steps[6] = {layer, -layer, 1, -1, width, -width};
    for (std::size_t f = 0; f < 6; ++f) {
        const BlockType type =
            inside[f] ? OwnType(index + steps[f]) : NeighbourType(x, y, z, static_cast<FaceDirection>(f));
        const auto t = static_cast<std::size_t>(type);
        if (t >= hidesFaces.size() || !hidesFaces[t]) return false;
    }
    return true;
}

BlockType ChunkMeshBuilder::OwnType(std::int32_t index) const {
    // Outside a calculation (a shape drawn on its own) the chunk is read directly.
    if (ownBlocks == nullptr) return chunk->blocks.Get(static_cast<std::size_t>(index));
    // A relaxed load makes each byte whole but orders nothing, so if another thread writes
    // meanwhile, two cells may be seen at different moments.
    return static_cast<BlockType>(ownBlocks[index].load(std::memory_order_relaxed));
}

// Fetches the raw arrays of the chunk and its face neighbours once, so that border cells need no
// neighbour lookup each. A null entry stands for an absent neighbour. The pointers are used only
// while ownBlocks is set, and CalculateMeshData resets that on its way out.
void ChunkMeshBuilder::TakeBlockReads() {
    ownBlocks = chunk->blocks.Data();
    for (std::size_t f = 0; f < faceBlocks.size(); ++f) {
        bool notFound = true;
        const Chunk* next = chunk->GetNeighbourChunk(static_cast<FaceDirection>(f), notFound);
        faceBlocks[f] = notFound || next == nullptr ? nullptr : next->blocks.Data();
    }
}

// Runs the whole calculation for the rows above bottomY up to topY: definitions, block reads,
// enclosed cells, then the walk that fills the lists, and the light last. It returns false without
// a chunk or after an exception; the lists may then be partly filled, and the next Clear empties
// them.
bool ChunkMeshBuilder::CalculateMeshData() {
    try {
        Clear();
        if (chunk == nullptr) return false;
        CacheDefinitions();
        TakeBlockReads();
        FindEnclosedCells();
        const std::int32_t width = ChunkRegistry::chunkWidth;
        // Most chunks hold no block states: then no cell needs its state looked up.
        const bool hasStates = chunk->blockState.Count() > 0;
        // Rows go from the top down, and CombineFrom relies on that order when it joins slices.
        for (std::int32_t y = topY; y > bottomY; --y) {
            for (std::int32_t x = 0; x < width; ++x) {
                for (std::int32_t z = 0; z < width; ++z) {
                    const std::int32_t index = x + z * width + y * ChunkRegistry::squaredWidth;
                    const BlockType type = OwnType(index);
                    // Empty cells draw nothing and have nothing drawn for them.
                    if (static_cast<std::int32_t>(type) <
                            static_cast<std::int32_t>(BlockType::PlayerPlacedWater) &&
                        !hasStates)
                        continue;
                    // enclosedReady is tested first because EnclosedRow does not check it and
                    // would read rows left from an earlier calculation. A zero bit is no final
                    // answer either, as AddBlockToMesh asks IsEnclosed again.
                    if (enclosedReady && (EnclosedRow(y, z) >> x & 1u) != 0 &&
                        static_cast<std::int32_t>(type) >
                            static_cast<std::int32_t>(BlockType::PlayerPlacedWater)) {
                        // Buried cube (the common case): what AddBlockToMesh does for it, without the call.
                        const Block& definition = Cached(type);
                        if (!definition.customMesh) {
                            ++meshedHere;
                            // A buried cube has no visible face, but its trigger shape still has
                            // to be added.
                            if (definition.hasExtraTriggerCollider)
                                AddCustomMesh(definition, x, y, z, false, true);
                            if (!hasStates) continue;
                        } else {
                            AddBlockToMesh(index, type, x, y, z, false);
                        }
                    } else {
                        AddBlockToMesh(index, type, x, y, z, false);
                    }
                    if (!hasStates) continue;
                    // The state word is looked at even for an empty cell, since the second block
                    // may stand there alone. A state of -7 draws type 7, as long as 7 is below
                    // BlockType::Last; zero and positive states add nothing.
                    const std::int32_t state = chunk->blockState.Get(static_cast<std::size_t>(index));
                    // A negative state word carries a second block sharing the cell.
                    if (state < 0 && state > -static_cast<std::int32_t>(BlockType::Last)) {
                        AddBlockToMesh(index, static_cast<BlockType>(-state), x, y, z, true);
                    }
                }
            }
        }
        // Light is worked out once all vertices exist, from the parallel lists of faces, cells and
        // corners. With lighting disabled vertexLights stays empty, and ApplyMeshData skips its
        // size check in the same case.
        if (!LightingManager::LightingDisabled()) {
            vertexLights.clear();
            LightingManager::PopulateLightList(vertices, vertexFaces, vertexBlockIndices, vertexCorners,
                                               vertexLights, *chunk);
        }
        // The raw pointers must not outlive the calculation. With ownBlocks null, OwnType and
        // NeighbourType go back to reading through the chunk, so a shape can still be drawn on its
        // own.
        ownBlocks = nullptr;
        enclosedReady = false;
        // The blocks are counted in a plain member and added to the shared atomic once, which
        // spares an atomic operation per block.
        meshedBlockCount.fetch_add(meshedHere, std::memory_order_relaxed);
        meshedHere = 0;
        return true;
    } catch (const std::exception& failure) {
        // The same reset as on success, because a thrown exception skips the one above.
        ownBlocks = nullptr;
        enclosedReady = false;
        if (chunk != nullptr) engine::Debug::LogError("Calculate Error: " + chunk->chunkIndex.ToString());
        engine::Debug::LogError(fmt::format("{}, ", failure.what()));
        return false;
    }
}

// Sends one cell to its shape: player-placed water to its own builder, authored meshes to
// AddCustomMesh, everything else to up to six cube faces. Types below PlayerPlacedWater draw
// nothing. The secondary flag is only passed on to AddCustomMesh; the cube path treats both blocks
// of a cell alike.
void ChunkMeshBuilder::AddBlockToMesh(std::int32_t index, BlockType type, std::int32_t x, std::int32_t y,
                                      std::int32_t z, bool secondary) {
    const Block& definition = Cached(type);
    if (type == BlockType::PlayerPlacedWater) {
        AddWaterBlock(definition, x, y, z);
        return;
    }
    if (static_cast<std::int32_t>(type) < static_cast<std::int32_t>(BlockType::PlayerPlacedWater) + 1) return;

    if (definition.customMesh) {
        // An authored mesh is all or nothing: it is left out only when all six neighbours are
        // solid, because its triangles are not tied to single faces. Its trigger shape is still
        // added at the end.
        if (!IsSurroundedBySolid(x, y, z)) AddCustomMesh(definition, x, y, z, secondary, false);
    } else {
        if (IsEnclosed(index, x, y, z)) {
            // Buried: every face is hidden, so skip the six visibility tests.
            ++meshedHere;
            if (definition.hasExtraTriggerCollider) AddCustomMesh(definition, x, y, z, secondary, true);
            return;
        }
        const RenderLayer layer = definition.transparency;
        const ColliderType collider = definition.colliderType;
        // Only the four horizontal sides follow the stored direction; top and bottom keep their
        // own textures.
        const TurnedSides sides = SidesFor(chunk->blockDirections.Get(static_cast<std::size_t>(index)));
        const bool water = type == BlockType::Water;

        if (IsFaceVisible(x, y, z, FaceDirection::Front, layer)) {
            AddFace(FaceDirection::Front, definition, x, y, z, collider, sides.front);
            if (layer == RenderLayer::Transparent && !definition.emptyMesh) {
                AddFaceInside(FaceDirection::Front, definition, x, y, z, sides.front);
            }
        }
        if (IsFaceVisible(x, y, z, FaceDirection::Back, layer)) {
            AddFace(FaceDirection::Back, definition, x, y, z, collider, sides.back);
            if (water) AddFaceInside(FaceDirection::Back, definition, x, y, z, sides.back);
        }
        if (IsFaceVisible(x, y, z, FaceDirection::Top, layer)) {
            AddFace(FaceDirection::Top, definition, x, y, z, collider, FaceDirection::Top);
            if (water) AddFaceInside(FaceDirection::Top, definition, x, y, z, FaceDirection::Top);
        }
        if (IsFaceVisible(x, y, z, FaceDirection::Bottom, layer)) {
            AddFace(FaceDirection::Bottom, definition, x, y, z, collider, FaceDirection::Bottom);
            if (water) AddFaceInside(FaceDirection::Bottom, definition, x, y, z, FaceDirection::Bottom);
        }
        if (IsFaceVisible(x, y, z, FaceDirection::Left, layer)) {
            AddFace(FaceDirection::Left, definition, x, y, z, collider, sides.left);
            if (water) AddFaceInside(FaceDirection::Left, definition, x, y, z, sides.left);
        }
        if (IsFaceVisible(x, y, z, FaceDirection::Right, layer)) {
            AddFace(FaceDirection::Right, definition, x, y, z, collider, sides.right);
            if (water) AddFaceInside(FaceDirection::Right, definition, x, y, z, sides.right);
        }
        ++meshedHere;
    }
    if (definition.hasExtraTriggerCollider) AddCustomMesh(definition, x, y, z, secondary, true);
}

// Gives the type one step from a cell in the given direction, crossing into the adjoining chunk if
// needed. The three step tables follow the order of FaceDirection, Top, Bottom, Right, Left,
// Front, Back, and have six entries, so FaceDirection::Last must not be passed.
BlockType ChunkMeshBuilder::NeighbourType(std::int32_t x, std::int32_t y, std::int32_t z,
                                          FaceDirection face) const {
    // Most neighbours lie in the chunk itself: read them straight from its array and leave the
    // walk into other chunks to the few cells on the border.
    static constexpr std::int32_t dx[] = {0, 0, 1, -1, 0, 0};
    static constexpr std::int32_t dy[] = {1, -1, 0, 0, 0, 0};
    static constexpr std::int32_t dz[] = {0, 0, 0, 0, 1, -1};
    const auto f = static_cast<std::size_t>(face);
    const std::int32_t nx = x + dx[f];
    const std::int32_t ny = y + dy[f];
    const std::int32_t nz = z + dz[f];
    const std::int32_t width = ChunkRegistry::chunkWidth;
    if (nx >= 0 && nx < width && nz >= 0 && nz < width && ny >= 0 && ny < ChunkRegistry::chunkHeight) {
        const std::int32_t index = nx + nz * width + ny * ChunkRegistry::squaredWidth;
        return OwnType(index);
    }
    if (ownBlocks != nullptr) {
        const std::atomic<std::uint8_t>* next = faceBlocks[f];
        // An absent neighbour reads as Uncalculated, the same answer the slower path below gives,
        // so both paths agree on border cells.
        if (next == nullptr) return BlockType::Uncalculated;
        // Wraps the step into the neighbour's own coordinates: at width 16, -1 becomes 15, 16
        // becomes 0 and 5 stays 5. Adding the width first keeps the remainder from going negative.
        const std::int32_t wx = (nx + width) % width;
        const std::int32_t wz = (nz + width) % width;
        const std::int32_t wy = (ny + ChunkRegistry::chunkHeight) % ChunkRegistry::chunkHeight;
        return static_cast<BlockType>(
            next[wx + wz * width + wy * ChunkRegistry::squaredWidth].load(std::memory_order_relaxed));
    }
    // One step over the border: the face neighbour through the chunk's cache, which forgets a
    // neighbour as soon as it leaves the registry.
    bool notFound = true;
    const Chunk* next = chunk->GetNeighbourChunk(face, notFound);
    if (notFound || next == nullptr) return BlockType::Uncalculated;
    const std::int32_t wx = (nx + width) % width;
    const std::int32_t wz = (nz + width) % width;
    const std::int32_t wy = (ny + ChunkRegistry::chunkHeight) % ChunkRegistry::chunkHeight;
    return next->blocks.Get(static_cast<std::size_t>(wx + wz * width + wy * ChunkRegistry::squaredWidth));
}

// Decides whether the face between a cell and its neighbour is drawn. Towards types below 3 it
// always is. Otherwise a transparent block shows a face only towards a semi-transparent one, while
// other blocks show it towards anything that is not solid.
bool ChunkMeshBuilder::IsFaceVisible(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection face,
                                     RenderLayer ownLayer) const {
    const BlockType neighbour = NeighbourType(x, y, z, face);
    if (static_cast<std::int32_t>(neighbour) < 3) return true;
    const Block& other = Cached(neighbour);
    // Applies to the top face alone: a block above with a solid bottom covers it completely even
    // if that block's layer would let the face show.
    const bool coveredFromAbove = face == FaceDirection::Top && other.hasSolidBottom;
    if (ownLayer == RenderLayer::Transparent) {
        return !coveredFromAbove && other.transparency == RenderLayer::SemiTransparent;
    }
    return !coveredFromAbove && other.transparency != RenderLayer::Solid;
}

// Stricter than asking for one hidden side: the first neighbour that is not solid ends the search.
bool ChunkMeshBuilder::IsSurroundedBySolid(std::int32_t x, std::int32_t y, std::int32_t z) const {
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(FaceDirection::Last); ++f) {
        const BlockType neighbour = NeighbourType(x, y, z, static_cast<FaceDirection>(f));
        if (Cached(neighbour).transparency != RenderLayer::Solid) return false;
    }
    return true;
}

// Joins finished slices into this builder without walking the blocks again, light included. The
// slices must be ordered from the lowest up, contain no null pointer and not include this builder,
// whose lists are emptied first.
void ChunkMeshBuilder::CombineFrom(std::span<const std::unique_ptr<ChunkMeshBuilder>> slices) {
    Clear();
    // One allocation per buffer: the sizes are known.
    std::size_t renderVertices = 0;
    std::size_t collider = 0;
    std::size_t trigger = 0;
    std::size_t colliderIndices = 0;
    std::size_t triggerIndices = 0;
    // Sized by this builder's slots; triangles in slots that only a slice has are not taken over,
    // here or in the copy below.
    std::vector<std::size_t> indices(materialTriangles.size(), 0);
    for (const auto& slice : slices) {
        renderVertices += slice->vertices.size();
        collider += slice->colliderVertices.size();
        trigger += slice->triggerVertices.size();
        colliderIndices += slice->colliderTriangles.size();
        triggerIndices += slice->triggerTriangles.size();
        for (std::size_t m = 0; m < indices.size() && m < slice->materialTriangles.size(); ++m)
            indices[m] += slice->materialTriangles[m].size();
    }
    vertices.reserve(renderVertices);
    uvs.reserve(renderVertices);
    vertexLights.reserve(renderVertices);
    vertexFaces.reserve(renderVertices);
    vertexBlockIndices.reserve(renderVertices);
    vertexCorners.reserve(renderVertices);
    for (std::size_t m = 0; m < indices.size(); ++m) materialTriangles[m].reserve(indices[m]);
    colliderVertices.reserve(collider);
    colliderTriangles.reserve(colliderIndices);
    triggerVertices.reserve(trigger);
    triggerTriangles.reserve(triggerIndices);
    // Slices walk their rows top-down like this builder does, so the top slice first gives
    // exactly the buffers a walk of the whole chunk gives, at none of its cost.
    for (auto it = slices.rbegin(); it != slices.rend(); ++it) {
        const ChunkMeshBuilder& slice = **it;
        // Each slice counts its vertices from zero, so its indices move up by what is already
        // stored: after a slice of 8 vertices, index 3 becomes 11. Render, collider and trigger
        // vertices are numbered separately and need a base each.
        const std::int32_t base = vertexCount;
        vertices.insert(vertices.end(), slice.vertices.begin(), slice.vertices.end());
        uvs.insert(uvs.end(), slice.uvs.begin(), slice.uvs.end());
        vertexLights.insert(vertexLights.end(), slice.vertexLights.begin(), slice.vertexLights.end());
        vertexFaces.insert(vertexFaces.end(), slice.vertexFaces.begin(), slice.vertexFaces.end());
        vertexBlockIndices.insert(vertexBlockIndices.end(), slice.vertexBlockIndices.begin(),
                                  slice.vertexBlockIndices.end());
        vertexCorners.insert(vertexCorners.end(), slice.vertexCorners.begin(), slice.vertexCorners.end());
        for (std::size_t m = 0; m < materialTriangles.size() && m < slice.materialTriangles.size(); ++m) {
            for (std::int32_t index : slice.materialTriangles[m])
                materialTriangles[m].push_back(base + index);
        }
        vertexCount += slice.vertexCount;
        const std::int32_t colliderBase = colliderVertexCount;
        colliderVertices.insert(colliderVertices.end(), slice.colliderVertices.begin(),
                                slice.colliderVertices.end());
        for (std::int32_t index : slice.colliderTriangles) colliderTriangles.push_back(colliderBase + index);
        colliderVertexCount += slice.colliderVertexCount;
        const std::int32_t triggerBase = triggerVertexCount;
        triggerVertices.insert(triggerVertices.end(), slice.triggerVertices.begin(),
                               slice.triggerVertices.end());
        for (std::int32_t index : slice.triggerTriangles) triggerTriangles.push_back(triggerBase + index);
        triggerVertexCount += slice.triggerVertexCount;
    }
}

// Uploads the render lists, one sub-mesh per material. Vertices go in before the triangles that
// index them, and normals and bounds are computed at the end because they depend on both.
void ChunkMeshBuilder::FillMesh(engine::Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(vertices);
    // A mesh keeps one sub-mesh even when materialCount is 0; the loop below then uploads no
    // triangles.
    mesh.SetSubMeshCount(std::max(materialCount, 1));
    if (!LightingManager::LightingDisabled()) mesh.SetUVs(1, vertexLights);
    for (std::int32_t slot = 0;
         slot < materialCount && slot < static_cast<std::int32_t>(materialTriangles.size()); ++slot) {
        mesh.SetTriangles(std::span<const int>(materialTriangles[static_cast<std::size_t>(slot)]), slot);
    }
    mesh.SetUVs(0, uvs);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// Hands a slice's finished lists to the chunk's meshes and switches its renderer and colliders. A
// false result from the checks at the start leaves the meshes as they were, while an exception may
// come after some were already changed.
bool ChunkMeshBuilder::ApplyMeshData(const Chunk& target, ChunkMeshes& meshes, bool renderMesh) const {
    try {
        // With lighting on, every vertex needs a light and a texture coordinate. A calculation
        // that failed before its light step is turned away here, so the chunk keeps its previous
        // meshes.
        if (!LightingManager::LightingDisabled() &&
            (vertexLights.size() != vertices.size() || uvs.size() != vertices.size())) {
            return false;
        }
        const auto i = static_cast<std::size_t>(meshIndex);
        // A whole-chunk builder has a negative index and is refused here; the lists are checked
        // one by one because i is used on all three.
        if (meshIndex < 0 || i >= meshes.meshes.size() || i >= meshes.solidMeshData.size() ||
            i >= meshes.triggerMeshData.size()) {
            engine::Debug::LogError(
                fmt::format("Chunk {} has no slice {} to apply", target.ToString(), meshIndex));
            return false;
        }
        if (renderMesh) {
            FillMesh(*meshes.meshes[i]);
        } else if (meshes.meshes[i]->vertexCount() > 0) {
            // Left from a split build before the chunk's last placement.
            meshes.meshes[i]->Clear();
        }

        // Far from the player the collision meshes stay empty: nothing walks there, and they
        // would cost as much memory as the render meshes.
        const bool colliders = meshes.collidersNearPlayer;
        engine::Mesh& solid = *meshes.solidMeshData[i];
        // Both collision meshes are cleared before the distance is considered, so a chunk that is
        // no longer near the player drops its old shapes.
        solid.Clear();
        engine::Mesh& trigger = *meshes.triggerMeshData[i];
        trigger.Clear();
        if (colliders) {
            solid.SetVertices(colliderVertices);
            solid.SetTriangles(std::span<const int>(colliderTriangles), 0);
            trigger.SetVertices(triggerVertices);
            trigger.SetTriangles(std::span<const int>(triggerTriangles), 0);
        }

        const bool hasGeometry = !vertices.empty();
        if (i < meshes.meshRenderers.size() && meshes.meshRenderers[i] != nullptr) {
            meshes.meshRenderers[i]->SetEnabled(hasGeometry);
        }
        if (i < meshes.meshColliders.size() && meshes.meshColliders[i] != nullptr) {
            meshes.meshColliders[i]->SetEnabled(hasGeometry && colliders);
        }
        if (i < meshes.triggerMeshColliders.size() && meshes.triggerMeshColliders[i] != nullptr) {
            meshes.triggerMeshColliders[i]->SetEnabled(hasGeometry && colliders);
        }
        return true;
    } catch (const std::exception& failure) {
        engine::Debug::LogError(
            fmt::format("{}at Kestrovan::ChunkMeshBuilder::ApplyMeshData", failure.what()));
        return false;
    }
}

// Counts capacity, not size, because that is the memory really held, including by lists that were
// merely cleared. The working rows of FindEnclosedCells are not part of the sum. sizeof does not
// evaluate list[0], so empty lists are fine.
std::size_t ChunkMeshBuilder::BufferBytes() const {
    auto bytes = [](const auto& list) { return list.capacity() * sizeof(list[0]); };
    std::size_t total = bytes(vertices) + bytes(uvs) + bytes(vertexLights) + bytes(vertexFaces) +
                        bytes(vertexBlockIndices) + bytes(vertexCorners) + bytes(colliderVertices) +
                        bytes(colliderTriangles) + bytes(triggerVertices) + bytes(triggerTriangles);
    for (const auto& triangles : materialTriangles) total += bytes(triangles);
    return total;
}

// Gives the memory back, where Clear would keep it for the next use. The outer list of material
// slots survives with its inner lists emptied, so the slot count still holds.
void ChunkMeshBuilder::ReleaseBuffers() {
    // Swapped out: assigning an empty list would keep the capacity.
    auto free = [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); };
    free(vertices);
    free(uvs);
    free(vertexLights);
    free(vertexFaces);
    free(vertexBlockIndices);
    free(vertexCorners);
    for (auto& triangles : materialTriangles) free(triangles);
    free(colliderVertices);
    free(colliderTriangles);
    free(triggerVertices);
    free(triggerTriangles);
    // The counters follow the emptied lists, or CombineFrom on this builder's data would shift
    // indices by vertices that are gone.
    vertexCount = 0;
    colliderVertexCount = 0;
    triggerVertexCount = 0;
}

// Trims a finished builder that waits to be applied. Faces, cell indices and corners were input
// for the light and are not read by ApplyMeshData, so they go entirely; the rest is cut to size as
// far as the library grants the request. The counters stay valid because the vertices stay.
void ChunkMeshBuilder::KeepOnlyApplyData() {
    auto free = [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); };
    free(vertexFaces);
    free(vertexBlockIndices);
    free(vertexCorners);
    vertices.shrink_to_fit();
    uvs.shrink_to_fit();
    vertexLights.shrink_to_fit();
    for (auto& triangles : materialTriangles) triangles.shrink_to_fit();
    colliderVertices.shrink_to_fit();
    colliderTriangles.shrink_to_fit();
    triggerVertices.shrink_to_fit();
    triggerTriangles.shrink_to_fit();
}

void ChunkMeshBuilder::ShowLightLabels(FaceDirection face, const glm::vec3& origin) const {
    // Bounded by all three lists, as they can differ in length: without lighting there are no
    // lights, and after KeepOnlyApplyData no faces, so nothing is labelled.
    for (std::size_t i = 0; i < vertexFaces.size() && i < vertexLights.size() && i < vertices.size(); ++i) {
        if (vertexFaces[i] != face) continue;
        PlaceVertexLabel(origin + vertices[i],
                         fmt::format("({:.1f}, {:.1f})", vertexLights[i].x, vertexLights[i].y));
    }
}

void ChunkMeshBuilder::ShowCornerLabels(FaceDirection face, const glm::vec3& origin) const {
    static constexpr const char* names[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Last"};
    for (std::size_t i = 0; i < vertexFaces.size() && i < vertexCorners.size() && i < vertices.size(); ++i) {
        if (vertexFaces[i] != face) continue;
        const auto corner = static_cast<std::size_t>(vertexCorners[i]);
        // A corner value beyond the table is shown as "Last" instead of reading past its five
        // names.
        PlaceVertexLabel(origin + vertices[i], corner < 5 ? names[corner] : "Last");
    }
}

void ChunkMeshBuilder::PlaceVertexLabel(const glm::vec3& position, std::string_view text) {
    // Every vertex gets its own label (corners share points); the key is the world block there.
    DebugHelper::PlaceText(position, BlockPosition(position), text, true);
}

}  // namespace Kestrovan
