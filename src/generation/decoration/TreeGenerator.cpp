/*
 * Turns a tree row and a 0..1 blend into blocks on a canvas. GenerateForBiome checks height and
 * soil, looks up the biome's row and hands over to Generate, which can also be called directly.
 * One blend sets height, trunk width and leaf range together, so a taller tree is also a broader
 * one as far as the row's ranges allow. Crown and trunk draw from the same random stream, so
 * changing the order or number of draws changes what that generator yields afterwards.
 */
#include "generation/decoration/TreeGenerator.h"

#include "engine/core/Mathf.h"
#include "generation/Biome.h"
#include "generation/SimplexNoise.h"
#include "generation/decoration/LeafShapeBuilder.h"
#include "saving/GameData.h"

namespace Kestrovan::Generators {
namespace {

using engine::Mathf;

// Draws a number only when the two woods differ, so a row with one wood leaves the random stream
// untouched whatever its alternateWoodChance.
BlockType ChooseWood(const TreeRow& row, GameRandom& random) {
    if (row.alternateWoodType == row.woodType) return row.woodType;
    return random.NextDouble() < row.alternateWoodChance ? row.alternateWoodType : row.woodType;
}

// The trunk fills rows y to y + height - 1, so top lies two above its last block. Size 3 on height
// 4 puts a sphere's centre at y + 4 with radius 1.53.
void BuildCrown(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t height, std::int32_t size,
                DecorationCanvas& canvas, const TreeRow& row, GameRandom& random) {
    const BlockType leaf = row.leafType;
    const std::int32_t top = y + height + 1;
    switch (row.leafShape) {
        case LeafShape::Sphere:
            LeafShapeBuilder::FillSphere(x, top - size / 2, z, static_cast<float>(size) * 0.51f, canvas, leaf,
                                         false);
            break;
        case LeafShape::Cube: {
            const std::int32_t h = size / 2;
            LeafShapeBuilder::FillCube(x, top - h, z, h, canvas, leaf, false);
            break;
        }
        case LeafShape::Pyramid:
            LeafShapeBuilder::FillPyramid(x, top, z, size, row.cutCorners, canvas, leaf, false);
            break;
        case LeafShape::ThinPyramid:
            // Placed three rows above the top that the other shapes use.
            LeafShapeBuilder::FillThinPyramid(x, y + height + 4, z, size, size, row.cutCorners, canvas, leaf,
                                              false);
            break;
        case LeafShape::CustomShape:
            LeafShapeBuilder::FillCustomShape(x, top, z, row.customShapeInstructions.data, row.cutCorners,
                                              canvas, leaf, row.alternateLeafType, row.alternateLeafChance,
                                              false, random);
            break;
        case LeafShape::Last:
            break;
    }
}

}  // namespace

float TreeGenerator::SizeBlend(const SimplexNoise& noise, const NoiseData& settings, std::int32_t worldX,
                               std::int32_t worldZ) {
    return static_cast<float>(
        noise.Sample(static_cast<double>(worldX), static_cast<double>(worldZ), settings));
}

void TreeGenerator::Generate(std::int32_t x, std::int32_t y, std::int32_t z, DecorationCanvas& canvas,
                             const TreeRow& row, GameRandom& random, float blend) {
    std::int32_t height = row.minHeight;
    // The cast drops the fraction: 4 to 6 at blend 0.9 gives 5.8 and so 5, and the maximum is
    // reached only at the very top of the blend.
    if (row.maxHeight != row.minHeight)
        height = static_cast<std::int32_t>(
            Mathf::Lerp(static_cast<float>(row.minHeight), static_cast<float>(row.maxHeight), blend));
    std::int32_t width = row.minWidth;
    if (row.maxWidth != row.minWidth)
        width = static_cast<std::int32_t>(
            Mathf::Lerp(static_cast<float>(row.minWidth), static_cast<float>(row.maxWidth), blend));
    const float range =
        Mathf::Lerp(static_cast<float>(row.minLeafRange), static_cast<float>(row.maxLeafRange), blend);

    BuildCrown(x, y, z, height, width + static_cast<std::int32_t>(range), canvas, row, random);

    // The trunk goes in after the crown and replaces the leaves in its way; an even width
    // reaches one block further toward -x and -z.
    if (width > 1) {
        // Width 2 gives half 1 and odd 0, so dx and dz run from -1 to 0; width 3 gives half 1 and
        // odd 1, so both run from -1 to 1.
        const std::int32_t half = static_cast<std::int32_t>(static_cast<float>(width) * 0.5f);
        const std::int32_t odd = width % 2 == 1 ? 1 : 0;
        for (std::int32_t j = 0; j < height; ++j) {
            for (std::int32_t dx = -half; dx <= half + odd - 1; ++dx) {
                for (std::int32_t dz = -half; dz <= -half + width - 1; ++dz)
                    canvas.Set(x + dx, y + j, z + dz, ChooseWood(row, random), true);
            }
        }
    } else {
        for (std::int32_t j = 0; j < height; ++j) canvas.Set(x, y + j, z, ChooseWood(row, random), true);
    }
}

bool TreeGenerator::GenerateForBiome(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t worldY,
                                     DecorationCanvas& canvas, const Biomes::Biome& biome,
                                     const TreeTable& table, std::int32_t seaLevel, GameRandom& random,
                                     float blend) {
    // worldY is compared with world limits, both ends included, while y indexes the canvas. A
    // refusal returns before any draw, leaving random as it was.
    if (worldY < seaLevel || worldY < biome.minTreeLevel || worldY > biome.maxTreeLevel) return false;
    if (canvas.Get(x, y - 1, z) != biome.grassBlock) return false;
    Generate(x, y, z, canvas, table.Row(biome.treeType), random, blend);
    return true;
}

}  // namespace Kestrovan::Generators
