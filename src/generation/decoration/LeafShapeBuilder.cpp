/*
 * Writes leaf cells for tree crowns around a given centre or top cell, straight into the canvas
 * passed in. Each shape loops over offsets and hands the cells it keeps to DecorationCanvas::Set,
 * passing on the caller's overwrite choice except in the one-cell rows of a custom shape. The
 * layered shapes grow downward from y and share one corner rule based on |i| + |k|. Nothing is
 * stored between calls, and only the custom shape draws random numbers.
 */
#include "generation/decoration/LeafShapeBuilder.h"

#include <cstdlib>

#include "saving/GameData.h"

namespace Kestrovan::Generators {

// The strict test against the truncated r² keeps the ball symmetric: for radius 2 the loop runs
// from -2 to 1, but -2 alone already gives 4, which is not below 4. Radius 2.5 gives a limit of 6,
// so offset (2, 1, 0) is filled and (2, 1, 1) is not. A radius below 1 fills nothing.
void LeafShapeBuilder::FillSphere(std::int32_t x, std::int32_t y, std::int32_t z, float radius,
                                  DecorationCanvas& canvas, BlockType leaf, bool overwrite) {
    const auto start = static_cast<std::int32_t>(-radius);
    const auto limit = static_cast<float>(static_cast<std::int32_t>(radius * radius));
    for (std::int32_t i = start; static_cast<float>(i) < radius; ++i) {
        for (std::int32_t j = start; static_cast<float>(j) < radius; ++j) {
            for (std::int32_t k = start; static_cast<float>(k) < radius; ++k) {
                if (limit > static_cast<float>(i * i + j * j + k * k))
                    canvas.Set(x + i, y + j, z + k, leaf, overwrite);
            }
        }
    }
}

void LeafShapeBuilder::FillCube(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t half,
                                DecorationCanvas& canvas, BlockType leaf, bool overwrite) {
    for (std::int32_t i = -half; i < half; ++i) {
        for (std::int32_t j = -half; j < half; ++j) {
            for (std::int32_t k = -half; k < half; ++k) canvas.Set(x + i, y + j, z + k, leaf, overwrite);
        }
    }
}

void LeafShapeBuilder::FillPyramid(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t size,
                                   bool cut, DecorationCanvas& canvas, BlockType leaf, bool overwrite) {
    for (std::int32_t layer = 0; layer < size; ++layer) {
        for (std::int32_t i = -layer; i <= layer; ++i) {
            for (std::int32_t k = -layer; k <= layer; ++k) {
                // The 1.3 factor trims the square to a diamond at first and to a blunter octagon
                // further down: layer 2 keeps sums up to 2, layer 4 sums up to 5.
                if (!cut || static_cast<float>(std::abs(i) + std::abs(k)) < static_cast<float>(layer) * 1.3f)
                    canvas.Set(x + i, y - layer, z + k, leaf, overwrite);
            }
        }
    }
}

void LeafShapeBuilder::FillThinPyramid(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t layers,
                                       std::int32_t maxWidth, bool cut, DecorationCanvas& canvas,
                                       BlockType leaf, bool overwrite) {
    for (std::int32_t layer = 0; layer < layers; ++layer) {
        const float part = static_cast<float>(layer + 1) / static_cast<float>(layers);
        // Half-width grows with depth and is truncated, so neighbouring layers can match: 4 layers
        // with maxWidth 5 give 0, 1, 1, 2. With cut, a layer of half-width 0 places nothing.
        const auto h = static_cast<std::int32_t>(static_cast<float>(maxWidth) * part * 0.5f);
        for (std::int32_t i = -h; i <= h; ++i) {
            for (std::int32_t k = -h; k <= h; ++k) {
                if (!cut || static_cast<float>(std::abs(i) + std::abs(k)) < static_cast<float>(h) * 1.3f)
                    canvas.Set(x + i, y - layer, z + k, leaf, overwrite);
            }
        }
    }
}

void LeafShapeBuilder::FillCustomShape(std::int32_t x, std::int32_t y, std::int32_t z,
                                       std::span<const int> rows, bool cut, DecorationCanvas& canvas,
                                       BlockType leaf, BlockType alternate, float chance, bool overwrite,
                                       GameRandom& random) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int32_t row = y - static_cast<std::int32_t>(i);
        if (rows[i] == 1) {
            canvas.Set(x, row, z, leaf, false);
            continue;
        }
        // Halving truncates, so widths 4 and 5 both reach 2 cells each way and come out 5 wide.
        const auto h = static_cast<std::int32_t>(static_cast<float>(rows[i]) * 0.5f);
        for (std::int32_t j = -h; j <= h; ++j) {
            for (std::int32_t k = -h; k <= h; ++k) {
                if (cut && !(static_cast<float>(h) * 1.3f > static_cast<float>(std::abs(j) + std::abs(k))))
                    continue;
                BlockType block = leaf;
                // A number is drawn only for cells the cut keeps, and only when the two blocks
                // differ. It is drawn before Set, whatever the cell holds, so the random sequence
                // depends on the shape and not on the blocks already there.
                if (leaf != alternate && random.NextDouble() < chance) block = alternate;
                canvas.Set(x + j, row, z + k, block, overwrite);
            }
        }
    }
}

}  // namespace Kestrovan::Generators
