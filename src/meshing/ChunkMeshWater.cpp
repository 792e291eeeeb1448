// Player-placed water: a five-vertex surface that follows the levels of the block and its eight
// neighbours, spill faces hanging over dry sides, and full falling faces for falling water.
#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "meshing/ChunkMeshBuilder.h"
#include "water/WaterManager.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

// Shared by every builder in the process, and atomic because chunks may be meshed on several
// threads. Once set it stays set, so later blocks with no level are dropped without a log line.
std::atomic<bool> reportedMissingWater{false};

// One horizontal side of the cell: the face to draw and the step to the neighbour column it looks
// at. The table's order is also the order in which side quads enter the vertex lists.
struct SideSpec {
    FaceDirection face;
    std::int32_t dx, dz;
};

constexpr SideSpec Sides[] = {
    {FaceDirection::Front, 0, 1},
    {FaceDirection::Back, 0, -1},
    {FaceDirection::Left, -1, 0},
    {FaceDirection::Right, 1, 0},
};

}  // namespace

// Takes chunk-local coordinates and adds the chunk's origin to ask by world position.
// AddWaterBlock reads the result in three ways: above 0 is a fill level, exactly -1 marks falling
// water, and 0 means no water. With no manager each cell reads 0, so player-placed water is drawn
// as nothing.
float ChunkMeshBuilder::WaterLevelAt(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const WaterManager* water = WaterManager::Instance;
    if (water == nullptr) return 0.0f;
    return static_cast<float>(
        water->GetWaterHeight(BlockPosition(chunk->indexX + x, chunk->indexY + y, chunk->indexZ + z)));
}

// Appends one entry per vertex to three parallel lists, so it must run once for every four
// vertices pushed or the lists fall out of step with vertices.
void ChunkMeshBuilder::AddSideInfo(FaceDirection face, std::int32_t blockIndex) {
    using C = VertexCorner;
    static constexpr C frontLeft[] = {C::BottomLeft, C::BottomRight, C::TopRight, C::TopLeft};
    static constexpr C backRight[] = {C::TopRight, C::TopLeft, C::BottomLeft, C::BottomRight};
    const C* corners = (face == FaceDirection::Front || face == FaceDirection::Left) ? frontLeft : backRight;
    for (int i = 0; i < 4; ++i) {
        vertexFaces.push_back(face);
        vertexBlockIndices.push_back(blockIndex);
        vertexCorners.push_back(corners[i]);
    }
}

// Works in steps that feed each other: column levels, corner heights, surface, then sides. The
// cell at x, y, z must hold player-placed water, because R(0, 0) is only refreshed when the centre
// column meets that block type.
void ChunkMeshBuilder::AddWaterBlock(const Block& definition, std::int32_t x, std::int32_t y,
                                     std::int32_t z) {
    const std::int32_t index = Chunk::ConvertBlockIndex(x, y, z);
    // The two grids are members reused from block to block; adding 1 maps offsets -1..1 to indexes
    // 0..2. Each call rewrites all nine L entries.
    auto L = [&](std::int32_t dx, std::int32_t dz) -> float& {
        return waterLevels[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dz + 1)];
    };
    // R keeps the level before the falling mark is turned into a height. Columns without
    // player-placed water are not written and still hold an earlier block's value, so only the
    // centre may be read.
    auto R = [&](std::int32_t dx, std::int32_t dz) -> float& {
        return rawWaterLevels[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dz + 1)];
    };

    // 1. The nine columns: own level, or the level one cell higher where the cell is dry or full.
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            std::int32_t k = 0;
            float o = 0.0f;
            // Ends after at most two passes: k starts at 0, moves to 1 once, and each path at k ==
            // 1 breaks. o remembers that the lower cell was full, so a full cell with no water
            // above ends at 1 and a dry column at 0.
            while (true) {
                const BlockType n = chunk->GetBlockType(x + dx, y + k, z + dz);
                if (n == BlockType::Water) {
                    L(dx, dz) = 1.0f;
                    break;
                }
                if (n == BlockType::PlayerPlacedWater) {
                    const float level = WaterLevelAt(x + dx, y + k, z + dz);
                    // Heights count from the bottom of this block's cell: 0.5 in the same cell
                    // stays 0.5, while 0.5 one cell up becomes 1.5. Zero and negative marks pass
                    // through without k, so that the tests below still recognise them.
                    L(dx, dz) = level > 0.0f ? static_cast<float>(k) + level : level;
                    R(dx, dz) = L(dx, dz);
                    if (L(dx, dz) < 0.0f) {
                        // Falling water counts as a full cell: -1 gives 0 + 1 = 1 at k = 0, and 1
                        // + 1 = 2 at k = 1. R still holds -1, which is what later asks for falling
                        // faces.
                        L(dx, dz) = static_cast<float>(k) - L(dx, dz);
                        break;
                    }
                    // Only an exactly full lower cell looks further up; a partial level such as
                    // 0.75 is already the column's surface.
                    if (k == 1 || L(dx, dz) != 1.0f) break;
                    k = 1;
                    o = 1.0f;
                    continue;
                }
                if (k == 1) {
                    L(dx, dz) = o;
                    break;
                }
                k = 1;
            }
        }
    }

    // 2. No record: the block's water is gone. Meshing never edits world data, so it is drawn as
    // nothing until the water service or a block change settles the cell.
    if (L(0, 0) == 0.0f) {
        // exchange returns the old value, so just one caller sees false and logs, even when
        // several threads get here together.
        if (!reportedMissingWater.exchange(true)) {
            engine::Debug::LogWarning(
                fmt::format("Player-placed water without a water record at {},{},{} of chunk {}; "
                            "drawn empty",
                            x, y, z, chunk->chunkIndex.ToString()));
        }
        return;
    }

    // 3. Corner heights.
    const float leftFront = std::max({L(-1, 1), L(0, 1), L(-1, 0), L(0, 0), 0.01f});
    const float rightFront = std::max({L(0, 1), L(1, 1), L(0, 0), L(1, 0), 0.01f});
    const float leftBack = std::max({L(-1, 0), L(0, 0), L(-1, -1), L(0, -1), 0.01f});
    const float rightBack = std::max({L(0, 0), L(1, 0), L(0, -1), L(1, -1), 0.01f});
    // 0.01f widened to double lies slightly below 0.01, so a corner resting on the floor value
    // counts as dry.
    auto wet = [](float corner) { return static_cast<double>(corner) > 0.01; };

    // The texture layer travels as the third texture coordinate, hence the float. Side quads use
    // this top-face layer too.
    const float t = static_cast<float>(ChunkRegistry::GetTextureIndex(definition, FaceDirection::Top));
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    const float base = fy - 0.5f;

    // 4. Surface.
    if (chunk->GetBlockType(x, y + 1, z) != BlockType::PlayerPlacedWater) {
        const float mean = (leftFront + rightFront + leftBack + rightBack) * 0.25f;
        // A surface that averages below the cell's top leaves a gap under whatever lies above, so
        // it is drawn even when the top face is hidden. Corners 1, 0.5, 0.5 and 0.4 give a mean of
        // 0.6, which is also the height of the centre vertex.
        if (mean < 1.0f || IsFaceVisible(x, y, z, FaceDirection::Top, RenderLayer::Transparent)) {
            // The four corners go round the rim and the centre comes last; the index lists in
            // AddFanTexture and CopyFanToCollider depend on exactly this order.
            const glm::vec3 points[5] = {{fx - 0.5f, base + leftFront, fz + 0.5f},
                                         {fx + 0.5f, base + rightFront, fz + 0.5f},
                                         {fx + 0.5f, base + rightBack, fz - 0.5f},
                                         {fx - 0.5f, base + leftBack, fz - 0.5f},
                                         {fx, base + mean, fz}};
            const VertexCorner corners[5] = {VertexCorner::TopLeft, VertexCorner::TopRight,
                                             VertexCorner::BottomRight, VertexCorner::BottomLeft,
                                             VertexCorner::Last};
            for (int i = 0; i < 5; ++i) {
                vertices.push_back(points[i]);
                vertexFaces.push_back(FaceDirection::Top);
                vertexBlockIndices.push_back(index);
                vertexCorners.push_back(corners[i]);
            }
            FinishWaterSurface(definition);
        }
    }

    // 5. Lift of a falling face's top end from the level above the neighbour cell.
    const float above = WaterLevelAt(x, y + 1, z);
    // Holds for every level except the falling mark, including 0 where there is no water above.
    const bool aboveKnown = above != -1.0f;
    // Returns an offset from the cell's top. A neighbour at 0.3 raises the corner by 0.3. A dry or
    // falling neighbour under an above level of 0.5 gives -0.5, which puts the corner at fy; if
    // the cell above is falling as well, the offset is 0.
    auto lift = [&](std::int32_t lx, std::int32_t ly, std::int32_t lz) {
        float level = WaterLevelAt(lx, ly, lz);
        if (level == -1.0f) level = 0.0f;
        return (level == 0.0f && aboveKnown) ? -above : level;
    };

    // Quads arrive with the bottom edge first and run counter-clockwise as seen from outside the
    // cell. The vertices go in before the side data, texture and collider calls that describe
    // them.
    auto emitSide = [&](FaceDirection face, const glm::vec3(&quad)[4]) {
        vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
        AddSideInfo(face, index);
        AddQuadTexture(definition, t);
        AddFaceCollider(definition, ColliderType::Cube);
    };

    // 6. Sides: spill face over a dry neighbour column, then the falling face.
    for (const SideSpec& side : Sides) {
        // Zero means that neither the neighbour cell nor the one above it gave a level. The level
        // one cell lower then decides how far the spill hangs; a falling mark there gives no spill
        // face.
        if (L(side.dx, side.dz) == 0.0f) {
            const float below = WaterLevelAt(x + side.dx, y - 1, z + side.dz);
            bool draw = false;
            float w = 0.5f;
            if (below == 0.0f) {
                float cornerA = 0, cornerB = 0;
                switch (side.face) {
                    case FaceDirection::Front:
                        cornerA = leftFront, cornerB = rightFront;
                        break;
                    case FaceDirection::Back:
                        cornerA = leftBack, cornerB = rightBack;
                        break;
                    case FaceDirection::Left:
                        cornerA = leftFront, cornerB = leftBack;
                        break;
                    default:
                        cornerA = rightFront, cornerB = rightBack;
                        break;
                }
                draw = IsFaceVisible(x, y, z, side.face, RenderLayer::Transparent) &&
                       (wet(cornerA) || wet(cornerB));
            } else if (below > 0.0f) {
                draw = IsFaceVisible(x, y - 1, z, side.face, RenderLayer::Transparent);
                // Reaches down to the water in the lower neighbour cell, stopping 0.01 above that
                // cell's bottom: for y = 10 the edge is at 8.51, against 9.5 for a face that ends
                // with its own cell.
                w = 1.49f;
            }
            if (draw) {
                const float bottom = fy - w;
                switch (side.face) {
                    case FaceDirection::Front:
                        // The foot stands 0.01 further out than the top edge, so the quad leans
                        // and does not lie in the cell's border plane.
                        emitSide(side.face, {{fx - 0.5f, bottom, fz + 0.51f},
                                             {fx + 0.5f, bottom, fz + 0.51f},
                                             {fx + 0.5f, base + rightFront, fz + 0.5f},
                                             {fx - 0.5f, base + leftFront, fz + 0.5f}});
                        break;
                    case FaceDirection::Back:
                        emitSide(side.face, {{fx + 0.5f, bottom, fz - 0.51f},
                                             {fx - 0.5f, bottom, fz - 0.51f},
                                             {fx - 0.5f, base + leftBack, fz - 0.5f},
                                             {fx + 0.5f, base + rightBack, fz - 0.5f}});
                        break;
                    case FaceDirection::Left:
                        emitSide(side.face, {{fx - 0.5f, bottom, fz - 0.5f},
                                             {fx - 0.5f, bottom, fz + 0.5f},
                                             {fx - 0.5f, base + leftFront, fz + 0.5f},
                                             {fx - 0.5f, base + leftBack, fz - 0.5f}});
                        break;
                    default:
                        emitSide(side.face, {{fx + 0.51f, bottom, fz + 0.5f},
                                             {fx + 0.51f, bottom, fz - 0.5f},
                                             {fx + 0.5f, base + rightBack, fz - 0.5f},
                                             {fx + 0.5f, base + rightFront, fz + 0.5f}});
                        break;
                }
            }
        }

        // R(0, 0) is -1 when this cell falls, and also when it is full and the cell above falls,
        // since the second pass overwrites it. The test does not depend on the neighbour column,
        // so it also applies beside water.
        if (R(0, 0) == -1.0f && IsFaceVisible(x, y, z, side.face, RenderLayer::Transparent)) {
            const float low = fy - 0.5f;
            const float top = fy + 0.5f;
            switch (side.face) {
                case FaceDirection::Front:
                    // Each top corner is lifted by the upper cell next to it along the face: x - 1
                    // and x + 1 for front and back, z - 1 and z + 1 for left and right.
                    emitSide(side.face, {{fx - 0.5f, low, fz + 0.5f},
                                         {fx + 0.5f, low, fz + 0.5f},
                                         {fx + 0.5f, top + lift(x + 1, y + 1, z), fz + 0.5f},
                                         {fx - 0.5f, top + lift(x - 1, y + 1, z), fz + 0.5f}});
                    break;
                case FaceDirection::Back:
                    emitSide(side.face, {{fx + 0.5f, low, fz - 0.5f},
                                         {fx - 0.5f, low, fz - 0.5f},
                                         {fx - 0.5f, top + lift(x - 1, y + 1, z), fz - 0.5f},
                                         {fx + 0.5f, top + lift(x + 1, y + 1, z), fz - 0.5f}});
                    break;
                case FaceDirection::Left:
                    emitSide(side.face, {{fx - 0.5f, low, fz - 0.5f},
                                         {fx - 0.5f, low, fz + 0.5f},
                                         {fx - 0.5f, top + lift(x, y + 1, z + 1), fz + 0.5f},
                                         {fx - 0.5f, top + lift(x, y + 1, z - 1), fz - 0.5f}});
                    break;
                default:
                    emitSide(side.face, {{fx + 0.5f, low, fz + 0.5f},
                                         {fx + 0.5f, low, fz - 0.5f},
                                         {fx + 0.5f, top + lift(x, y + 1, z - 1), fz - 0.5f},
                                         {fx + 0.5f, top + lift(x, y + 1, z + 1), fz + 0.5f}});
                    break;
            }
        }
    }
}

// Call directly after pushing the five surface vertices, because the collider copy takes whatever
// five are last in the list. The limit check only reports; the vertices stay.
void ChunkMeshBuilder::FinishWaterSurface(const Block& definition) {
    if (definition.colliderIsTrigger) {
        CopyFanToCollider(triggerVertices, triggerTriangles, triggerVertexCount);
    } else {
        CopyFanToCollider(colliderVertices, colliderTriangles, colliderVertexCount);
    }
    AddFanTexture(definition, FaceDirection::Top);
    if (vertices.size() > VertexLimit) ReportVertexOverflow();
}

// vertexCount must still be the index of the fan's first vertex here; it moves on by 5 only after
// the indexes are written. With n = 20 the triangles are 20-21-24, 21-22-24, 22-23-24 and
// 23-20-24, all sharing the centre.
void ChunkMeshBuilder::AddFanTexture(const Block& definition, FaceDirection textureFace) {
    const float t = static_cast<float>(ChunkRegistry::GetTextureIndex(definition, textureFace));
    uvs.insert(uvs.end(),
               {{0.0f, 0.0f, t}, {1.0f, 0.0f, t}, {1.0f, 1.0f, t}, {0.0f, 1.0f, t}, {0.5f, 0.5f, t}});
    auto& slot = MaterialSlot(definition);
    const std::int32_t n = vertexCount;
    slot.insert(slot.end(), {n, n + 1, n + 4, n + 1, n + 2, n + 4, n + 2, n + 3, n + 4, n + 3, n, n + 4});
    vertexCount += 5;
}

// The collider has its own vertex list, so its indexes start from its own counter and not from
// vertexCount. list must not be vertices itself, since the inserted range points into that vector.
void ChunkMeshBuilder::CopyFanToCollider(std::vector<glm::vec3>& list, std::vector<std::int32_t>& triangles,
                                         std::int32_t& counter) {
    list.insert(list.end(), vertices.end() - 5, vertices.end());
    const std::int32_t c = counter;
    triangles.insert(triangles.end(),
                     {c, c + 1, c + 4, c + 1, c + 2, c + 4, c + 2, c + 3, c + 4, c + 3, c, c + 4});
    counter += 5;
}

}  // namespace Kestrovan
